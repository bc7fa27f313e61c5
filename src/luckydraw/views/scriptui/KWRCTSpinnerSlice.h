#pragma once
// One slice of the script-UI wheel: its icon's URL (may be absent), its
// colour and the name the tooltip shows.

#include <optional>
#include <string>

#include "platform/ui/Color.h"

namespace tolvan {

struct KWRCTSpinnerSlice {
  std::optional<std::string> iconURL;
  platform::ui::Color sliceColor;
  std::string name;
};

}  // namespace tolvan
