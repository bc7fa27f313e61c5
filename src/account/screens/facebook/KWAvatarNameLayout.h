#pragma once
// The layout the two avatar-with-name views share: a square picture of
// `side` centred at the top, the name `padding` below it, centred.

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace tolvan {

struct KWAvatarNameLayout {
  double side = 80;
  double padding = 16;

  // The name's height at `width`, without a height limit.
  static double nameHeight(const platform::ui::Label& name, double width) {
    return name.sizeThatFits({width, 100000}).height;
  }
  // As wide as the picture, as high as picture, padding and the name at that width.
  platform::ui::Size fittingSize(const platform::ui::Label& name) const {
    return {side, side + padding + nameHeight(name, side)};
  }
  // `nameFullWidth`: the label spans the view (its text centred), else it
  // takes the width its text needs, centred by its frame.
  void apply(const platform::ui::Rect& bounds, platform::ui::View& picture, platform::ui::Label& name,
             bool nameFullWidth) const {
    const double w = bounds.width();
    picture.setFrame({(w - side) / 2, 0, side, side});
    const double top = side + padding;
    if (nameFullWidth) {
      name.setFrame({0, top, w, nameHeight(name, w)});
      return;
    }
    const auto fit = name.sizeThatFits({w, 100000});
    const double width = std::min(fit.width, w);
    name.setFrame({(w - width) / 2, top, width, fit.height});
  }
};

}  // namespace tolvan
