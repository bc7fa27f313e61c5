#pragma once
// The device screen: size in points, scale, the safe-area insets of its
// rounded corners and notch, and the status bar's height. Tests pick one of
// the fixed phone sizes; the default is the 375 × 667 phone.

#include "platform/ui/Geometry.h"

namespace platform::ui {

struct ScreenMetrics {
  Size size;
  double scale = 2;
  EdgeInsets safeAreaInsets;
  double statusBarHeight = 20;

  static ScreenMetrics phone320x568() { return {{320, 568}, 2, {20, 0, 0, 0}, 20}; }
  static ScreenMetrics phone375x667() { return {{375, 667}, 2, {20, 0, 0, 0}, 20}; }
  static ScreenMetrics phone414x896() { return {{414, 896}, 2, {44, 0, 34, 0}, 44}; }
};

class Screen {
 public:
  static Screen& main();

  Rect bounds() const { return {{0, 0}, metrics_.size}; }
  double scale() const { return metrics_.scale; }
  EdgeInsets safeAreaInsets() const { return metrics_.safeAreaInsets; }
  double statusBarHeight() const { return metrics_.statusBarHeight; }
  const ScreenMetrics& metrics() const { return metrics_; }
  // Windows made afterwards take the new bounds; existing ones keep theirs.
  void setMetrics(const ScreenMetrics& m) { metrics_ = m; }

 private:
  ScreenMetrics metrics_ = ScreenMetrics::phone375x667();
};

}  // namespace platform::ui
