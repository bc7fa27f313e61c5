// Shared pieces of the script screens: colours from the app theme, phrases
// (asked again after a change of language), the message page (loading
// failures, pages the app cannot show yet).
var UI = (function () {
  var h = Runtime.h;
  var localeModule = Runtime.NativeModules.LocaleManager;
  var language = localeModule && localeModule.constants && typeof localeModule.constants.lang === 'string'
    ? localeModule.constants.lang : '';
  // Heard before any screen's own listener: a screen asking again reads the new code.
  Runtime.on('LanguageUpdate', function (body) {
    if (body && typeof body.lang === 'string') language = body.lang;
  });

  function currentLanguage() {
    return language;
  }

  function themeColor(props, area, name, fallback) {
    var theme = props.appTheme || {};
    var values = theme[area] || {};
    return typeof values[name] === 'string' ? values[name] : fallback;
  }

  function colors(props) {
    var light = props.theme === 'light';
    return {
      background: themeColor(props, 'common', 'bgColor', light ? '#ffffff' : '#1b1c1e'),
      text: themeColor(props, 'common', 'primaryTextColor', light ? '#28292f' : '#8f959c'),
      lighter: themeColor(props, 'common', 'primaryLighterTextColor', light ? '#8a9095' : '#51555a'),
      button: themeColor(props, 'common', 'colorBtnBg', light ? '#f4f5f6' : '#28292f'),
      buttonTitle: themeColor(props, 'common', 'colorBtnTitle', light ? '#28292f' : '#f4f5f6'),
      accent: themeColor(props, 'common', 'highlightContentColor', '#eb3737')
    };
  }

  // Phrases in the user's language, asked when a screen starts and again
  // after each change of language, until the returned function is called.
  function loadPhrases(keys, callback) {
    var locale = Runtime.NativeModules.LocaleManager;
    if (!locale) {
      callback({});
      return function () {};
    }
    function ask() {
      locale.phrases(keys, function (error, phrases) { callback(error ? {} : phrases || {}); });
    }
    ask();
    return Runtime.on('LanguageUpdate', ask);
  }

  function phrase(phrases, key) {
    return phrases && typeof phrases[key] === 'string' ? phrases[key] : key;
  }

  // A page with one message and, when given, a button under it.
  function messagePage(key, frame, palette, message, button, onPress, id) {
    var w = frame[2];
    var mid = Math.max(0, frame[3] / 2 - 40);
    return h('View', { key: key, frame: frame, backgroundColor: palette.background, accessibilityIdentifier: id },
      h('Text', { frame: [24, mid, Math.max(0, w - 48), 48], text: message, color: palette.text, fontSize: 15,
                  align: 'center', lines: 0 }),
      button ? h('Touchable', { frame: [w / 2 - 70, mid + 60, 140, 36], title: button, titleColor: palette.buttonTitle,
                                backgroundColor: palette.button, cornerRadius: 18, fontSize: 15,
                                accessibilityIdentifier: id + '.retry', onPress: onPress }) : null);
  }

  // An address on the content CDN: paths go under the CDN address the app
  // names; whole addresses stay as they are.
  function contentURL(path) {
    var web = Runtime.NativeModules.WebService;
    var base = web && web.constants && web.constants.contentBaseURL ? web.constants.contentBaseURL : '';
    path = String(path || '');
    return path.charAt(0) === '/' ? base + path : path;
  }

  return { colors: colors, loadPhrases: loadPhrases, phrase: phrase, currentLanguage: currentLanguage,
           messagePage: messagePage, contentURL: contentURL };
})();
