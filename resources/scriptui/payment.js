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

  // The elements from the tree's root down to the home page, or null.
  function pathToHome(element) {
    if (!element || typeof element !== 'object') return null;
    if (element.props && element.props.accessibilityIdentifier === HOME_ID) return [element];
    var children = element.children || [];
    for (var i = 0; i < children.length; i++) {
      var below = pathToHome(children[i]);
      if (below) {
        below.unshift(element);
        return below;
      }
    }
    return null;
  }

  // `element` with its child at `index` replaced, the element itself left as it is.
  function withChild(element, index, child) {
    var children = element.children.slice();
    children[index] = child;
    return { type: element.type, props: element.props, children: children };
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
      // The portal hands back the home's element as it last drew it while
      // nothing on the page changed, and the runtime passes over an element
      // it was made from: the item never goes into the portal's element (it
      // would join it again on every render), but into a copy, kept while
      // the same element comes with the same words (the shown and the
      // hidden home), so an unchanged page stays one element.
      var copies = [];
      function homeWithItem(home) {
        var title = UI.phrase(phrases, PHRASE);
        for (var c = 0; c < copies.length; c++) {
          if (copies[c].home === home && copies[c].title === title) return copies[c].copy;
        }
        var frame = home.props.frame;
        var palette = UI.colors(props);
        var shown = {};
        for (var key in home.props) shown[key] = home.props[key];
        // A scrolling page gets the item after its content; a fixed one at its foot.
        var y = Math.max(0, frame[3] - 60);
        if (typeof home.props.contentHeight === 'number') {
          y = home.props.contentHeight;
          shown.contentHeight = y + 60;
        }
        var item = h('Touchable', { key: 'topupVorns', frame: [16, y, frame[2] - 32, 44],
                                    title: title, titleColor: '#ffa200',
                                    backgroundColor: palette.button, cornerRadius: 8, fontSize: 15,
                                    accessibilityIdentifier: ITEM_ID,
                                    onPress: function () { bridge().sendParams(REQUEST, function () {}); } });
        var copy = { type: home.type, props: shown, children: home.children.concat([item]) };
        copies.push({ home: home, title: title, copy: copy });
        if (copies.length > 2) copies.shift();
        return copy;
      }
      screen.render = function (layout) {
        var tree = render(layout);
        var path = bridge() ? pathToHome(tree) : null;
        if (!path || !path[path.length - 1].props.frame) return tree;
        // The elements above the home are copied too, down from the root.
        var element = homeWithItem(path[path.length - 1]);
        for (var i = path.length - 2; i >= 0; i--)
          element = withChild(path[i], path[i].children.indexOf(path[i + 1]), element);
        return element;
      };
      return screen;
    };
  }

  var register = Runtime.registerComponent;
  Runtime.registerComponent = function (name, factory) {
    register(name, name === 'GameDetail' ? withTopUp(factory) : factory);
  };
})();
