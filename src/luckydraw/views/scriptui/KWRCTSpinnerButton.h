#pragma once
// The script-UI wheel's spin button: a disc with an arrow on top (its
// pictures "luckyspin_nav_btn_<language>", English for other languages). A
// point is inside it only within the disc: radius half its width, centred
// centerYOffset / 2 below the centre of its bounds.

#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace tolvan {

class KWRCTSpinnerButton : public platform::ui::Button {
 public:
  static constexpr double centerYOffset() { return 27; }

  explicit KWRCTSpinnerButton(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWRCTSpinnerButton"; }

  bool pointInside(platform::ui::Point p) const override;
};

}  // namespace tolvan
