#pragma once
// The heads-up box laid over a view: a centred box (the bezel) holding an
// indicator (spinner, progress ring or any custom view) above a main and a
// details label. It covers the whole view it is added to and takes its
// touches while shown. A hide, animated or not, immediately or after a delay,
// ends it exactly once: the completion runs once, and a HUD marked
// removeFromSuperViewOnHide leaves its view. A HUD that goes away unhidden
// (its view was dropped) still runs its completion, through the main loop.

#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Label;

class ProgressHUD : public View {
 public:
  enum class Mode { Indeterminate, Determinate, CustomView };
  enum class BezelStyle { SolidColor, Blur };
  static constexpr double kAnimationDuration = 0.3;
  static constexpr double kMargin = 20;
  static constexpr double kPadding = 4;

  ProgressHUD();
  ~ProgressHUD() override;
  std::string className() const override { return "ProgressHUD"; }

  // Covers `view` (frame = its bounds), goes on top of its subviews and shows.
  void showInView(View& view, bool animated);
  void showAnimated(bool animated);
  void hideAnimated(bool animated);
  void hideAnimated(bool animated, double afterDelay);
  bool isFinished() const { return finished_; }

  // The topmost HUD among the view's direct subviews, or null.
  static ProgressHUD* HUDForView(const View& view);
  // Hides the topmost HUD; false when there was none.
  static bool hideHUDForView(const View& view, bool animated);
  // Hides every HUD of the view; the number hidden.
  static size_t hideAllHUDsForView(const View& view, bool animated);

  bool removeFromSuperViewOnHide() const { return removeOnHide_; }
  void setRemoveFromSuperViewOnHide(bool v) { removeOnHide_ = v; }
  void setCompletionBlock(std::function<void()> block) { completion_ = std::move(block); }

  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  const std::shared_ptr<View>& customView() const { return customView_; }
  // Shown at its own frame size in custom-view mode.
  void setCustomView(std::shared_ptr<View> view);
  double progress() const { return progress_; }
  void setProgress(double progress);

  Label& label() const { return *label_; }
  Label& detailsLabel() const { return *detailsLabel_; }
  View& bezelView() const { return *bezel_; }
  BezelStyle bezelStyle() const { return bezelStyle_; }
  void setBezelStyle(BezelStyle style) { bezelStyle_ = style; }
  View& backgroundView() const { return *background_; }

  const Color& contentColor() const { return contentColor_; }
  void setContentColor(const Color& color);
  Size minSize() const { return minSize_; }
  void setMinSize(Size size) {
    minSize_ = size;
    setNeedsLayout();
  }
  bool isSquare() const { return square_; }
  void setSquare(bool square) {
    square_ = square;
    setNeedsLayout();
  }
  double opacity() const { return opacity_; }
  void setOpacity(double opacity) { opacity_ = opacity; }

  // The indicator shown for the mode (the custom view in custom-view mode).
  View* indicator() const { return indicator_.get(); }

  void layoutSubviews() override;

 private:
  void done();
  void updateIndicator();

  Mode mode_ = Mode::Indeterminate;
  BezelStyle bezelStyle_ = BezelStyle::Blur;
  std::shared_ptr<View> background_;
  std::shared_ptr<View> bezel_;
  std::shared_ptr<Label> label_;
  std::shared_ptr<Label> detailsLabel_;
  std::shared_ptr<View> customView_;
  std::shared_ptr<View> indicator_;
  Color contentColor_;
  Size minSize_{0, 0};
  bool square_ = false;
  double opacity_ = 1;
  double progress_ = 0;
  bool removeOnHide_ = false;
  bool finished_ = false;
  bool completed_ = false;
  std::function<void()> completion_;
  ScheduledTask hideTask_;
};

}  // namespace platform::ui
