#pragma once
// Placing a button's image against its title through the button's edge
// insets: above it with a padding, or beside, above or below with a spacing.

#include <cstdint>

#include "platform/ui/Forward.h"

namespace tolvan {

enum KWImagePosition : int64_t {
  KWImagePositionLeft = 0,
  KWImagePositionRight = 1,
  KWImagePositionTop = 2,
  KWImagePositionBottom = 3,
};

// Image above the title, both centred, from the current frames of the image
// view and the title label.
void centerWithPadding(platform::ui::Button& button, int64_t padding);
// From the image's size and the title's unlimited fitting size; positions
// outside 0–3 change nothing.
void setImagePosition(platform::ui::Button& button, int64_t position, double spacing);

}  // namespace tolvan
