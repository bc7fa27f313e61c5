// Two hubs side by side in one process, each handed its own theme manager,
// phrase table and configuration: each hub's screens draw and word
// themselves with their hub's, never with the other's or the app's (the
// fixture's light theme, English and empty configuration).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "settings/KWSettingsManager.h"
#include "settings/screens/KWAboutViewController.h"
#include "settings/screens/KWLanguageViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZSwitchElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWWindowScreenContext.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWScreenLooksTest : public testing::UITest {
 protected:
  // One hub as a second account's would be made, with its language screen
  // shown in its own window and its about screen loaded.
  struct Shown {
    std::shared_ptr<KWClientStream> hub;
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<KWLanguageViewController> languages;
    std::shared_ptr<KWAboutViewController> about;
  };

  Shown show(KWThemeType theme, const std::string& deviceLanguage, const std::string& version) {
    KWClientStream::Options options;
    options.themes = std::make_shared<KWThemeManager>(tempDir() / (deviceLanguage + ".theme"));
    options.themes->setCurrentThemeType(theme);
    options.language = KWLanguage::create([deviceLanguage] { return deviceLanguage; });
    options.configuration =
        std::make_shared<const platform::Configuration>(nlohmann::json{{"app", {{"shortVersion", version}}}});
    Shown shown;
    shown.hub = KWTestHub::create(std::move(options));
    shown.window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
    kwAttachScreenContext(*shown.window, shown.hub->screenContext());
    shown.languages = KWViewController::make<KWLanguageViewController>(KWScreenContext::of(shown.hub));
    shown.window->setRootViewController(KWNavigationViewController::create(shown.languages));
    shown.window->makeKeyAndVisible();
    shown.about = KWViewController::make<KWAboutViewController>(KWScreenContext::of(shown.hub));
    shown.about->view();
    runUntilIdle();
    shown.window->layoutIfNeeded();
    runUntilIdle();
    return shown;
  }

  static std::string singaporeIn(const std::string& languageCode) {
    return KWSettingsManager::countryCodeToDisplayName(languageCode).at("SG");
  }
};

TEST_F(KWScreenLooksTest, TwoHubsDrawTheirScreensEachWithItsOwnThemeLanguageAndConfiguration) {
  auto dark = show(KWThemeTypeDark, "ru-RU", "1.2.3");
  auto light = show(KWThemeTypeLight, "th-TH", "4.5.6");
  const auto darkGap = dark.hub->themes()->app()->common()->tableGapColor();
  const auto lightGap = light.hub->themes()->app()->common()->tableGapColor();
  ASSERT_NE(darkGap, lightGap);
  ASSERT_NE(singaporeIn("ru"), singaporeIn("th"));

  struct Case {
    const char* name;
    Shown& shown;
    platform::ui::Color gap;
    platform::ui::StatusBarStyle statusBar;
    const char* language;
    const char* otherLanguage;
    const char* version;
    const char* region;
  };
  const Case cases[] = {
      {"dark", dark, darkGap, platform::ui::StatusBarStyle::LightContent, "ru", "th", "v1.2.3", "Регион"},
      {"light", light, lightGap, platform::ui::StatusBarStyle::Default, "th", "ru", "v4.5.6", "ภูมิภาค"},
  };
  for (const auto& c : cases) {
    auto& screen = *c.shown.languages;
    // The theme: the screen's own colours, and a base screen's status bar
    // read through the window it is in.
    EXPECT_EQ(screen.tableView()->backgroundColor(), c.gap) << c.name;
    EXPECT_EQ(screen.preferredStatusBarStyle(), c.statusBar) << c.name;
    // The language: its row checked, and the region named in it.
    ASSERT_TRUE(screen.currentSelectedElement()) << c.name;
    EXPECT_EQ(screen.currentSelectedElement()->key(), c.language) << c.name;
    platform::ui::InputDriver driver(c.shown.window);
    EXPECT_TRUE(driver.findByText(singaporeIn(c.language))) << c.name;
    EXPECT_FALSE(driver.findByText(singaporeIn(c.otherLanguage))) << c.name;
    EXPECT_FALSE(driver.findByText(singaporeIn("en"))) << c.name;
    // A phrase of the screen's own, through the short form, in its row's title.
    EXPECT_TRUE(driver.findByText(c.region)) << c.name;
    // The short forms read the same as the long ones, for a screen and a view.
    EXPECT_EQ(kwPhraseOf(&screen, "ky_label_region"), c.region) << c.name;
    EXPECT_EQ(kwPhraseOf(screen.tableView().get(), "ky_label_region"), c.region) << c.name;
    EXPECT_EQ(kwAppThemeOf(screen.tableView().get())->common()->tableGapColor(), c.gap) << c.name;
    // The configuration: the version it was deployed with.
    EXPECT_EQ(c.shown.about->versionLabel().text(), c.version) << c.name;
  }
  dark.hub->themes()->flush();
  light.hub->themes()->flush();
}

}  // namespace
}  // namespace tolvan
