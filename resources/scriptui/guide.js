// The portal's "Guide" tabs: the publisher's guide page named by the tab's
// "url", shown in the web view component (pull to refresh comes from the
// page's address). The portal leaves tab types it does not know to a
// message page; for a Guide tab of the configuration it last reported, that
// page becomes the guide.
(function () {
  var h = Runtime.h;
  if (!Runtime.ViewManagers || Runtime.ViewManagers.KWWebView === undefined) return;
  var guides = {};

  var configs = Runtime.NativeModules.GameConfigManager;
  if (configs && typeof configs.setGameConfig === 'function') {
    var report = configs.setGameConfig;
    configs.setGameConfig = function (config, gameID) {
      guides = {};
      var tabs = (config && config.tabs) || [];
      for (var i = 0; i < tabs.length; i++) {
        if (tabs[i] && tabs[i].type === 'Guide' && typeof tabs[i].url === 'string') guides[i] = tabs[i].url;
      }
      return report.apply(configs, arguments);
    };
  }

  var messagePage = UI.messagePage;
  UI.messagePage = function (key, frame, palette) {
    var match = /^page(\d+):Guide$/.exec(String(key));
    var url = match ? guides[match[1]] : undefined;
    if (!url) return messagePage.apply(UI, arguments);
    return h('View', { key: key, frame: frame, backgroundColor: palette.background,
                       accessibilityIdentifier: 'portal.page.guide' },
      h('KWWebView', { frame: [0, 0, frame[2], frame[3]], loadURL: url, accessibilityIdentifier: 'portal.guide.web' }));
  };
})();
