// "GameDetail": the portal of one game. It reads the game's portal
// configuration (the CDN address first, the copy among the app's resources
// when that fails), reports it to the app, draws the game's bar, its tabs
// from the configuration and each tab's page: the app's own screens hosted
// as native views, pages the app cannot show yet as a message.
(function () {
  var h = Runtime.h;
  var PHRASES = ['ky_portal_loading_failed', 'ky_portal_retry', 'ky_portal_tab_unavailable', 'ky_portal_home_intro',
                 'ky_portal_home_tabs', 'ky_tab_home', 'ky_tab_video', 'ky_tab_forum', 'ky_tab_tournament',
                 'ky_tab_luckydraw', 'ky_tab_me', 'ky_tab_community', 'ky_tab_guide', 'ky_portal_live_tile',
                 'ky_portal_live_tile_hint', 'ky_portal_news', 'ky_label_back'];
  var BAR_HEIGHT = 44;
  var TAB_BAR_HEIGHT = 49;
  var ICON = 25;

  // What each tab type shows: the tab's identifier and icon, and the hosted
  // native view (none: drawn here).
  var KINDS = {
    Home: { id: 'home', icon: 'tabIcon_home', phrase: 'ky_tab_home' },
    Web: { id: 'home', icon: 'tabIcon_home' },
    Videos: { id: 'video', icon: 'tabIcon_video', view: 'KWZelt', phrase: 'ky_tab_video' },
    Forum: { id: 'forum', icon: 'tabIcon_forum', view: 'KWForum', cycle: true, phrase: 'ky_tab_forum' },
    ForumV2: { id: 'forum', icon: 'tabIcon_forum', view: 'KWForumV2', phrase: 'ky_tab_community' },
    Guide: { id: 'guide', icon: 'tabIcon_home', phrase: 'ky_tab_guide' },
    Tournaments: { id: 'tournament', icon: 'tabIcon_tournament', view: 'KWTournament', cycle: true,
                   phrase: 'ky_tab_tournament' },
    LuckyDraw: { id: 'luckydraw', icon: 'tabIcon_luckydraw', view: 'KWLuckyDraw', phrase: 'ky_tab_luckydraw' },
    Me: { id: 'me', icon: 'tabIcon_me', view: 'KWMe', phrase: 'ky_tab_me' }
  };

  function kindOf(tab) {
    return KINDS[tab.type] || { id: String(tab.type || 'page').toLowerCase(), icon: 'tabIcon_home' };
  }

  // Every tab of a known type is named in the user's language; only a web
  // page of the configuration keeps the name the configuration gives it.
  function tabTitle(tab, phrases) {
    var kind = KINDS[tab.type];
    if (kind && kind.phrase && phrases && typeof phrases[kind.phrase] === 'string') return phrases[kind.phrase];
    return tab.name || '';
  }

  function hasView(name) {
    return !!(Runtime.ViewManagers && Runtime.ViewManagers[name] !== undefined);
  }

  function GameDetail(props, app) {
    var state = { config: null, failed: false, selected: -1, visited: {}, phrases: {}, barHeight: BAR_HEIGHT,
                  news: [], liveMatches: null };
    // While nothing but the selected tab changes (the generation counts
    // every other change), a tap on a tab hands back the elements the pages
    // and the bar's items were last drawn with, and the runtime passes over
    // them: only what the tap shows and hides is looked at again.
    var generation = 0;
    var pageElements = {};
    var tabItems = {};
    function changed() {
      generation++;
      app.update();
    }
    var N = Runtime.NativeModules;
    var gameID = props.gameID;
    var configs = Runtime.NativeModules.GameConfigManager;
    var portalBar = Runtime.ViewManagers && Runtime.ViewManagers.KWPortalBar;
    if (portalBar && typeof portalBar.height === 'number') state.barHeight = portalBar.height;

    function landingIndex(config) {
      var count = (config.tabs || []).length;
      var wanted = typeof props.tab === 'number' ? props.tab : config.landingTab && config.landingTab.index;
      if (props.me) {
        for (var i = 0; i < count; i++) if (config.tabs[i].type === 'Me') return i;
      }
      return typeof wanted === 'number' && wanted >= 0 && wanted < count ? wanted : 0;
    }

    // A tab whose screen the app does not offer (its feature left out of
    // the app) is left out of the bar: no tab leads to a page it cannot
    // show. The host keeps the configuration as it came.
    function offeredConfig(config) {
      var tabs = config.tabs;
      if (!tabs || !tabs.length) return config;
      var offered = [];
      for (var i = 0; i < tabs.length; i++) {
        var kind = tabs[i] ? KINDS[tabs[i].type] : null;
        if (!kind || !kind.view || hasView(kind.view)) offered.push(tabs[i]);
      }
      if (offered.length === tabs.length) return config;
      var copy = {};
      for (var key in config) if (Object.prototype.hasOwnProperty.call(config, key)) copy[key] = config[key];
      copy.tabs = offered;
      return copy;
    }

    function show(config, standard) {
      var shown = offeredConfig(config);
      state.config = shown;
      state.failed = false;
      if (state.selected < 0 || state.selected >= (shown.tabs || []).length) state.selected = landingIndex(shown);
      state.visited[state.selected] = true;
      if (configs && !standard) configs.setGameConfig(config, gameID, function () {});
      changed();
    }

    // A game whose region publishes no portal configuration at all gets the
    // app's own screens as its tabs.
    function standardConfig() {
      var tabs = [];
      var types = ['Home', 'Videos', 'Tournaments', 'LuckyDraw', 'Me'];
      for (var i = 0; i < types.length; i++) tabs.push({ name: types[i], type: types[i] });
      return { title: '', tabs: tabs };
    }

    // The standard portal has no configuration to name the game: the bar and
    // the home page's introduction take the game's name from the app's record
    // (else they read "the community of  in one place").
    function nameStandardConfig() {
      var games = N.GameManager;
      if (!games || !games.gameInfoWithGameID) return;
      var asked = state.config;
      games.gameInfoWithGameID(gameID, function (error, game) {
        if (error || !game || typeof game.name !== 'string' || !game.name) return;
        if (state.config !== asked || asked.title) return;
        asked.title = game.name;
        changed();
      });
    }

    // The copy among the app's resources draws the page at once; the CDN's
    // configuration, when it answers, replaces it. Without a copy the page
    // waits for the CDN, and says so when that fails.
    function load(done) {
      var remote = props.configURL;
      var local = props.bundleConfigURL;
      var finished = false;
      function finish() {
        if (finished) return;
        finished = true;
        if (done) done();
      }
      if (!remote && !local) {
        show(standardConfig(), true);
        nameStandardConfig();
        finish();
        return;
      }
      function fetchRemote() {
        if (!remote) {
          if (!state.config) {
            state.failed = true;
            changed();
          }
          finish();
          return;
        }
        Runtime.fetchJSON(remote, function (error, config) {
          if (!error && config && typeof config === 'object') show(config);
          else if (!state.config) {
            state.failed = true;
            changed();
          }
          finish();
        });
      }
      if (!local) {
        fetchRemote();
        return;
      }
      Runtime.fetchJSON(local, function (error, config) {
        if (!error && config && typeof config === 'object') {
          show(config);
          finish();
        }
        fetchRemote();
      });
    }

    // The game's news in the user's region and language, with their
    // pictures; the region's news as they come (in English) when the CDN
    // has none in the language. Asked again after a change of language.
    var newsAsked = 0;
    function loadNews() {
      if (!N.WebService) return;
      // An answer to an earlier language's question is no longer wanted.
      var asked = ++newsAsked;
      var file = encodeURIComponent(props.region || 'SG') + '/' + encodeURIComponent(String(gameID)) + '.json';
      var language = UI.currentLanguage();
      var paths = language ? ['/zub/scriptui/news/' + encodeURIComponent(language) + '/' + file] : [];
      paths.push('/zub/scriptui/news/' + file);
      (function ask(index) {
        N.WebService.requestJSON({ url: UI.contentURL(paths[index]), method: 'GET', params: {} },
                                 function (error, value) {
          if (asked !== newsAsked) return;
          if (!error && value && value.news instanceof Array) {
            state.news = value.news;
            changed();
          } else if (index + 1 < paths.length) {
            ask(index + 1);
          }
        });
      })(0);
    }
    var stopNewsLanguage = function () {};

    // The live matches of the tournaments, which the carousel takes as its options.
    function loadLiveMatches() {
      if (!N.WebService || !hasView('KWLiveMatch')) return;
      var url = UI.contentURL('/zub/tournament/live_matches.json');
      N.WebService.requestJSON({ url: url, method: 'GET', params: {} }, function (error, value) {
        if (!error && value && value.matches instanceof Array) {
          state.liveMatches = value.matches;
          changed();
        }
      });
    }

    var stopPhrases = function () {};
    var stopUpdates = Runtime.on('GameConfigUpdate', function (next) {
      // The theme changed: new properties, the configuration of the new theme.
      for (var key in next) props[key] = next[key];
      generation++;
      load(function () {
        if (configs) configs.finishedGameConfigUpdateAfterThemeChange(function () {});
      });
    });

    function select(index) {
      var previous = state.selected;
      var known = state.visited[index];
      state.selected = index;
      state.visited[index] = true;
      if (known && previous !== index && switchDrawn(previous, index)) return;
      app.update();
    }

    // What the last drawing was made with, for a tap that turns only the
    // selection (switchDrawn).
    var lastDrawn = null;

    // A tap on a tab whose page is drawn already turns that page, the page
    // it leaves and their two bar items, nothing else: the four elements a
    // drawing would hand back for them go to the runtime in place of the
    // ones drawn, and the screen is not drawn again. Anything else changed
    // since (or a part not drawn as kept) draws the screen as usual.
    function switchDrawn(previous, index) {
      var drawn = lastDrawn;
      var config = state.config;
      if (!drawn || drawn.generation !== generation || drawn.config !== config || !app.replaceDrawn) return false;
      var tabs = config.tabs || [];
      if (previous < 0 || previous >= tabs.length || index < 0 || index >= tabs.length) return false;
      var pairs = [];
      var turned = [previous, index];
      for (var t = 0; t < turned.length; t++) {
        var i = turned[t];
        var wasShown = i === previous;
        var entry = pageElements[i];
        var page = entry && entry.generation === generation ? (wasShown ? entry.shown : entry.hidden) : null;
        var item = tabItems[i];
        var look = item && item.generation === generation && item.width === drawn.tabWidth
          ? item.looks[wasShown ? 'selected' : 'plain'] : null;
        if (!page || !look) return false;
        pairs.push([page, pageOf(tabs[i], i, drawn.frame, drawn.palette, drawn.language)]);
        pairs.push([look, tabItem(tabs, i, drawn.tabWidth, drawn.colors, drawn.palette, !wasShown)]);
      }
      return app.replaceDrawn(pairs);
    }

    // What a hosted view of a tab is told: its options from the tab and the
    // configuration. A forum tab without a forum of its own leaves the view
    // on the forum the app picks for the game.
    function hostedViewProps(tab, frame) {
      var props = { frame: frame };
      var forum = tab.forum && typeof tab.forum === 'object' ? tab.forum : null;
      var ownForum = forum && typeof forum.forumID === 'number' && forum.forumID > 0;
      if (tab.type === 'Tournaments') props.opts = { gameID: gameID, nestLevel: 'tab' };
      if (tab.type === 'Forum' && ownForum) {
        props.opts = { gameID: typeof forum.gameID === 'number' ? forum.gameID : gameID, forumID: forum.forumID,
                       nestLevel: 'tab' };
        if (typeof forum.listItemBgColor === 'string') props.opts.listItemBgColor = forum.listItemBgColor;
      }
      if (tab.type === 'ForumV2' && ownForum) props.opts = { forumID: forum.forumID, gameID: gameID, nestLevel: 'tab' };
      if (tab.type === 'LuckyDraw') {
        var look = (state.config && state.config.luckydraw) || {};
        props.exclusiveGameID = gameID;
        if (typeof look.bgImageUrl === 'string') props.bgImageURL = look.bgImageUrl;
        if (typeof look.fontColor === 'string') props.fontColor = look.fontColor;
      }
      return props;
    }

    function tabPage(tab, index, frame, palette) {
      var kind = kindOf(tab);
      var selected = index === state.selected;
      var key = 'page' + index + ':' + tab.type;
      var id = 'portal.page.' + kind.id;
      if (kind.view && hasView(kind.view)) {
        // The app's own screens show their words once, when they are made: a
        // change of language makes them anew.
        key += ':' + UI.currentLanguage();
        var hostedProps = hostedViewProps(tab, [0, 0, frame[2], frame[3]]);
        var hosted = h(kind.view, hostedProps);
        if (kind.cycle && hasView('KWViewCycleWrapper'))
          hosted = h('KWViewCycleWrapper', { frame: [0, 0, frame[2], frame[3]], opts: { selected: selected } }, hosted);
        return h('View', { key: key, frame: frame, hidden: !selected, accessibilityIdentifier: id }, hosted);
      }
      if (tab.type === 'Home' || tab.type === 'Web') return homePage(key, frame, palette, selected, id);
      // A page another part of the bundle draws for its tab type (the guide).
      var own = UI.tabPages && typeof UI.tabPages[tab.type] === 'function'
        ? UI.tabPages[tab.type](tab, { key: key, frame: frame, palette: palette, selected: selected, id: id,
                                       phrases: state.phrases,
                                       update: function () { changed(); },
                                       leave: function () { select(landingIndex(state.config)); } })
        : null;
      if (own) {
        own.props.hidden = !selected;
        return own;
      }
      var page = UI.messagePage(key, frame, palette, UI.phrase(state.phrases, 'ky_portal_tab_unavailable'), null, null, id);
      page.props.hidden = !selected;
      return page;
    }

    // A tab's page as it was last drawn shown or hidden, while nothing but
    // the selected tab changed: its other state is its last element with
    // only `hidden` turned (its contents the same elements, which the
    // runtime passes over). A page whose hosted view hears the selection
    // (the cycle wrapper) is built anew.
    function pageOf(tab, index, frame, palette, language) {
      var selected = index === state.selected;
      var entry = pageElements[index];
      if (!entry || entry.generation !== generation || entry.language !== language || entry.tab !== tab ||
          entry.frame[0] !== frame[0] || entry.frame[1] !== frame[1] || entry.frame[2] !== frame[2] ||
          entry.frame[3] !== frame[3])
        entry = pageElements[index] = { generation: generation, language: language, tab: tab, frame: frame,
                                        shown: null, hidden: null };
      var kept = selected ? entry.shown : entry.hidden;
      if (kept) return kept;
      var other = selected ? entry.hidden : entry.shown;
      var kind = kindOf(tab);
      var element = other && !(kind.cycle && hasView('KWViewCycleWrapper')) ? withHidden(other, !selected)
                                                                            : tabPage(tab, index, frame, palette);
      if (selected) entry.shown = element;
      else entry.hidden = element;
      return element;
    }

    function withHidden(element, hidden) {
      var props = {};
      for (var key in element.props) props[key] = element.props[key];
      props.hidden = hidden;
      return { type: element.type, props: props, children: element.children };
    }

    function homePage(key, frame, palette, selected, id) {
      var config = state.config;
      var w = frame[2];
      var intro = UI.phrase(state.phrases, 'ky_portal_home_intro').replace('%@', config.title || '');
      var rows = [];
      var tabs = config.tabs || [];
      // The live matches of the game's tournaments head the page when the app has them.
      var carouselProps = { frame: [0, 12, w, 96] };
      if (state.liveMatches) carouselProps.opts = { matches: state.liveMatches };
      var carousel = hasView('KWLiveMatch') ? h('KWLiveMatch', carouselProps) : null;
      var top = carousel ? 108 : 0;
      var y = top + 132;
      for (var i = 0; i < tabs.length; i++) {
        if (i === state.selected) continue;
        (function (index) {
          rows.push(h('Touchable', { key: 'row' + index, frame: [16, y, w - 32, 44],
                                     title: tabTitle(tabs[index], state.phrases),
                                     titleColor: palette.buttonTitle, backgroundColor: palette.button,
                                     cornerRadius: 8, fontSize: 15,
                                     accessibilityIdentifier: 'portal.home.' + kindOf(tabs[index]).id,
                                     onPress: function () { select(index); } }));
        })(i);
        y += 52;
      }
      // The live home's tile, then the news.
      rows.push(h('Touchable', { key: 'live', frame: [16, y + 8, w - 32, 64], backgroundColor: palette.button,
                                 cornerRadius: 10, accessibilityIdentifier: 'portal.home.live',
                                 onPress: function () {
                                   if (N.NavigationManager)
                                     N.NavigationManager.pushComponent('TarpoMainProvider',
                                                                       { titleKey: 'ky_live_home_title' }, true);
                                 } },
        h('Text', { frame: [16, 10, w - 64, 22], text: UI.phrase(state.phrases, 'ky_portal_live_tile'),
                    color: palette.accent, fontSize: 16, bold: true }),
        h('Text', { frame: [16, 34, w - 64, 18], text: UI.phrase(state.phrases, 'ky_portal_live_tile_hint'),
                    color: palette.lighter, fontSize: 12 })));
      y += 88;
      if (state.news.length) {
        rows.push(h('Text', { key: 'newsHeading', frame: [16, y, w - 32, 22], text: UI.phrase(state.phrases, 'ky_portal_news'),
                              color: palette.text, fontSize: 15, bold: true, accessibilityIdentifier: 'portal.home.news' }));
        y += 30;
      }
      for (var n = 0; n < state.news.length; n++) {
        (function (item) {
          rows.push(h('Touchable', { key: 'news' + item.id, frame: [16, y, w - 32, 76], backgroundColor: palette.button,
                                     cornerRadius: 8, accessibilityIdentifier: 'portal.news.' + item.id,
                                     onPress: function () {
                                       if (N.OpenURLManager && item.url) N.OpenURLManager.openURL(item.url, function () {});
                                     } },
            h('KWRCTImage', { frame: [0, 0, 104, 76], source: { uri: UI.contentURL(item.picture) }, resizeMode: 'cover' }),
            h('Text', { frame: [114, 8, w - 32 - 124, 20], text: item.title || '', color: palette.text, fontSize: 14,
                        bold: true }),
            h('Text', { frame: [114, 30, w - 32 - 124, 40], text: item.summary || '', color: palette.lighter,
                        fontSize: 12, lines: 2 })));
        })(state.news[n]);
        y += 84;
      }
      return h('ScrollView', { key: key, frame: frame, hidden: !selected, backgroundColor: palette.background,
                               contentHeight: y + 16, accessibilityIdentifier: id },
        carousel,
        h('Text', { frame: [16, top + 20, w - 32, 30], text: config.title || '', color: palette.text, fontSize: 22,
                    bold: true }),
        h('Text', { frame: [16, top + 54, w - 32, 40], text: intro, color: palette.lighter, fontSize: 14, lines: 2 }),
        // The heading leaves its right end to the app's live entry.
        h('Text', { frame: [16, top + 100, w - 168, 22], text: UI.phrase(state.phrases, 'ky_portal_home_tabs'),
                    accessibilityIdentifier: 'portal.home.explore',
                    color: palette.text, fontSize: 15, bold: true }),
        rows);
    }

    // A bar item in both its looks, made once per generation and width: a
    // tap hands back the element of each look that was drawn before, so the
    // runtime compares only the two items whose look the tap turned.
    function tabItem(tabs, index, width, colors, palette, selected) {
      var kept = tabItems[index];
      if (!kept || kept.generation !== generation || kept.width !== width || kept.tab !== tabs[index])
        kept = tabItems[index] = { generation: generation, width: width, tab: tabs[index], looks: {},
                                   frame: [index * width, 0, width, TAB_BAR_HEIGHT],
                                   iconFrame: [width / 2 - ICON / 2, 5, ICON, ICON] };
      var look = selected ? 'selected' : 'plain';
      if (kept.looks[look]) return kept.looks[look];
      var kind = kindOf(tabs[index]);
      // The two looks share their frames, which the runtime then passes over.
      return (kept.looks[look] = h('Touchable', { key: 'tab' + index, frame: kept.frame,
                                                  title: tabTitle(tabs[index], state.phrases), fontSize: 10,
                                                  titleBottom: 4, selected: selected,
                                                  titleColor: selected ? colors.nameColorSelected || palette.accent
                                                                       : colors.nameColor || palette.lighter,
                                                  accessibilityIdentifier: 'portal.tab.' + kind.id,
                                                  onPress: function () { select(index); } },
        h('Image', { frame: kept.iconFrame, name: kind.icon + (selected ? '_press' : '') })));
    }

    // The bar's own properties are the object drawn before while `parts`
    // stands; its items come as a flat list, so the element is made as h
    // would make it without the walk over them.
    function tabBar(tabs, colors, width, y, w, height, palette, parts) {
      var items = [];
      for (var i = 0; i < tabs.length; i++) items.push(tabItem(tabs, i, width, colors, palette, i === state.selected));
      if (!parts.tabBarProps || parts.tabBarY !== y)
        parts.tabBarProps = { key: 'tabbar', frame: [0, y, w, height], backgroundColor: colors.bgColor || palette.background,
                              accessibilityIdentifier: 'portal.tabbar' };
      parts.tabBarY = y;
      return { type: 'View', props: parts.tabBarProps, children: items };
    }

    // What stays the same while only the selected tab changes: the colours,
    // the game's bar and its name's button, kept per generation and layout
    // so that a tap hands them back as they were drawn.
    var still = null;
    function stillParts(layout) {
      var config = state.config;
      if (still && still.generation === generation && still.config === config && still.width === layout.width &&
          still.height === layout.height && still.top === layout.top && still.bottom === layout.bottom &&
          still.barHeight === state.barHeight)
        return still;
      var w = layout.width;
      var bar = config && config.navBar ? config.navBar : {};
      var barHeight = layout.top + state.barHeight;
      still = { generation: generation, config: config, width: w, height: layout.height, top: layout.top,
                bottom: layout.bottom, barHeight: state.barHeight, palette: UI.colors(props), bar: null,
                gameName: null, rootProps: null, tabBarProps: null, tabBarY: null };
      still.rootProps = { frame: [0, 0, w, layout.height], backgroundColor: still.palette.background,
                          accessibilityIdentifier: 'portal.root' };
      if (hasView('KWPortalBar'))
        still.bar = h('KWPortalBar', { key: 'bar', frame: [0, 0, w, barHeight], title: config ? config.title || '' : '',
                                       bgColor: bar.bgColor || null, fgColor: bar.fgColor || null });
      // The game's name leaves the portal for the game chooser.
      if (config)
        still.gameName = h('Touchable', { key: 'gameName', frame: [w / 2 - 90, layout.top, 180, state.barHeight],
                                          accessibilityIdentifier: 'portal.gameName',
                                          onPress: function () {
                                            if (N.NavigationManager) N.NavigationManager.exitModule('GameDetail');
                                          } });
      return still;
    }

    return {
      render: function (layout) {
        var w = layout.width;
        var hgt = layout.height;
        var parts = stillParts(layout);
        var palette = parts.palette;
        var config = state.config;
        var barHeight = layout.top + state.barHeight;
        var children = [];
        if (parts.bar) children.push(parts.bar);
        if (parts.gameName) children.push(parts.gameName);
        var contentTop = barHeight;
        var tabTop = Math.max(contentTop, hgt - layout.bottom - TAB_BAR_HEIGHT);
        var frame = [0, contentTop, w, Math.max(0, tabTop - contentTop)];
        lastDrawn = null;
        if (config) {
          var tabs = config.tabs || [];
          var language = UI.currentLanguage();
          for (var i = 0; i < tabs.length; i++) {
            if (state.visited[i]) children.push(pageOf(tabs[i], i, frame, palette, language));
          }
          var colors = config.tabBar || {};
          var tabWidth = tabs.length ? w / tabs.length : w;
          children.push(tabBar(tabs, colors, tabWidth, tabTop, w, hgt - tabTop, palette, parts));
          lastDrawn = { generation: generation, config: config, frame: frame, palette: palette, language: language,
                        tabWidth: tabWidth, colors: colors };
        } else if (state.failed) {
          children.push(UI.messagePage('failed', [0, contentTop, w, Math.max(0, hgt - contentTop)], palette,
                                       UI.phrase(state.phrases, 'ky_portal_loading_failed'),
                                       UI.phrase(state.phrases, 'ky_portal_retry'),
                                       function () { state.failed = false; changed(); load(); }, 'portal.failed'));
        }
        // Its children are a flat list already, none of them empty.
        return { type: 'View', props: parts.rootProps, children: children };
      },
      start: function () {
        stopPhrases = UI.loadPhrases(PHRASES, function (phrases) {
          state.phrases = phrases;
          changed();
        });
        load();
        loadNews();
        stopNewsLanguage = Runtime.on('LanguageUpdate', loadNews);
        loadLiveMatches();
      },
      unmount: function () {
        stopUpdates();
        stopPhrases();
        stopNewsLanguage();
      }
    };
  }

  Runtime.registerComponent('GameDetail', GameDetail);
})();
