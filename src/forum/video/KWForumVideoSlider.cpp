/*
 * Draws a seek slider from plain views and keeps their frames in step with one value from 0 to 1.
 * A drag on the thumb's box goes through the pan action to panTo, which stores the value, lays the
 * views out again and then tells the delegate. Setting the value from code takes the same path
 * without the delegate call. Sliders have to come from create, because the constructor alone gives
 * the recognizer no action.
 */
#include "forum/video/KWForumVideoSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace tolvan {

using platform::ui::Color;

std::shared_ptr<KWForumVideoSlider> KWForumVideoSlider::create() {
  auto slider = std::make_shared<KWForumVideoSlider>();
  std::weak_ptr<KWForumVideoSlider> weak = slider;
  // The slider owns the recognizer that keeps this closure, so a strong pointer here would form a
  // cycle and the slider would never be freed.
  slider->pan_->addAction([weak](platform::ui::GestureRecognizer& g) {
    auto self = weak.lock();
    if (!self) return;
    const auto state = g.state();
    if (state == platform::ui::GestureRecognizer::State::Began ||
        state == platform::ui::GestureRecognizer::State::Changed)
      self->panTo(g.locationInView(self.get()).x);
  });
  slider->pan_->setDelegate(std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(slider));
  return slider;
}

KWForumVideoSlider::KWForumVideoSlider()
    : track_(std::make_shared<platform::ui::View>()),
      highlightedTrack_(std::make_shared<platform::ui::View>()),
      cursorContainer_(std::make_shared<platform::ui::View>()),
      cursor_(std::make_shared<platform::ui::View>()),
      pan_(std::make_shared<platform::ui::PanGestureRecognizer>()) {
  setBackgroundColor(Color::clear());
  track_->setBackgroundColor(Color::fromRGBHex(0xffffff, 0.4));
  highlightedTrack_->setBackgroundColor(Color::fromRGBHex(0xff3f3e));
  cursorContainer_->setBackgroundColor(Color::clear());
  cursor_->setBackgroundColor(Color::whiteColor());
  cursor_->layer()->setCornerRadius(8);
  cursor_->setUserInteractionEnabled(false);
  // (40 − 16) / 2 = 12 centres the thumb in its box.
  cursor_->setFrame({{12, 12}, {16, 16}});
  cursorContainer_->addSubview(cursor_);
  cursorContainer_->setAccessibilityIdentifier("KWForumVideoSlider.thumb");
  addSubview(track_);
  addSubview(highlightedTrack_);
  addSubview(cursorContainer_);
  cursorContainer_->addGestureRecognizer(pan_);
}

void KWForumVideoSlider::setCurrentValue(double value) {
  // std::clamp would let NaN through to the frames. Infinity gives 0 as well, not 1.
  currentValue_ = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0;
  layoutMyself();
}

void KWForumVideoSlider::panTo(double x) {
  const double w = bounds().size.width;
  // A slider with no width has nowhere to put the value: it stays at 0.
  setCurrentValue(w > 0 && std::isfinite(x) ? x / w : 0);
  // Comes last, so the delegate already reads the new value from currentValue().
  if (auto d = delegate_.lock()) d->sliderDidPanValue(*this);
}

void KWForumVideoSlider::layoutSubviews() {
  View::layoutSubviews();
  layoutMyself();
}

void KWForumVideoSlider::layoutMyself() {
  const double w = bounds().size.width, y = bounds().size.height / 2;
  const double x = currentValue_ * w;
  // The pale track covers just the unplayed part, so it never lies over the red. With a 200 × 40
  // slider at 0.25, x is 50: red runs from 0 to 50, the track from 50 to 200, and the box from 30
  // to 70.
  track_->setFrame({{x, y - 1}, {std::max(0.0, w - x), 2}});
  highlightedTrack_->setFrame({{0, y - 1}, {x, 2}});
  cursorContainer_->setFrame({{x - 20, y - 20}, {40, 40}});
}

platform::ui::View* KWForumVideoSlider::hitTest(platform::ui::Point p) {
  if (isHidden() || alpha() <= 0.01 || !isUserInteractionEnabled()) return nullptr;
  // This shortcut skips View::hitTest, so the checks above must come first. At value 0 the box
  // spans −20 to 20, half of it outside the bounds.
  if (cursorContainer_->frame().contains(p)) return cursorContainer_.get();
  return View::hitTest(p);
}

bool KWForumVideoSlider::shouldBeRequiredToFailBy(platform::ui::GestureRecognizer& pan,
                                                  platform::ui::GestureRecognizer& other) {
  return &pan == pan_.get() && dynamic_cast<platform::ui::PanGestureRecognizer*>(&other) != nullptr;
}

}  // namespace tolvan
