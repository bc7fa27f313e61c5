#pragma once
// The real web engine against the devserver, as the in-app pages reach it: an
// X server for the engine's offscreen windows, the shipped resources, the
// web configuration of the publisher's domains, and the devserver's https
// listener under www.tolvan.test with its certificate authority trusted.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HostMap.h"
#include "platform/net/TrustSettings.h"
#include "platform/testing/XvfbDisplay.h"
#include "platform/webview/WebKitEngine.h"

namespace bench {

class WebEngineRig {
 public:
  // False when no engine can run here (no X server).
  bool start() {
    platform::RunLoop::main().bindToCurrentThread();
    if (platform::testing::XvfbDisplay::start().empty() ||
        !platform::webview::WebKitEngineFactory::isAvailable())
      return false;
    platform::setResourcesDirectory(std::string(TOLVAN_BENCH_SOURCE_DIR) + "/resources");
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(nlohmann::json{
        {"web", {{"publisherDomains", {"tolvan.test"}}}}, {"login", {{"webCookieDomain", ".tolvan.test"}}}}));
    server_ = std::make_unique<devserver::DevServer>();
    server_->start();
    platform::net::TrustSettings::setCAFile(server_->caFile());
    platform::net::hostMap().add("www.tolvan.test", 443, {"127.0.0.1", server_->port("https")});
    return true;
  }
  ~WebEngineRig() {
    if (!server_) return;
    platform::RunLoop::main().runUntilIdle();
    platform::net::hostMap().clear();
    platform::net::TrustSettings::setCAFile(std::nullopt);
  }
  devserver::DevServer& server() { return *server_; }
  static bool runUntil(const std::function<bool()>& condition) {
    return platform::RunLoop::main().runUntil(condition, std::chrono::seconds(60));
  }

 private:
  std::unique_ptr<devserver::DevServer> server_;
};

}  // namespace bench
