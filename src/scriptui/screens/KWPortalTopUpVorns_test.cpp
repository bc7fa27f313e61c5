// The portal's "Top up Vorns" (resources/scriptui/payment.js): on the home
// page of a game's portal when the page bridge's module is there, and its tap
// asks the bridge for the native view "payment"; without the module it is
// not shown.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Resources.h"
#include "platform/script/ScriptNativeModule.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "scriptui/KWRCTLocaleManager.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using nlohmann::json;

// The page bridge's module as the script sees it: it keeps what it is sent.
class KWPortalTopUpTestBridgeModule : public platform::script::ScriptNativeModule {
 public:
  explicit KWPortalTopUpTestBridgeModule(std::vector<json>* sent) : sent_(sent) {}
  std::string moduleName() const override { return "JSBridgeManager"; }
  std::vector<std::string> methodNames() const override { return {"sendParams"}; }
  void invoke(const std::string&, const json& args, const platform::script::ScriptReply& reply) override {
    sent_->push_back(args.is_array() && !args.empty() ? args[0] : json());
    reply.resolve(json{{"status", "success"}});
  }

 private:
  std::vector<json>* sent_;
};

class KWPortalTopUpVornsTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone375x667());
    KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(tempDir() / "theme"));
    savedResources_ = platform::resourcesDirectory();
    std::filesystem::create_directories(tempDir() / "res");
    platform::setResourcesDirectory(tempDir() / "res");
    std::ofstream(tempDir() / "res" / "portal.7.json")
        << json{{"title", "Puzzle Night"}, {"tabs", {{{"name", "Home"}, {"type", "Home"}}}}}.dump();
    hub_ = KWTestHub::create();
  }
  void TearDown() override {
    window_.reset();
    screen_.reset();
    react_.reset();
    hub_.reset();
    platform::setResourcesDirectory(savedResources_);
    KWThemeManager::setSharedInstance(nullptr);
    PlatformTest::TearDown();
  }
  void showPortal(bool withBridgeModule) {
    KWReactManager::Hooks hooks;
    hooks.detailBundleConfigURL = [this](uint32_t) -> std::optional<platform::URL> {
      return platform::URL::make("file", "", std::nullopt, (tempDir() / "res" / "portal.7.json").string());
    };
    hooks.bridgeModules = [this, withBridgeModule] {
      platform::script::ScriptBridgeModules modules;
      modules.modules.push_back([](const std::weak_ptr<platform::script::ScriptBridge>&) {
        return std::make_shared<KWRCTLocaleManager>();
      });
      if (withBridgeModule)
        modules.modules.push_back([this](const std::weak_ptr<platform::script::ScriptBridge>&) {
          return std::make_shared<KWPortalTopUpTestBridgeModule>(&sent_);
        });
      return modules;
    };
    react_ = KWManager::make<KWReactManager>(*hub_, std::move(hooks));
    KWReactGameDetailServices services;
    services.react = react_;
    screen_ = KWViewController::make<KWReactGameDetailViewController>(7, services);
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Screen::main().bounds());
    window_->setRootViewController(screen_);
    window_->makeKeyAndVisible();
    ASSERT_TRUE(runUntil([&] {
      window_->layoutIfNeeded();
      return screen_->isPortalDrawn();
    }));
  }

  std::filesystem::path savedResources_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWReactManager> react_;
  std::shared_ptr<KWReactGameDetailViewController> screen_;
  std::shared_ptr<platform::ui::Window> window_;
  std::vector<json> sent_;
};

TEST_F(KWPortalTopUpVornsTest, TheHomePagesItemAsksThePageBridgeForThePaymentView) {
  showPortal(true);
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(runUntil([&] { return driver.findByAccessibilityId("portal.home.topupVorns") != nullptr; }));
  ASSERT_TRUE(driver.tapAccessibilityId("portal.home.topupVorns"));
  ASSERT_TRUE(runUntil([&] { return !sent_.empty(); }));
  EXPECT_EQ(sent_, (std::vector<json>{{{"type", "launch_native"}, {"zub_url", "tolvan://payment"}}}));
}

TEST_F(KWPortalTopUpVornsTest, WithoutThePageBridgesModuleThereIsNoItem) {
  showPortal(false);
  platform::ui::InputDriver driver(window_);
  EXPECT_TRUE(driver.findByAccessibilityId("portal.page.home"));
  EXPECT_FALSE(driver.findByAccessibilityId("portal.home.topupVorns"));
}

}  // namespace
}  // namespace tolvan
