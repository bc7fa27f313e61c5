/*
 * Maps a value between min_ and max_ to a knob position and back. The setters store numbers and
 * ask for layout, and layoutSubviews then places the knob, its text and the highlighted line. A
 * pan goes the other way: didPanSlider turns the finger's position into a value through
 * setCurrentValue, then tells the delegate. Calling setCurrentValue directly makes no delegate
 * call.
 */
#include "frameworks/imageeditor/Controls/ZIESlider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frameworks/imageeditor/Utility/ZIEUtilities.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::View;

std::shared_ptr<ZIESlider> ZIESlider::make(const Rect& frame) {
  auto slider = std::make_shared<ZIESlider>(frame);
  slider->setup();
  return slider;
}

ZIESlider::ZIESlider(const Rect& frame) : View(frame) {}

void ZIESlider::setup() {
  double w = bounds().width();
  setBackgroundColor(ZIEColorWithHexCode(0x191919));
  // Inset by 24, half the 48-point knob, so the knob's centre can reach both ends; max keeps the
  // width from going negative in a narrow view.
  track_ = std::make_shared<View>(Rect{24, 39.5, std::max(0.0, w - 48), 1});
  track_->setBackgroundColor(ZIEColorWithHexCode(0x5A5A5A));
  addSubview(track_);
  trackHighlighted_ = std::make_shared<View>(track_->frame());
  trackHighlighted_->setBackgroundColor(ZIEColorWithHexCode(0xFF5722));
  addSubview(trackHighlighted_);
  centreDot_ = std::make_shared<platform::ui::ImageView>(ZIEGetImage("ic_control_centre"));
  centreDot_->setFrame(Rect{0, 0, w, 80});
  centreDot_->setContentMode(platform::ui::ContentMode::Center);
  addSubview(centreDot_);
  movingUnit_ = std::make_shared<View>(Rect{0, 0, 48, 80});
  movingUnit_->setAccessibilityIdentifier("ZIESliderKnob");
  auto pan = std::make_shared<platform::ui::PanGestureRecognizer>();
  pan->addTarget<ZIESlider>(platform::sharedSelf(this),
                            [](ZIESlider& s, platform::ui::GestureRecognizer& g) { s.didPanSlider(g); });
  movingUnit_->addGestureRecognizer(pan);
  addSubview(movingUnit_);
  draggableDot_ = std::make_shared<platform::ui::ImageView>(ZIEGetImage("ic_control_drag"));
  draggableDot_->setFrame(movingUnit_->frame());
  draggableDot_->setContentMode(platform::ui::ContentMode::Center);
  movingUnit_->addSubview(draggableDot_);
  label_ = std::make_shared<platform::ui::Label>();
  label_->setFrame(Rect{0, 0, 48, 34});
  label_->setFont(platform::ui::Font::systemFont(10));
  label_->setTextColor(ZIEColorWithHexCode(0xFF5722));
  label_->setTextAlignment(platform::ui::TextAlignment::Center);
  movingUnit_->addSubview(label_);
  min_ = 0;
  max_ = 99;
  current_ = 0;
  setNeedsLayout();
}

void ZIESlider::setCurrentValue(double v) {
  // NaN would slip through std::max and std::min unchanged, so it is replaced first.
  if (std::isnan(v)) v = min_;
  current_ = std::min(std::max(v, min_), max_);
  setNeedsLayout();
}

void ZIESlider::setMinValue(double v) {
  min_ = v;
  setNeedsLayout();
}

void ZIESlider::setMaxValue(double v) {
  max_ = v;
  setNeedsLayout();
}

void ZIESlider::layoutSubviews() {
  View::layoutSubviews();
  if (!movingUnit_) return;
  double w = frame().width();
  double range = max_ - min_;
  // An empty range puts the knob at the start instead of dividing by zero.
  double x = range > 0 ? (current_ - min_) / range * std::max(0.0, w - 48) : 0;
  movingUnit_->setFrame(Rect{x, 0, 48, 80});
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", current_);
  // "-0" would read oddly under a knob at the middle.
  label_->setText(std::string_view(text) == "-0" ? "0" : text);
  // The line spans from the middle m to the knob's centre k, whichever is further left. At 320
  // wide with a range of 0 to 99, value 0 gives k = 24 and a line from 24 to 160; value 49.5 gives
  // k = 160 and no width.
  double m = w / 2, k = x + 24;
  trackHighlighted_->setFrame(Rect{std::min(m, k), 39.5, std::abs(m - k), 1});
}

void ZIESlider::didPanSlider(platform::ui::GestureRecognizer& pan) {
  using State = platform::ui::GestureRecognizer::State;
  double x = pan.locationInView(this).x;
  double w = frame().width();
  if (pan.state() != State::Ended) {
    double span = w - 48;
    // Reverses the layout formula, taking the finger as the knob's centre: at 320 wide and 0 to
    // 99, x = 160 gives 136 / 272 * 99 = 49.5. A finger past either end is clamped by
    // setCurrentValue.
    if (span > 0) setCurrentValue(min_ + (x - 24) / span * (max_ - min_));
  } else {
    double mid = min_ + (max_ - min_) * 0.5;
    // With the middle at 49.5, letting go at 47 snaps to 49.5, while 46 stays.
    if (current_ - 3 <= mid && mid <= current_ + 3) setCurrentValue(mid);
  }
  // Runs after both branches, so the delegate gets the clamped value during the drag and the
  // snapped one at its end.
  if (auto d = delegate_.lock()) d->sliderDidChangeValue(*this, current_);
}

}  // namespace tolvan
