#pragma once
// What the dispatcher asks of the rest of the app besides the UI stack and
// the flows: the session, the deep-link manager, the landing step,
// analytics, the platform's URL question and the picture saver. The feature
// module implements it over the hub, held weakly (web/bridge/module): once
// the hub is gone it answers as a hub without a session (no user, nothing
// handled). The dispatcher is made with it; a debug build stops without.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/URL.h"

namespace tolvan {

class KWJSBridgeViewController;

class KWJSBridgeAppOperations {
 public:
  virtual ~KWJSBridgeAppOperations() = default;
  // 0 none, 1 signed-in user, 2 guest.
  virtual int sessionType() = 0;
  virtual uint64_t currentUserID() = 0;
  // A lucky-draw link of the app's scheme, handed to the deep-link manager;
  // false when it names no request.
  virtual bool handleOldNativeURL(const platform::URL& url) = 0;
  virtual void handleNativeURL(const platform::URL& url) = 0;
  // The deep-link request of a page's parameters, handled; false when they name none.
  virtual bool handleDeeplinkParams(const nlohmann::json& params) = 0;
  // Runs once the messenger next launches with a user session (replacing an earlier step).
  virtual void setCustomLandingBlock(std::function<void()> step) = 0;
  virtual void logCmd(const std::string& cmd, const std::string& desc) = 0;
  virtual bool canOpenURL(const std::string& url) = 0;
  // Downloads the picture and saves it to the photo album, with its messages on the host.
  virtual void downloadAndSaveImage(const platform::URL& url,
                                    std::weak_ptr<KWJSBridgeViewController> host) = 0;
};

}  // namespace tolvan
