/*
 * Multiplies a design length by the ratio of this screen's side to the design's side, then floors
 * it on a half-point or pixel grid. The screen is read on every call and nothing is cached, so a
 * change of metrics takes effect at once.
 */
#include "ui/views/KWScale.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Screen.h"

namespace tolvan {

// The factors follow the main screen's metrics as they stand: the app's
// screen never changes while it runs, and tests switch between phones.
double KWScale::screenWidth() {
  const auto b = platform::ui::Screen::main().bounds();
  return std::min(b.width(), b.height());
}

double KWScale::screenHeight() {
  const auto b = platform::ui::Screen::main().bounds();
  return std::max(b.width(), b.height());
}

double KWScale::scaleCGFloatWidth375(double length) {
  // Doubling before the floor and halving after gives half-point steps: 10 on a 414-wide screen is
  // 11.04, doubled 22.08, floored 22, so 11.
  return std::floor(screenWidth() / 375 * length * 2) / 2;
}

platform::ui::Size KWScale::scaleCGSize375(platform::ui::Size size) {
  // The height uses the width factor too, which keeps the proportions apart from rounding.
  return {scaleCGFloatWidth375(size.width), scaleCGFloatWidth375(size.height)};
}

double KWScale::scaleCGFloatWidth(double length) {
  return std::floor(screenWidth() / 320 * length * 2) / 2;
}

platform::ui::Size KWScale::scaleCGSize(platform::ui::Size size) {
  return {scaleCGFloatWidth(size.width), scaleCGFloatWidth(size.height)};
}

double KWScale::scaleCGFloatHeight(double length) {
  return std::floor(screenHeight() / 568 * length * 2) / 2;
}

double KWScale::scaledHeightForDesign667(double length) {
  const double scale = platform::ui::Screen::main().scale();
  return std::floor(screenHeight() / 667 * length * scale) / scale;
}

bool KWScale::isWideScreen() {
  return screenHeight() >= 568;
}

int KWScale::screenType() {
  if (screenWidth() > 320) return 2;
  return screenHeight() >= 568 ? 1 : 0;
}

}  // namespace tolvan
