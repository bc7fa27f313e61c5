#pragma once
// The small close button of the channel card, 20 × 20 points, which draws
// itself: a 16-point dark tab in its top-right corner, the lower-left corner
// rounded by 8 points, with a white 6-point cross in the middle of the tab.
// The 4 points left and below the tab widen the touch area.

#include "platform/ui/Button.h"
#include "platform/ui/Path.h"

namespace tolvan {

class ChannelOverlayCloseButton : public platform::ui::Button {
 public:
  static constexpr double kSize = 20;
  static constexpr double kTabSize = 16;
  static constexpr double kTabCornerRadius = 8;
  static constexpr double kCrossSize = 6;

  ChannelOverlayCloseButton() : Button(platform::ui::ButtonType::Custom) {}
  std::string className() const override { return "ChannelOverlayCloseButton"; }

  // The tab's outline in a rectangle of that size.
  static platform::ui::Path tabPath(platform::ui::Size size);
  void drawContent(platform::ui::DrawContext& ctx) const override;
};

}  // namespace tolvan
