// A person switches the app's language in Settings, one shipped language
// after another, and reads what the app shows where they stand and on the
// portal's pages: the language page itself (which stays in front), the
// settings, the portal's tab bar and home page (the script bundle's) and the
// Me page (a leaf feature's own pages are walked in its folder,
// walkthroughs/<feature>/). No word on those screens is an
// English phrase the language has its own words for or a phrase's bare key,
// and no date on them names an English month or weekday. Each screen's picture per language goes
// to the UI gallery (for eyes).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/KWLanguageSwitchWalkthroughFixture.h"
#include "platform/ui/Button.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "settings/screens/KWLanguageViewController.h"
#include "settings/screens/KWSettingsViewController.h"

namespace tolvan {
namespace {

using namespace languagewalk;

TEST_F(KWLanguageSwitchWalkthroughTest, EveryShippedLanguageReachesTheScreenWhereItIsChosenAndThePortal) {
  const auto english = shippedPhrases("en");
  const auto order = shippedLanguagesEnglishLast();
  ASSERT_GE(order.size(), 8u);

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
        {KWReactGameDetailViewController::kMeTabID, {"ky_tab_me"}},
    };
    for (const auto& tab : tabs) {
      const std::string id = tab.first;
      const auto& keys = tab.second;
      // The video channel's tab is there only with the video channel (its
      // own walks reach it); the others always are.
      if (id == KWReactGameDetailViewController::kVideoTabID && !roads_.driver().findByAccessibilityId(id))
        continue;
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

    ASSERT_TRUE(roads_.openMeTab());
    EXPECT_TRUE(waitForText(phrase("ky_label_my_games")));
    expectNoEnglish(leftovers, code, "me");
  }
}

}  // namespace
}  // namespace tolvan
