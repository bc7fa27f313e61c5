// A person switches the app's language in Settings, one shipped language
// after another, and reads what the app shows where they stand and on the
// portal's pages: the language page itself (which stays in front), the
// settings, the portal's tab bar and home page (the script bundle's), the
// tournaments, the lucky draw and the Me page. No word on those screens is an
// English phrase the language has its own words for or a phrase's bare key,
// and no date on them names an English month or weekday. Each screen's picture per language goes
// to the UI gallery (for eyes).
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "settings/screens/KWLanguageViewController.h"
#include "settings/screens/KWSettingsViewController.h"
#include "ui/language/KWLanguage.h"
#include "ui/language/KWLanguageHelper.h"

namespace tolvan {
namespace {

using Phrases = KWPhraseMap;

Phrases shippedPhrases(const std::string& code) {
  auto path = KWLanguageHelper::bundlePathForLanguageCode(code);
  auto map = path ? KWLanguageHelper::languageMapForPath(*path) : std::nullopt;
  return map.value_or(Phrases{});
}

std::string utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// Month and weekday names, wide and short, of an ICU locale.
std::set<std::string> dateWords(const char* localeId) {
  std::set<std::string> words;
  UErrorCode status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(icu::Locale(localeId), status);
  if (U_FAILURE(status)) return words;
  int32_t count = 0;
  auto add = [&](const icu::UnicodeString* names) {
    for (int32_t i = 0; i < count; ++i)
      if (!names[i].isEmpty()) words.insert(utf8(names[i]));
  };
  add(symbols.getMonths(count));
  add(symbols.getShortMonths(count));
  add(symbols.getWeekdays(count));
  add(symbols.getShortWeekdays(count));
  return words;
}

// What would be English on a screen in `code`: the English text of every
// phrase the language words otherwise (unless the language uses that text for
// a phrase of its own: Indonesian "Video"), and the English month and day
// names the language does not share.
struct EnglishLeftovers {
  std::set<std::string> phrases;
  std::set<std::string> dateWords;

  EnglishLeftovers(const Phrases& english, const Phrases& own, const std::string& code) {
    std::set<std::string> ownTexts;
    for (const auto& [key, text] : own) ownTexts.insert(text);
    for (const auto& [key, text] : english) {
      auto it = own.find(key);
      if (it != own.end() && it->second != text && !ownTexts.count(text)) phrases.insert(text);
    }
    const auto ownDates = tolvan::dateWords(KWLanguage::localeIdForLanguageCode(code).c_str());
    for (const auto& word : tolvan::dateWords("en_US"))
      if (!ownDates.count(word) && !ownTexts.count(word)) dateWords.insert(word);
  }
  // The texts of `shown` that are English, with why.
  std::vector<std::string> in(const std::vector<std::string>& shown) const {
    std::vector<std::string> found;
    for (const auto& text : shown) {
      // A phrase the screen never looked up shows as its key.
      if (text.rfind("ky_", 0) == 0) {
        found.push_back("the key \"" + text + "\"");
        continue;
      }
      if (phrases.count(text)) {
        found.push_back("\"" + text + "\"");
        continue;
      }
      // A date has its day's number; a name ("Sun Tigers") need not be one.
      if (text.find_first_of("0123456789") == std::string::npos) continue;
      std::istringstream words(text);
      for (std::string word; words >> word;) {
        while (!word.empty() && (word.back() == ',' || word.back() == '.')) word.pop_back();
        if (dateWords.count(word)) found.push_back("\"" + word + "\" in \"" + text + "\"");
      }
    }
    return found;
  }
};

void collectShownTexts(const platform::ui::InputDriver& driver, platform::ui::View& view,
                       std::vector<std::string>& out) {
  for (const auto& sub : view.subviews()) collectShownTexts(driver, *sub, out);
  auto text = view.textForLookup();
  if (!text.empty() && !driver.visibleRect(view).isNull()) out.push_back(std::move(text));
}

class KWLanguageSwitchWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    launchSignedIn();
  }
  std::vector<std::string> shownTexts() {
    settle();
    auto d = roads_.driver();
    std::vector<std::string> texts;
    collectShownTexts(d, *window(), texts);
    return texts;
  }
  bool shows(const std::string& text) { return roads_.driver().findByText(text) != nullptr; }
  bool waitForText(const std::string& text) {
    return roads_.waitFor([&] { return shows(text); });
  }
  // The screen in front holds no English the language has its own words for.
  void expectNoEnglish(const EnglishLeftovers& english, const std::string& code, const std::string& screen) {
    const auto found = english.in(shownTexts());
    std::string list;
    for (const auto& f : found) list += " " + f;
    EXPECT_TRUE(found.empty()) << code << ", " << screen << ":" << list;
    picture("walkthrough_language_" + code + "_" + screen);
  }
  // The text a portal tab shows under its icon.
  std::string tabTitle(const std::string& tabID) {
    auto d = roads_.driver();
    auto* tab = d.findByAccessibilityId(tabID);
    if (!tab) return {};
    std::vector<std::string> texts;
    collectShownTexts(d, *tab, texts);
    return texts.empty() ? std::string() : texts.front();
  }
  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
};

