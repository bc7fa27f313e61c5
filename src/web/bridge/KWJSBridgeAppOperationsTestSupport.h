#pragma once
// Test-only: the bridge dispatcher's operations on the app in the web
// tests. The session and user are `sessionType` and `userID`; the deep-link
// and analytics calls, the native links and the picture saves are written
// down in `handled` ("old:URL", "native:URL", "params:JSON", "log:CMD:DESC",
// "save:URL"), an old native link being handled when its host is
// `oldNativeHost`; the landing step is kept in `landingStep`; "fb://" opens
// when `facebookInstalled`.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "web/bridge/KWJSBridgeAppOperations.h"

namespace tolvan::testing {

class KWJSBridgeTestAppOperations : public KWJSBridgeAppOperations {
 public:
  int sessionType() override { return session; }
  uint64_t currentUserID() override { return userID; }
  bool handleOldNativeURL(const platform::URL& url) override {
    handled.push_back("old:" + url.absoluteString());
    return !oldNativeHost.empty() && url.host() == oldNativeHost;
  }
  void handleNativeURL(const platform::URL& url) override {
    handled.push_back("native:" + url.absoluteString());
  }
  bool handleDeeplinkParams(const nlohmann::json& params) override {
    handled.push_back("params:" + params.dump());
    return true;
  }
  void setCustomLandingBlock(std::function<void()> step) override { landingStep = std::move(step); }
  void logCmd(const std::string& cmd, const std::string& desc) override {
    handled.push_back("log:" + cmd + ":" + desc);
  }
  bool canOpenURL(const std::string& url) override { return url == "fb://" && facebookInstalled; }
  void downloadAndSaveImage(const platform::URL& url, std::weak_ptr<KWJSBridgeViewController>) override {
    handled.push_back("save:" + url.absoluteString());
  }

  int session = 0;
  uint64_t userID = 0;
  std::string oldNativeHost = "luckydraw";
  bool facebookInstalled = false;
  std::vector<std::string> handled;
  std::function<void()> landingStep;
};

}  // namespace tolvan::testing
