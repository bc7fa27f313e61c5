#pragma once
// Test-only fixture of the UI foundation: the platform fixture plus the
// fixed-metric test font, the 375 × 667 phone at 2×, a theme manager of its
// own (its file in the test's folder) and a phrase table over the shipped
// phrase files with the device language "en-US".

#include <memory>

#include "platform/foundation/Configuration.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Application.h"
#include "platform/ui/FixedMetricTextMeasurer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasurer.h"
#include "ui/language/KWLanguage.h"
#include "ui/language/KWLanguageHelper.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan::testing {

class UITest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // No CDN host: phrase-file checks fail at once instead of leaving loopback.
    previousConfiguration_ = platform::Configuration::current();
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>());
    measurer_ = std::make_unique<platform::ui::ScopedTextMeasurer>(
        std::make_shared<platform::ui::FixedMetricTextMeasurer>());
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone375x667());
    platform::ui::Application::shared().reset();
    themes_ = std::make_shared<KWThemeManager>(tempDir() / "group" / "com.tolvan.shared.theme");
    KWThemeManager::setSharedInstance(themes_);
    KWLanguageHelper::setConsoleSink([](const std::string&) {});
    language_ = KWLanguage::create([] { return std::string("en-US"); });
    KWLanguage::setSharedInstance(language_);
  }

  void TearDown() override {
    KWLanguage::setSharedInstance(nullptr);
    language_.reset();
    KWLanguageHelper::setConsoleSink(nullptr);
    themes_->flush();
    KWThemeManager::setSharedInstance(nullptr);
    themes_.reset();
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone375x667());
    measurer_.reset();
    platform::Configuration::setCurrent(previousConfiguration_);
    PlatformTest::TearDown();
  }

  KWThemeManager& themes() { return *themes_; }
  KWLanguage& language() { return *language_; }

  std::shared_ptr<KWThemeManager> themes_;
  std::shared_ptr<KWLanguage> language_;

 private:
  std::unique_ptr<platform::ui::ScopedTextMeasurer> measurer_;
  std::shared_ptr<const platform::Configuration> previousConfiguration_;
};

}  // namespace tolvan::testing
