// The live TV home, categories and category screens: the region's channels
// from the content CDN (through the "WebService" module), each with its
// thumbnail; a tap plays the channel in the picture-in-picture window from
// its thumbnail. Lists refresh on a pull. The home names the bundle version.
// Each draws its body only: the screen's bar (its back arrow and title) is
// the app's own, there before this script draws ("nativeHeader").
(function () {
  var h = Runtime.h;
  var N = Runtime.NativeModules;
  var PHRASES = ['ky_live_categories_button',
                 'ky_live_loading_failed', 'ky_portal_retry', 'ky_live_empty', 'ky_live_viewers', 'ky_live_bundle_version'];

  function liveHomeURL(props) {
    return UI.contentURL('/zub/scriptui/live/' + encodeURIComponent(props.region || 'SG') + '.json');
  }

  function request(url, done) {
    if (!N.WebService) return done('error_webservice');
    N.WebService.requestJSON({ url: url, method: 'GET', params: {} }, function (error, value) {
      done(error ? error.code || 'error_webservice' : null, value);
    });
  }

  // One screen: its title, what it lists and what a row does.
  function screen(kind) {
    return function (props, app) {
      var state = { phrases: {}, home: null, failed: false, scrollTag: 0, thumbTags: {} };
      var stopPhrases = function () {};
      var stopTriggered = Runtime.on('triggered', function (body) {
        if (body && body.tag === state.scrollTag) load(true);
      });

      function load(refresh) {
        request(liveHomeURL(props), function (error, home) {
          if (!error && home && home.channels) {
            state.home = home;
            state.failed = false;
          } else if (!state.home) {
            state.failed = true;
          }
          if (refresh && state.scrollTag && N.PullToRefreshManager)
            N.PullToRefreshManager.endLoadingScrollViewTag(state.scrollTag, true);
          app.update();
        });
      }

      function channelCard(channel, x, y, w, palette) {
        var thumbH = Math.round(w * 9 / 16);
        var viewers = UI.phrase(state.phrases, 'ky_live_viewers').replace('%@', String(channel.viewers || 0));
        return h('Touchable', { key: 'channel' + channel.channelID, frame: [x, y, w, thumbH + 52],
                                backgroundColor: palette.button, cornerRadius: 8,
                                accessibilityIdentifier: 'live.channel.' + channel.channelID,
                                onPress: function () {
                                  if (N.LiveManager) N.LiveManager.didTapPlayChannel(channel.channelID, state.thumbTags[channel.channelID] || 0);
                                } },
          h('KWRCTImage', { frame: [0, 0, w, thumbH], source: { uri: UI.contentURL(channel.thumbnail) }, resizeMode: 'cover',
                            onTag: function (tag) { state.thumbTags[channel.channelID] = tag; } }),
          h('Text', { frame: [10, thumbH + 6, w - 20, 20], text: channel.name, color: palette.text, fontSize: 15,
                      bold: true }),
          h('Text', { frame: [10, thumbH + 27, w - 20, 18], text: channel.title + ' \u00b7 ' + viewers,
                      color: palette.lighter, fontSize: 12 }));
      }

      function categoryRow(category, y, w, palette) {
        return h('Touchable', { key: 'category' + category.categoryID, frame: [16, y, w - 32, 48],
                                title: category.name, titleColor: palette.buttonTitle, backgroundColor: palette.button,
                                cornerRadius: 8, fontSize: 15,
                                accessibilityIdentifier: 'live.category.' + category.categoryID,
                                onPress: function () {
                                  if (N.NavigationManager)
                                    N.NavigationManager.pushComponent('KWLiveCategoryProvider',
                                                                      { categoryID: category.categoryID,
                                                                        title: category.name }, true);
                                } });
      }

      function content(w, palette) {
        var rows = [];
        var y = 12;
        var home = state.home;
        if (kind === 'home') {
          rows.push(h('Touchable', { key: 'categories', frame: [16, y, w - 32, 40],
                                     title: UI.phrase(state.phrases, 'ky_live_categories_button'),
                                     titleColor: palette.buttonTitle, backgroundColor: palette.button, cornerRadius: 20,
                                     fontSize: 14, accessibilityIdentifier: 'live.categories',
                                     onPress: function () {
                                       if (N.NavigationManager)
                                         N.NavigationManager.pushComponent('TarpoRegionProvider',
                                                                           { titleKey: 'ky_live_categories_title' }, true);
                                     } }));
          y += 52;
        }
        if (kind === 'categories') {
          var categories = home.categories || [];
          for (var c = 0; c < categories.length; c++) {
            rows.push(categoryRow(categories[c], y, w, palette));
            y += 56;
          }
        } else {
          var channels = home.channels || [];
          var shown = 0;
          var cardW = w - 32;
          for (var i = 0; i < channels.length; i++) {
            if (kind === 'category' && channels[i].categoryID !== props.categoryID) continue;
            rows.push(channelCard(channels[i], 16, y, cardW, palette));
            y += Math.round(cardW * 9 / 16) + 64;
            shown++;
          }
          if (!shown)
            rows.push(h('Text', { key: 'empty', frame: [16, y, w - 32, 40], text: UI.phrase(state.phrases, 'ky_live_empty'),
                                  color: palette.lighter, fontSize: 14, align: 'center' }));
        }
        if (kind === 'home') {
          rows.push(h('Text', { key: 'version', frame: [16, y + 4, w - 32, 18],
                                text: UI.phrase(state.phrases, 'ky_live_bundle_version').replace('%@', BUNDLE_VERSION),
                                color: palette.lighter, fontSize: 11, align: 'center',
                                accessibilityIdentifier: 'live.bundleVersion' }));
          y += 30;
        }
        return { rows: rows, height: y + 12 };
      }

      return {
        render: function (layout) {
          var w = layout.width;
          var palette = UI.colors(props);
          var top = layout.top;
          var bodyTop = top;
          var bodyFrame = [0, bodyTop, w, Math.max(0, layout.height - bodyTop)];
          var body;
          if (state.home) {
            var list = content(w, palette);
            body = h('ScrollView', { key: 'list', frame: bodyFrame, contentHeight: list.height,
                                     accessibilityIdentifier: 'live.list',
                                     onTag: function (tag) {
                                       state.scrollTag = tag;
                                       if (N.PullToRefreshManager) N.PullToRefreshManager.addPullToRefreshToScrollViewTag(tag);
                                     } }, list.rows);
          } else if (state.failed) {
            body = UI.messagePage('failed', bodyFrame, palette, UI.phrase(state.phrases, 'ky_live_loading_failed'),
                                  UI.phrase(state.phrases, 'ky_portal_retry'),
                                  function () { state.failed = false; app.update(); load(false); }, 'live.failed');
          }
          return h('View', { frame: [0, 0, w, layout.height], backgroundColor: palette.background,
                             accessibilityIdentifier: 'live.' + kind },
            body);
        },
        start: function () {
          stopPhrases = UI.loadPhrases(PHRASES, function (p) { state.phrases = p; app.update(); });
          load(false);
        },
        unmount: function () {
          stopTriggered();
          stopPhrases();
        }
      };
    };
  }
  Runtime.registerComponent('TarpoMainProvider', screen('home'));
  Runtime.registerComponent('TarpoRegionProvider', screen('categories'));
  Runtime.registerComponent('KWLiveCategoryProvider', screen('category'));
})();
