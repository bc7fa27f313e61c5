#pragma once
// How a video channel screen is opened (from the script UI's "opts" view
// property) and the colour set of its two themes.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Color.h"
#include "util/KWJSONFields.h"

namespace tolvan {

struct KWZeltOpts {
  int64_t theme = 0;       // 0 or 1, see KWZeltTheme
  double bottomInset = 0;  // points kept free at the bottom
  std::string channelID;   // the video site's channel of the home tab
  std::string gameAlias;   // the game of the schedule and live channels

  // The script's "opts": "theme" (integer), "bottomInset" (number),
  // "channelID" and "gameAlias" (text); a key of another kind refuses them.
  static const KWJSONFields<KWZeltOpts>& scriptFields();
};

class KWZeltTheme {
 public:
  // Styles 0 (dark) and 1 (light); any other leaves every colour and the
  // placeholder empty.
  explicit KWZeltTheme(int64_t style);

  const std::optional<platform::Color>& colorBackground() const { return background_; }
  const std::optional<platform::Color>& colorDivider() const { return divider_; }
  const std::optional<platform::Color>& colorTextMain() const { return textMain_; }
  const std::optional<platform::Color>& colorGray() const { return gray_; }
  const std::optional<platform::Color>& colorRed() const { return red_; }
  // The image asset name of a video's placeholder.
  const std::optional<std::string>& videoPlaceholder() const { return videoPlaceholder_; }

 private:
  std::optional<platform::Color> background_, divider_, textMain_, gray_, red_;
  std::optional<std::string> videoPlaceholder_;
};

}  // namespace tolvan
