#pragma once
// The lucky draw's look in a game's portal: the "luckydraw" section of the
// game's portal configuration (games/KWGameConfig), which the draw reads
// itself: the background picture's address ("bgImageUrl", a URL kept as its
// text) and the text colour ("fontColor"). A section whose picture is no URL
// gives no look at all (the draw keeps its own); a colour that is no colour
// is absent.

#include <optional>
#include <string>

#include "platform/foundation/Color.h"

namespace tolvan {

struct KWGameConfig;

struct KWLuckyDrawPortalLook {
  static constexpr const char* kSection = "luckydraw";

  std::optional<std::string> bgImageUrl;
  std::optional<platform::Color> fontColor;

  static KWLuckyDrawPortalLook of(const KWGameConfig& config);
};

}  // namespace tolvan
