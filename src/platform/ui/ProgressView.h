#pragma once
// A thin bar that fills from the left with the progress, 0 to 1.

#include "platform/ui/View.h"

namespace platform::ui {

class ProgressView : public View {
 public:
  ProgressView();
  std::string className() const override { return "ProgressView"; }

  double progress() const { return progress_; }
  // Clamped to [0, 1]; NaN counts as 0.
  void setProgress(double p, bool animated = false);
  Color progressTintColor() const { return progressTint_.value_or(tintColor()); }
  void setProgressTintColor(const Color& c) {
    progressTint_ = c;
    setNeedsDisplay();
  }
  Color trackTintColor() const { return trackTint_; }
  void setTrackTintColor(const Color& c) {
    trackTint_ = c;
    setNeedsDisplay();
  }

  Size intrinsicContentSize() const override { return {kNoIntrinsicMetric, 2}; }
  void drawContent(DrawContext& ctx) const override;

 private:
  double progress_ = 0;
  std::optional<Color> progressTint_;
  Color trackTint_ = Color::rgb255(229, 229, 234);
};

}  // namespace platform::ui
