#pragma once
// Lengths of the designers' layouts (375 points wide; older ones 320 wide,
// 568 or 667 high) turned into lengths for this screen, rounded down to half
// points (or device pixels for the 667 design height), and the screen's size
// class. The sides are the main screen's, the smaller one as the width, so
// the values do not depend on orientation.

#include "platform/ui/Geometry.h"

namespace tolvan {

class KWScale {
 public:
  static double scaleCGFloatWidth375(double length);
  static platform::ui::Size scaleCGSize375(platform::ui::Size size);
  static double scaleCGFloatWidth(double length);
  static platform::ui::Size scaleCGSize(platform::ui::Size size);
  static double scaleCGFloatHeight(double length);
  static double scaledHeightForDesign667(double length);
  static bool isWideScreen();
  // 2 wider than 320 points; else 1 at least 568 high; else 0.
  static int screenType();
  static double screenWidth();
  static double screenHeight();
};

}  // namespace tolvan
