#pragma once
// What the lucky draw reads of a game's portal configuration: the portal
// bar's colours and the lucky-draw page's background picture and text
// colour, each possibly absent. The script UI host, once built, reads it
// from the game's configuration file; until then no game has one.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/Color.h"

namespace tolvan {

struct KWGameConfig {
  struct NavBar {
    std::optional<platform::ui::Color> bgColor;
    std::optional<platform::ui::Color> fgColor;
    std::optional<platform::ui::Color> backButtonColor;
  };
  struct LuckyDraw {
    std::optional<std::string> bgImageUrl;
    std::optional<platform::ui::Color> fontColor;
  };
  NavBar navBar;
  LuckyDraw luckydraw;
};

struct KWGameConfigAndID {
  KWGameConfig config;
  uint32_t gameID = 0;
};

}  // namespace tolvan
