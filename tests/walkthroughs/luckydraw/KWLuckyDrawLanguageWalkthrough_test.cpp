// The lucky draw in every shipped language: a person switches the app's
// language in Settings and reads the portal's Lucky Draw tab (its title
// under the icon) and the wheel with its rules, which hold no English
// phrase the language has its own words for, no bare key and no English
// month or weekday. Each language's picture goes to the UI gallery.
#include <gtest/gtest.h>

#include "fixtures/KWLanguageSwitchWalkthroughFixture.h"

namespace tolvan {
namespace {

class KWLuckyDrawLanguageWalkthroughTest : public languagewalk::KWLanguageSwitchWalkthroughTest {};

TEST_F(KWLuckyDrawLanguageWalkthroughTest, TheTabAndTheWheelReadInEveryShippedLanguage) {
  walkEveryLanguageToPortalTab("portal.tab.luckydraw", "ky_tab_luckydraw", {"ky_luckydraw_footer_info_label"},
                               "luckydraw");
}

}  // namespace
}  // namespace tolvan
