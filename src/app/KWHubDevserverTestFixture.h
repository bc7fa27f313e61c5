#pragma once
// Test fixture: a whole hub against the in-process devserver. The app's
// configuration points at the devserver's ports (with no phrase host, so the
// user session's phrase check fails at once instead of leaving loopback),
// reachability is manual, and stored-file errors are not reported; TearDown
// puts all of it back.

#include <memory>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/SignupService.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/NetTestFixture.h"
#include "platform/net/Reachability.h"

namespace tolvan::testing {

class KWHubDevserverTest : public platform::net::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    platform::setStoredFileErrorHandler([](const platform::Error&) {});
    previous_ = platform::Configuration::current();
    auto config = std::make_shared<platform::Configuration>(*previous_);
    config->merge(previous_->devserverOverlay(server().portsJson()));
    nlohmann::json doc = config->document();
    for (auto& [env, services] : doc["hosts"].items()) services.erase("cdn");
    // The sign-up service's key, as `make run` configures it.
    if (auto signup = devserver::SignupService::of(server()))
      doc["messenger"]["signUpKeyModulus"] = signup->keyModulusHex();
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    KWLiveConfigObj::resetSharedInstance();
    platform::net::Reachability::setShared(std::make_shared<platform::net::ManualReachability>());
  }
  // Subclasses drop their hub first.
  void TearDown() override {
    runUntilIdle();
    platform::net::Reachability::setShared(nullptr);
    KWLiveConfigObj::resetSharedInstance();
    platform::Configuration::setCurrent(previous_);
    platform::setStoredFileErrorHandler(nullptr);
    NetTest::TearDown();
  }
  devserver::Messenger& messenger() { return server().messenger(); }

 private:
  std::shared_ptr<const platform::Configuration> previous_;
};

}  // namespace tolvan::testing
