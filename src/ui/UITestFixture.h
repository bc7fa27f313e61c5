#pragma once
// Test-only fixture of the UI foundation: the platform fixture plus the
// fixed-metric test font, the 375 × 667 phone at 2×, a theme manager of its
// own (its file in the test's folder) and a phrase table over the shipped
// phrase files with the device language "en-US".

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Configuration.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/FixedMetricTextMeasurer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Window.h"
#include "ui/language/KWLanguage.h"
#include "ui/language/KWLanguageHelper.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan::testing {

// The UI's shared state for one test, put back when it goes: the fixed-metric
// test font, the 375 × 667 phone, a fresh application, a theme manager whose
// file is under `folder`, and the shipped phrases with the device language
// "en-US".
class UITestEnvironment {
 public:
  explicit UITestEnvironment(const std::filesystem::path& folder)
      : measurer_(std::make_shared<platform::ui::FixedMetricTextMeasurer>()) {
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone375x667());
    platform::ui::Application::shared().reset();
    platform::ui::Device::current().reset();
    themes = std::make_shared<KWThemeManager>(folder / "group" / "com.tolvan.shared.theme");
    KWThemeManager::setSharedInstance(themes);
    KWLanguageHelper::setConsoleSink([](const std::string&) {});
    language = KWLanguage::create([] { return std::string("en-US"); });
    KWLanguage::setSharedInstance(language);
  }
  ~UITestEnvironment() {
    KWLanguage::setSharedInstance(nullptr);
    language.reset();
    KWLanguageHelper::setConsoleSink(nullptr);
    themes->flush();
    KWThemeManager::setSharedInstance(nullptr);
    themes.reset();
    platform::ui::Device::current().reset();
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone375x667());
  }
  UITestEnvironment(const UITestEnvironment&) = delete;
  UITestEnvironment& operator=(const UITestEnvironment&) = delete;

  std::shared_ptr<KWThemeManager> themes;
  std::shared_ptr<KWLanguage> language;

 private:
  platform::ui::ScopedTextMeasurer measurer_;
};

class UITest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // No CDN host: phrase-file checks fail at once instead of leaving loopback.
    previousConfiguration_ = platform::Configuration::current();
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>());
    ui_.emplace(tempDir());
  }

  void TearDown() override {
    ui_.reset();
    platform::Configuration::setCurrent(previousConfiguration_);
    PlatformTest::TearDown();
  }

  KWThemeManager& themes() { return *ui_->themes; }
  KWLanguage& language() { return *ui_->language; }

 private:
  std::optional<UITestEnvironment> ui_;
  std::shared_ptr<const platform::Configuration> previousConfiguration_;
};

// A UI test with a 375 × 667 key window (`window`) in which animations end
// at once. TearDown lets the window go and runs what that leaves queued.
class UIWindowTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    platform::ui::Animation::setFinishImmediately(true);
    window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    window.reset();
    runUntilIdle();
    platform::ui::Animation::setFinishImmediately(false);
    UITest::TearDown();
  }

  std::shared_ptr<platform::ui::Window> window;
};

}  // namespace tolvan::testing
