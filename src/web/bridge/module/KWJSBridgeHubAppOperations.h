#pragma once
// The bridge dispatcher's operations on the app (web/bridge's
// KWJSBridgeAppOperations) over a hub held weakly: its session type and
// user, its deep-link manager (the native view "payment" opens the
// payments' redeem route), its landing manager's step, its analytics, the
// application's URL question and the shared picture saver. Once the hub is
// gone: no session, no user, nothing handled, nothing logged.

#include <memory>

#include "web/bridge/KWJSBridgeAppOperations.h"

namespace tolvan {

class KWClientStream;

class KWJSBridgeHubAppOperations : public KWJSBridgeAppOperations {
 public:
  explicit KWJSBridgeHubAppOperations(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  int sessionType() override;
  uint64_t currentUserID() override;
  bool handleOldNativeURL(const platform::URL& url) override;
  void handleNativeURL(const platform::URL& url) override;
  bool handleDeeplinkParams(const nlohmann::json& params) override;
  void setCustomLandingBlock(std::function<void()> step) override;
  void logCmd(const std::string& cmd, const std::string& desc) override;
  bool canOpenURL(const std::string& url) override;
  void downloadAndSaveImage(const platform::URL& url, std::weak_ptr<KWJSBridgeViewController> host) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