TEST_F(KWLanguageSwitchWalkthroughTest, EveryShippedLanguageReachesTheScreenWhereItIsChosenAndThePortal) {
  const auto english = shippedPhrases("en");
  const auto languages = KWLanguageHelper::loadLanguages(KWLanguageHelper::bundleDirectory() / "langs.json");
  ASSERT_GE(languages.size(), 8u);
  // English last, so that each language is reached from another one.
  std::vector<KWLanguageItem> order;
  for (const auto& l : languages)
    if (l.filename != "en") order.push_back(l);
  for (const auto& l : languages)
    if (l.filename == "en") order.push_back(l);

  for (const auto& language : order) {
    const std::string& code = language.filename;
    SCOPED_TRACE(code);
    const auto own = shippedPhrases(code);
    auto phrase = [&](const char* key) {
      auto it = own.find(key);
      return it != own.end() ? it->second : std::string(key);
    };
    const EnglishLeftovers leftovers(english, own, code);

    // Settings, Language, the language's own name: applied at once, and the
    // person stays on the page, which reads in the new words.
    ASSERT_TRUE(roads_.openSettings());
    ASSERT_TRUE(roads_.tapText(localizedPhraseForKey("ky_label_language")));
    auto* page = dynamic_cast<KWLanguageViewController*>(top());
    ASSERT_TRUE(page);
    ASSERT_TRUE(roads_.tapText(language.displayName));
    EXPECT_TRUE(roads_.waitFor([&] { return page->title() == phrase("ky_label_language"); }))
        << "the page's title stayed \"" << page->title() << "\"";
    EXPECT_TRUE(waitForText(phrase("ky_label_region")));
    EXPECT_EQ(top(), page) << "the person stays on the language page";
    expectNoEnglish(leftovers, code, "language");

    // Back on the settings, drawn anew where they stood.
    ASSERT_TRUE(roads_.tapBack());
    ASSERT_TRUE(dynamic_cast<KWSettingsViewController*>(top()));
    EXPECT_EQ(top()->title(), phrase("ky_title_settings"));
    for (const char* key : {"ky_label_language", "ky_label_privacy", "ky_label_about", "ky_data_saving"})
      EXPECT_TRUE(shows(phrase(key))) << key;
    expectNoEnglish(leftovers, code, "settings");

    // Back again: the Me page where the person left it, drawn anew.
    ASSERT_TRUE(roads_.tapBack());
    EXPECT_TRUE(roads_.waitFor([&] {
      return roads_.driver().findByAccessibilityId("portal.page.me") != nullptr;
    })) << "left the settings for "
        << roads_.where();

    // The portal's home: the bundle's tab bar and page, and the live entry over it.
    ASSERT_TRUE(roads_.openPortalTab(KWReactGameDetailViewController::kHomeTabID));
    const std::pair<const char*, std::vector<const char*>> tabs[] = {
        {KWReactGameDetailViewController::kHomeTabID, {"ky_tab_home"}},
        {KWReactGameDetailViewController::kVideoTabID, {"ky_tab_video"}},
        {KWReactGameDetailViewController::kForumTabID, {"ky_tab_forum", "ky_tab_community"}},
        {KWReactGameDetailViewController::kTournamentTabID, {"ky_tab_tournament"}},
        {KWReactGameDetailViewController::kLuckyDrawTabID, {"ky_tab_luckydraw"}},
        {KWReactGameDetailViewController::kMeTabID, {"ky_tab_me"}},
    };
    for (const auto& tab : tabs) {
      const std::string id = tab.first;
      const auto& keys = tab.second;
      std::string shown;
      EXPECT_TRUE(roads_.waitFor([&] {
        shown = tabTitle(id);
        for (const char* key : keys)
          if (shown == phrase(key)) return true;
        return false;
      })) << id
          << " reads \"" << shown << "\"";
    }
    EXPECT_TRUE(waitForText(phrase("ky_live_entry")));
    expectNoEnglish(leftovers, code, "home");

    // The tournaments: their segments, the days of the schedule and the matches' states.
    ASSERT_TRUE(roads_.openPortalTab(KWReactGameDetailViewController::kTournamentTabID));
    EXPECT_TRUE(waitForText(phrase("ky_tournament_schedule")));
    EXPECT_TRUE(waitForText(phrase("ky_round_ended")));
    expectNoEnglish(leftovers, code, "tournaments");

    // The lucky draw's wheel with its rules.
    ASSERT_TRUE(roads_.openPortalTab(KWReactGameDetailViewController::kLuckyDrawTabID));
    EXPECT_TRUE(waitForText(phrase("ky_luckydraw_footer_info_label")));
    expectNoEnglish(leftovers, code, "luckydraw");

    ASSERT_TRUE(roads_.openMeTab());
    EXPECT_TRUE(waitForText(phrase("ky_label_my_games")));
    expectNoEnglish(leftovers, code, "me");
  }
}

}  // namespace
}  // namespace tolvan
