// The portal's "Guide" tabs: the publisher's guide page named by the tab's
// "url", shown in the web view component (pull to refresh comes from the
// page's address). Once a link of the guide has been followed, a back bar
// over the page goes back a page at a time; a guide page that asks to be
// closed (the bridge's "close_window", heard as "ReturnToNative") takes the
// person back to the portal's landing tab.
(function () {
  var h = Runtime.h;
  var N = Runtime.NativeModules;
  if (!Runtime.ViewManagers || Runtime.ViewManagers.KWWebView === undefined) return;
  var BAR = 40;
  // Per guide page (the portal's key of the tab's page): its web view's tag
  // and whether its page can go back.
  var pages = {};
  var shown = null;

  Runtime.on('ReturnToNative', function () {
    if (shown) shown.leave();
  });

  UI.tabPages = UI.tabPages || {};
  UI.tabPages.Guide = function (tab, page) {
    if (typeof tab.url !== 'string' || !tab.url) return null;
    var state = pages[page.key] || (pages[page.key] = { tag: 0, canGoBack: false });
    if (page.selected) shown = page;
    else if (shown && shown.key === page.key) shown = null;
    var w = page.frame[2];
    var bar = state.canGoBack ? BAR : 0;
    function refresh() {
      if (!state.tag || !N.KWWebView) return;
      N.KWWebView.webViewCanGoBackWithTag(state.tag, function (error, result) {
        var can = !error && !!result && result.canGoBack === true;
        if (can === state.canGoBack) return;
        state.canGoBack = can;
        page.update();
      });
    }
    // The web view stays the first child (children match by their place), so
    // the bar coming and going never makes the page anew; the bar, drawn
    // after it, lies over its top.
    return h('View', { key: page.key, frame: page.frame, backgroundColor: page.palette.background,
                       accessibilityIdentifier: 'portal.page.guide' },
      h('KWWebView', { key: 'web', frame: [0, bar, w, Math.max(0, page.frame[3] - bar)], loadURL: tab.url,
                       accessibilityIdentifier: 'portal.guide.web',
                       onTag: function (tag) { state.tag = tag; },
                       onLoadingStart: refresh, onLoadingFinish: refresh }),
      state.canGoBack
        ? h('Touchable', { key: 'back', frame: [0, 0, w, BAR], backgroundColor: page.palette.button,
                           title: '\u2039 ' + UI.phrase(page.phrases, 'ky_label_back'), fontSize: 15,
                           titleColor: page.palette.buttonTitle, accessibilityIdentifier: 'portal.guide.back',
                           onPress: function () {
                             if (N.KWWebView) N.KWWebView.webViewBackWithTag(state.tag, function () { refresh(); });
                           } })
        : null);
  };
})();
