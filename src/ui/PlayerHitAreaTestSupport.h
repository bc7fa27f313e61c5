#pragma once

// For player overlays' tests: a corner button drawn smaller than a fingertip
// still takes touches over 44 points around its middle, as a control, never
// as a tap on the picture (which shows or hides the controls).

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/ui/View.h"

namespace tolvan::testing {

// `overlay` is laid out in `size`; each of `buttons` sits in one of its
// corners. Towards the overlay's middle, 21 points from a button's centre
// reach it, 24 do not. Where the buttons are drawn smaller than that, the
// point reached lies outside what is drawn, so the area is the button's own.
enum class CornerButtonsDrawn { smallerThanTheirArea, anySize };
template <class Overlay>
void expectCornerButtonsTakeTouchesOverFortyFourPoints(
    Overlay& overlay, platform::ui::Size size, std::initializer_list<platform::ui::View*> buttons,
    CornerButtonsDrawn drawnSize = CornerButtonsDrawn::anySize) {
  for (platform::ui::View* button : buttons) {
    const auto drawn = button->frame();
    const double dx = drawn.midX() < size.width / 2 ? 1 : -1, dy = drawn.midY() < size.height / 2 ? 1 : -1;
    const platform::ui::Point near{drawn.midX() + dx * 21, drawn.midY() + dy * 21};
    const platform::ui::Point beyond{drawn.midX() + dx * 24, drawn.midY()};
    if (drawnSize == CornerButtonsDrawn::smallerThanTheirArea)
      EXPECT_FALSE(drawn.contains(near)) << button->accessibilityIdentifier();
    EXPECT_EQ(overlay.hitTest(near), button) << button->accessibilityIdentifier();
    EXPECT_FALSE(overlay.isNonActivePoint(near)) << button->accessibilityIdentifier();
    EXPECT_NE(overlay.hitTest(beyond), button) << button->accessibilityIdentifier();
  }
}

}  // namespace tolvan::testing
