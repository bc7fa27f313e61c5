#pragma once
// The forum player's seek slider: a 2-point track (white at 0.4) with its
// played part in red up to the value, and a white 16-point thumb inside a
// clear 40 × 40 box centred on (value × width, middle). Only the box takes
// the pan; each pan step sets the value to the touch's x ÷ width (clamped
// to 0…1; a slider of no width keeps 0) and tells the delegate. A point in
// the box hits it even where the box sticks out of the slider's bounds.
// Other pan recognizers wait until the thumb's pan has failed.

#include <memory>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace platform::ui {
class PanGestureRecognizer;
}

namespace tolvan {

class KWForumVideoSlider;

class KWForumVideoSliderDelegate {
 public:
  virtual ~KWForumVideoSliderDelegate() = default;
  virtual void sliderDidPanValue(KWForumVideoSlider& slider) = 0;
};

class KWForumVideoSlider : public platform::ui::View, public platform::ui::GestureRecognizerDelegate {
 public:
  static std::shared_ptr<KWForumVideoSlider> create();
  KWForumVideoSlider();
  std::string className() const override { return "KWForumVideoSlider"; }

  double currentValue() const { return currentValue_; }
  void setCurrentValue(double value);
  void setDelegate(std::weak_ptr<KWForumVideoSliderDelegate> delegate) { delegate_ = std::move(delegate); }

  void layoutSubviews() override;
  platform::ui::View* hitTest(platform::ui::Point p) override;
  bool shouldBeRequiredToFailBy(platform::ui::GestureRecognizer& pan,
                                platform::ui::GestureRecognizer& other) override;

  const std::shared_ptr<platform::ui::View>& track() const { return track_; }
  const std::shared_ptr<platform::ui::View>& highlightedTrack() const { return highlightedTrack_; }
  const std::shared_ptr<platform::ui::View>& cursorContainer() const { return cursorContainer_; }
  const std::shared_ptr<platform::ui::View>& cursor() const { return cursor_; }
  // One pan step at x in the slider's coordinates (the recognizer calls it).
  void panTo(double x);

 private:
  void layoutMyself();

  double currentValue_ = 0;
  std::weak_ptr<KWForumVideoSliderDelegate> delegate_;
  std::shared_ptr<platform::ui::View> track_, highlightedTrack_, cursorContainer_, cursor_;
  std::shared_ptr<platform::ui::PanGestureRecognizer> pan_;
};

}  // namespace tolvan
