#pragma once
// Test-only: a hub without managers, its web service, and the devserver's
// content CDN reached as "cdn.devserver.test" over https, with the
// publisher's domains of the deployment configuration.

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "devserver/ContentFiles.h"
#include "devserver/NetTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "webapi/KWWebService.h"
#include "webapi/KWWebServiceSession.h"

namespace tolvan::testing {

// The configuration files are public: no session key goes with them.
struct KWConfigTestSession : KWWebServiceSession {
  std::optional<std::string> sessionKey() const override { return std::nullopt; }
  void clearSessionKey() override {}
  bool imServerUseTest() const override { return false; }
};

class KWConfigTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    previous_ = platform::Configuration::current();
    auto config = std::make_shared<platform::Configuration>(
        nlohmann::json{{"hosts",
                        {{"live",
                          {{"cdn", {{"scheme", "http"}, {"host", "cdn.devserver.test"}}},
                           {"updateService", {{"scheme", "https"}, {"host", "update.devserver.test"}}},
                           {"appStore", {{"scheme", "itms-apps"}, {"host", "apps.tolvan.test"}}}}}}},
                       {"web", {{"publisherDomains", {"tolvan.test"}}}},
                       {"keys", {{"updateServiceAccessToken", devserver::ContentFiles::kUpdateToken}}}});
    platform::Configuration::setCurrent(config);
    platform::net::hostMap().add("cdn.devserver.test", 443, {"127.0.0.1", server().port("https")});
    platform::net::hostMap().add("update.devserver.test", 443, {"127.0.0.1", server().port("https")});
    files_ = devserver::ContentFiles::of(server());
    ASSERT_TRUE(files_);
    hub_ = KWTestHub::create();
    auto service = std::make_shared<KWWebService>(std::make_shared<KWConfigTestSession>());
    KWTestHub::install(*hub_, &KWClientStream::webService, service);
  }

  void TearDown() override {
    hub_.reset();
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }

  std::shared_ptr<devserver::ContentFiles> files_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<const platform::Configuration> previous_;
};

// The same with the UI: the fixed-metric font, a 375 x 667 key window whose
// root is a plain screen, themes and phrases; `settle()` lets transitions end.
class KWConfigUITest : public KWConfigTest {
 protected:
  void SetUp() override {
    KWConfigTest::SetUp();
    ui_.emplace(tempDir());
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    root_ = std::make_shared<platform::ui::ViewController>();
    window_->setRootViewController(root_);
    window_->makeKeyAndVisible();
    settle();
  }
  void TearDown() override {
    root_.reset();
    window_.reset();
    ui_.reset();
    KWConfigTest::TearDown();
  }
  void settle() {
    for (int i = 0; i < 12; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }
  // The screen presented over the root, if any.
  std::shared_ptr<platform::ui::ViewController> presented() const { return root_->presentedViewController(); }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::ViewController> root_;

 private:
  std::optional<UITestEnvironment> ui_;
};

}  // namespace tolvan::testing
