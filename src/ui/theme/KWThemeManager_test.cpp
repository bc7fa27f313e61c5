// The theme state: the stored type, switches, registration and the export.
#include "ui/theme/KWThemeManager.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeNavigationBar.h"
#include "ui/theme/KWThemeValues.h"

namespace tolvan {
namespace {

class KWThemeManagerTest : public testing::UITest {};

class Counter : public KWThemeable {
 public:
  explicit Counter(std::vector<std::string>* log = nullptr, std::string name = {})
      : log_(log), name_(std::move(name)) {}
  void configureTheme() override {
    ++count;
    if (log_) log_->push_back(name_);
  }
  int count = 0;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

TEST_F(KWThemeManagerTest, FirstLaunchIsLightAndWritesNoFile) {
  EXPECT_EQ(themes().currentThemeType(), KWThemeTypeLight);
  EXPECT_EQ(themes().app()->themeType(), KWThemeTypeLight);
  themes().flush();
  EXPECT_FALSE(std::filesystem::exists(themes().themePath()));
  EXPECT_EQ(themes().currentThemeBoxed(), KWThemeTypeLight);
}

TEST_F(KWThemeManagerTest, SwitchSurvivesARelaunch) {
  themes().setCurrentThemeType(KWThemeTypeDark);
  themes().flush();
  ASSERT_TRUE(std::filesystem::exists(themes().themePath()));
  KWThemeManager relaunched(themes().themePath());
  EXPECT_EQ(relaunched.currentThemeType(), KWThemeTypeDark);
  EXPECT_EQ(relaunched.app()->common()->bgColor(), hexColor(0x1b1c1e));
}

TEST_F(KWThemeManagerTest, DamagedThemeFileReadsAsLightAndIsReplacedByTheNextSwitch) {
  std::filesystem::create_directories(themes().themePath().parent_path());
  { std::ofstream(themes().themePath()) << "not an archive"; }
  KWThemeManager manager(themes().themePath());
  EXPECT_EQ(manager.currentThemeType(), KWThemeTypeLight);
  manager.setCurrentThemeType(KWThemeTypeDark);
  manager.flush();
  EXPECT_EQ(KWThemeManager(themes().themePath()).currentThemeType(), KWThemeTypeDark);
}

TEST_F(KWThemeManagerTest, SettingTheSameTypeStillSwitchesAndRewritesTheFile) {
  int updates = 0;
  auto d = themes().didUpdateTheme().subscribeNext([&](const rx::Unit&) { ++updates; });
  themes().setCurrentThemeType(KWThemeTypeLight);
  themes().flush();
  EXPECT_EQ(updates, 1);
  ASSERT_TRUE(std::filesystem::exists(themes().themePath()));
  std::filesystem::remove(themes().themePath());
  themes().setCurrentThemeType(KWThemeTypeLight);
  themes().flush();
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(std::filesystem::exists(themes().themePath()));
  d.dispose();
}

TEST_F(KWThemeManagerTest, RegisteredObjectsAreThemedInOrderOncePerSwitchWhileTheyLive) {
  std::vector<std::string> log;
  auto first = std::make_shared<Counter>(&log, "first");
  auto second = std::make_shared<Counter>(&log, "second");
  registerThemeable(first);
  registerThemeable(second);
  EXPECT_EQ(first->count, 0) << "registration does not configure";
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));

  registerThemeable(first);  // twice: configured twice per switch
  second.reset();
  themes().setCurrentThemeType(KWThemeTypeLight);
  EXPECT_EQ(first->count, 3);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(KWThemeManagerTest, AppThemeIsRebuiltOnlyBySwitches) {
  auto light = themes().app();
  EXPECT_EQ(themes().app(), light);
  themes().setCurrentThemeType(KWThemeTypeDark);
  auto dark = themes().app();
  EXPECT_NE(dark, light);
  EXPECT_EQ(dark->themeType(), KWThemeTypeDark);
  EXPECT_EQ(dark->navBar()->backgroundColor(), hexColor(0x1b1c1e));
}

class AreaTheme : public KWThemeModule {
 public:
  explicit AreaTheme(KWThemeType type) : KWThemeModule(type) {}
  const char* moduleName() const override { return "area"; }
  nlohmann::json kw_themeJSON() const override { return {{"type", std::to_string(themeType())}}; }
};

TEST_F(KWThemeManagerTest, ARegisteredAreaJoinsEveryLaterAppThemeOnce) {
  EXPECT_FALSE(themes().app()->JSON().contains("area"));
  EXPECT_TRUE(themes().addModule(std::make_shared<KWThemeModuleMakerOf<AreaTheme>>()));
  // A second hub's feature registers the same class again: refused.
  EXPECT_FALSE(themes().addModule(std::make_shared<KWThemeModuleMakerOf<AreaTheme>>()));
  EXPECT_FALSE(themes().addModule(nullptr));
  EXPECT_EQ(themes().app()->JSON()["area"]["type"], "1");
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(themes().app()->JSON()["area"]["type"], "0");
  EXPECT_EQ(themes().app()->module<AreaTheme>()->themeType(), KWThemeTypeDark);
}

TEST_F(KWThemeManagerTest, ThemeNames) {
  EXPECT_EQ(KWStringFromThemeType(1), "light");
  EXPECT_EQ(KWStringFromThemeType(0), "dark");
  EXPECT_EQ(KWStringFromThemeType(7), "dark");
}

}  // namespace
}  // namespace tolvan
