/*
 * Makes the card picture stretchable through its cap insets; a null picture gives null.
 */
#include "luckydraw/views/scriptui/KWRCTLuckyDrawCardStyle.h"

#include <algorithm>

#include "platform/ui/Image.h"

namespace tolvan {

std::shared_ptr<platform::ui::Image> luckyDrawCardImage(const std::shared_ptr<platform::ui::Image>& image) {
  if (!image) return nullptr;
  const auto size = image->size();
  // A 100 × 200 picture gets sides of 49.5 and a top of 170.5, which leaves one point each way to
  // stretch.
  const double side = std::max(0.0, size.width / 2 - 0.5);
  return image->resizableWithCapInsets({std::max(0.0, size.height - 29.5), side, 28.5, side},
                                       platform::ui::ImageResizingMode::Stretch);
}

}  // namespace tolvan
