#pragma once
// The two banner files of the content CDN, one pair per region: the splash
// file (full-screen banners over the portal home when the app comes to the
// front) and the pop-up file (cards over the portal of particular games).
// Mapping is all or nothing: one item that does not convert rejects the
// whole file, so a half-read file never replaces a good stored copy.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Error.h"
#include "platform/foundation/Result.h"

namespace tolvan {

// What both kinds of banner share. Times are seconds since 1970 (UTC).
struct KWBannerItemBase {
  std::string bannerURL;  // the image; also the banner's identity
  int32_t cooldown = 0;   // seconds between two showings
  int32_t duration = 0;   // seconds on screen; 0 or less means 3
  std::optional<double> startTime;
  std::optional<double> endTime;
  std::string redirectURL;  // web page opened on tap
  std::vector<std::string> platforms;

  // Meant for this client: "ios" (exactly) among the platforms. The files
  // name the phone platforms; this build plays the one the files call "ios".
  bool iOSEnabled() const;
  // Strictly inside the showing window; a missing bound does not limit.
  bool isInWindow(double now) const;
};

struct KWFullBannerItem : KWBannerItemBase {
  std::string title;
  std::string subtitle;
  std::string deeplinkURL;  // takes precedence over redirectURL on tap
};

struct KWFullBannerConfig {
  bool enabled = false;
  std::vector<KWFullBannerItem> banners;

  static platform::Result<KWFullBannerConfig> fromJSON(const nlohmann::json& json);
};

struct KWPopupBannerItem : KWBannerItemBase {
  // As the file gives them (numbers or numeric texts), read as 32-bit
  // integers when asked.
  std::vector<std::string> gameIDs;
  bool containsGameID(uint32_t gameID) const;
};

struct KWPopupBannerConfig {
  std::vector<KWPopupBannerItem> itemArr;

  static platform::Result<KWPopupBannerConfig> fromJSON(const nlohmann::json& json);
};

}  // namespace tolvan
