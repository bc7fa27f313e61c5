// The portal's "Top up Vorns": an item at the foot of the game's home page
// that asks the app's page bridge for the native view "payment" (the redeem
// screen of prepaid cards). It wraps the portal's module as the portal
// registers it, so this file comes before portal.js in the bundle. Without
// the page bridge's module the item is not shown.
(function () {
  var h = Runtime.h;
  var HOME_ID = 'portal.page.home';
  var ITEM_ID = 'portal.home.topupVorns';
  var PHRASE = 'ky_portal_topup_vorns';
  var REQUEST = { type: 'launch_native', zub_url: 'tolvan://payment' };

  function bridge() {
    var module = Runtime.NativeModules.JSBridgeManager;
    return module && typeof module.sendParams === 'function' ? module : null;
  }

  function findHome(node) {
    if (!node || typeof node !== 'object') return null;
    if (node.props && node.props.accessibilityIdentifier === HOME_ID) return node;
    var children = node.children || [];
    for (var i = 0; i < children.length; i++) {
      var found = findHome(children[i]);
      if (found) return found;
    }
    return null;
  }

  function withTopUp(factory) {
    return function (props, app) {
      var screen = factory(props, app);
      var phrases = {};
      var render = screen.render;
      var start = screen.start;
      var unmount = screen.unmount;
      var stopPhrases = function () {};
      screen.start = function () {
        stopPhrases = UI.loadPhrases([PHRASE], function (p) {
          phrases = p;
          app.update();
        });
        if (start) start();
      };
      screen.unmount = function () {
        stopPhrases();
        if (unmount) unmount();
      };
      screen.render = function (layout) {
        var tree = render(layout);
        var home = bridge() ? findHome(tree) : null;
        if (!home || !home.props.frame) return tree;
        var frame = home.props.frame;
        var palette = UI.colors(props);
        // A scrolling page gets the item after its content; a fixed one at its foot.
        var y = Math.max(0, frame[3] - 60);
        if (typeof home.props.contentHeight === 'number') {
          y = home.props.contentHeight;
          home.props.contentHeight = y + 60;
        }
        home.children.push(h('Touchable', { key: 'topupVorns', frame: [16, y, frame[2] - 32, 44],
                                            title: UI.phrase(phrases, PHRASE), titleColor: '#ffa200',
                                            backgroundColor: palette.button, cornerRadius: 8, fontSize: 15,
                                            accessibilityIdentifier: ITEM_ID,
                                            onPress: function () { bridge().sendParams(REQUEST, function () {}); } }));
        return tree;
      };
      return screen;
    };
  }

  var register = Runtime.registerComponent;
  Runtime.registerComponent = function (name, factory) {
    register(name, name === 'GameDetail' ? withTopUp(factory) : factory);
  };
})();
