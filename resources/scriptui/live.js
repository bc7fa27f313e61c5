// The live TV home, categories and category screens. Their lists come with
// the live modules; until then each shows its title and a message.
(function () {
  var h = Runtime.h;
  function screen(titleKey) {
    return function (props, app) {
      var phrases = {};
      UI.loadPhrases([titleKey, 'ky_portal_tab_unavailable'], function (p) { phrases = p; app.update(); });
      return {
        render: function (layout) {
          var palette = UI.colors(props);
          var top = layout.top;
          return h('View', { frame: [0, 0, layout.width, layout.height], backgroundColor: palette.background },
            h('Text', { frame: [16, top + 10, layout.width - 32, 28], text: UI.phrase(phrases, titleKey),
                        color: palette.text, fontSize: 20, bold: true }),
            UI.messagePage('message', [0, top + 44, layout.width, Math.max(0, layout.height - top - 44)], palette,
                           UI.phrase(phrases, 'ky_portal_tab_unavailable'), null, null, 'live.message'));
        }
      };
    };
  }
  Runtime.registerComponent('TarpoMainProvider', screen('ky_live_home_title'));
  Runtime.registerComponent('TarpoRegionProvider', screen('ky_live_categories_title'));
  Runtime.registerComponent('KWLiveCategoryProvider', screen('ky_live_category_title'));
})();
