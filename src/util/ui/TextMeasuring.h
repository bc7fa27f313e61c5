#pragma once
// Sizes of plain text in a font for layout, and cutting text to a width with
// an ellipsis, measured by the current text measurer.

#include <string>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ParagraphStyle.h"

namespace tolvan {

// The bounding size of the text wrapped within `maxSize.width`, each side
// rounded up to a whole point and then limited to `maxSize`.
platform::ui::Size rectSizeWithFont(std::string_view text, const platform::ui::Font& font,
                                    platform::ui::Size maxSize,
                                    platform::ui::LineBreakMode mode = platform::ui::LineBreakMode::WordWrap);
// The single-line size, not rounded.
platform::ui::Size rectSizeWithFont(std::string_view text, const platform::ui::Font& font);

// The text when it fits `width` on one line; otherwise shortened by whole
// characters (an emoji goes whole) and ended with "…". A width narrower
// than the ellipsis alone gives the ellipsis alone.
std::string stringByTruncatingToWidth(std::string_view text, double width, const platform::ui::Font& font);

}  // namespace tolvan
