// Arbitrary banner files from the CDN: each must map to a config or a
// mapping error, and the mapped items must answer their questions, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "deeplink/KWBannerConfig.h"
#include "deeplink/KWFullBannerManager.h"
#include "platform/foundation/BoundedJSON.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Banner files are read with the nesting cap of every reader of outside JSON.
  auto bounded = platform::parseBoundedJSON(text);
  if (!bounded) return 0;
  const nlohmann::json& parsed = *bounded;
  if (auto splash = tolvan::KWFullBannerConfig::fromJSON(parsed)) {
    for (const auto& item : splash.value().banners) {
      (void)item.iOSEnabled();
      (void)item.isInWindow(1.7e9);
      (void)tolvan::KWFullBannerManager::tapTarget(item.deeplinkURL, item.redirectURL);
    }
  }
  if (auto popup = tolvan::KWPopupBannerConfig::fromJSON(parsed)) {
    for (const auto& item : popup.value().itemArr) {
      (void)item.containsGameID(7);
      (void)item.containsGameID(0xFFFFFFFFu);
    }
  }
  return 0;
}
