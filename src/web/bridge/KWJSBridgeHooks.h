#pragma once
// What the dispatcher asks of the rest of the app besides the UI stack: the
// session, the deep-link manager, the landing block, analytics, the
// platform's URL question and the picture saver. The feature module binds
// them to the hub; an unset hook answers as if the service had nothing
// (no session, nothing handled).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/URL.h"

namespace tolvan {

class KWCache;
class KWJSBridgeViewController;

struct KWJSBridgeHooks {
  // 0 none, 1 signed-in user, 2 guest.
  std::function<int()> sessionType;
  std::function<uint64_t()> currentUserID;
  // A lucky-draw link of the app's scheme, handed to the deep-link manager;
  // false when it names no request.
  std::function<bool(const platform::URL& url)> handleOldNativeURL;
  std::function<void(const platform::URL& url)> handleNativeURL;
  // The deep-link request of a page's parameters, handled; false when they name none.
  std::function<bool(const nlohmann::json& params)> handleDeeplinkParams;
  // Runs once the messenger next launches with a user session (replacing an earlier step).
  std::function<void(std::function<void()> step)> setCustomLandingBlock;
  std::function<void(const std::string& cmd, const std::string& desc)> logCmd;
  std::function<bool(const std::string& url)> canOpenURL;
  // Downloads the picture and saves it to the photo album, with its messages on the host.
  std::function<void(const platform::URL& url, std::weak_ptr<KWJSBridgeViewController> host)>
      downloadAndSaveImage;
  // Fetches a picture of "img_data" (at most 8 MiB): the bytes, or none, once
  // on the main loop. Unset: the shared URL session.
  std::function<void(const std::string& url, std::function<void(std::optional<std::vector<uint8_t>>)> done)>
      fetchPicture;
  // The page store over a cache directory ("jsbridge", "jsbridge_<uid>").
  std::function<std::shared_ptr<KWCache>(const std::string& directory)> cacheWithDirectory;
};

}  // namespace tolvan
