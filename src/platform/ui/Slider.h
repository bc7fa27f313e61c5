#pragma once
// A horizontal slider: dragging the thumb (or touching the track) moves the
// value between the minimum and the maximum.

#include "platform/ui/Control.h"

namespace platform::ui {

class Slider : public Control {
 public:
  Slider();
  std::string className() const override { return "Slider"; }

  double value() const { return value_; }
  // Clamped to [minimum, maximum]; sends nothing.
  void setValue(double v, bool animated = false);
  double minimumValue() const { return min_; }
  void setMinimumValue(double v);
  double maximumValue() const { return max_; }
  void setMaximumValue(double v);
  // Sends value-changed while dragging (true) or only at the end (false).
  bool isContinuous() const { return continuous_; }
  void setContinuous(bool c) { continuous_ = c; }

  Color minimumTrackTintColor() const { return minTint_; }
  void setMinimumTrackTintColor(const Color& c) {
    minTint_ = c;
    setNeedsDisplay();
  }
  Color maximumTrackTintColor() const { return maxTint_; }
  void setMaximumTrackTintColor(const Color& c) {
    maxTint_ = c;
    setNeedsDisplay();
  }
  Color thumbTintColor() const { return thumbTint_; }
  void setThumbTintColor(const Color& c) {
    thumbTint_ = c;
    setNeedsDisplay();
  }

  // Where the thumb is drawn for the current value, in this view's coordinates.
  Rect thumbRect() const;
  static constexpr double kThumbSize = 28;

  Size intrinsicContentSize() const override { return {kNoIntrinsicMetric, 31}; }
  bool beginTracking(Point p) override;
  bool continueTracking(Point p) override;
  void endTracking(Point p) override;
  void drawContent(DrawContext& ctx) const override;

 private:
  double valueAt(Point p) const;
  void trackTo(Point p);

  double value_ = 0;
  double min_ = 0;
  double max_ = 1;
  bool continuous_ = true;
  bool changedWhileTracking_ = false;
  Color minTint_ = Color::systemBlue();
  Color maxTint_ = Color::rgb255(229, 229, 234);
  Color thumbTint_ = Color::whiteColor();
};

}  // namespace platform::ui
