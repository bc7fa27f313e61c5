/*
 * Holds one value within the configured range and derives the frames of the thumb, its label and
 * the highlighted stretch from it at layout. Drags and outside callers both go through
 * setCurrentValue, which clamps, stores, updates the text, asks for layout and then notifies.
 * layoutSubviews maps the value to an x and didPanSlider maps an x back to a value, so the two
 * must keep using the same inset and track width.
 */
#include "ui/views/KWSlider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWSliderCircle.h"

namespace tolvan {

using platform::ui::Rect;

KWSlider::KWSlider(KWSliderConfig config) : View(Rect{}), config_(std::move(config)) {
  setBackgroundColor(config_.backgroundColor);
  sliderTrack_ = std::make_shared<View>();
  sliderTrack_->setBackgroundColor(config_.trackColor);
  addSubview(sliderTrack_);
  sliderTrackHighlighted_ = std::make_shared<View>();
  sliderTrackHighlighted_->setBackgroundColor(config_.trackHighlightColor);
  addSubview(sliderTrackHighlighted_);
  centerDot_ = std::make_shared<KWSliderCircle>(
      KWSliderCircleConfig{config_.trackColor, 1, config_.backgroundColor, 1, config_.trackColor});
  addSubview(centerDot_);
  movingUnit_ = std::make_shared<View>();
  auto pan = std::make_shared<platform::ui::PanGestureRecognizer>();
  // The action keeps a plain pointer to the slider, so the moving unit must not outlive it.
  pan->addAction([this](platform::ui::GestureRecognizer& g) { didPanSlider(g); });
  movingUnit_->addGestureRecognizer(pan);
  addSubview(movingUnit_);
  draggableDot_ = std::make_shared<KWSliderCircle>(KWSliderCircleConfig{
      config_.trackHighlightColor, 1, config_.backgroundColor, 5, config_.trackHighlightColor});
  movingUnit_->addSubview(draggableDot_);
  sliderLabel_ = std::make_shared<platform::ui::Label>();
  sliderLabel_->setFont(KWTheme::fontOfSize(10));
  sliderLabel_->setTextColor(config_.trackHighlightColor);
  sliderLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  movingUnit_->addSubview(sliderLabel_);
  // Comes last because it writes to the label created just above. The zero is clamped too: a range
  // of 5 to 10 starts at 5.
  setCurrentValue(0);
}

void KWSlider::setCurrentValue(double value) {
  // A bad range or a NaN value would leave the value (and the thumb) nowhere.
  if (std::isnan(value)) value = config_.minValue;
  // NaN has to be gone by now, since std::max would pass it through. The upper bound is never
  // taken below the minimum, so 9 in a range of 5 to 1 becomes 5.
  value = std::max(value, config_.minValue);
  value = std::min(value, std::max(config_.maxValue, config_.minValue));
  currentValue_ = value;
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", value);
  sliderLabel_->setText(text);
  setNeedsLayout();
  // Sent on every call, even when the value has not changed, and after it is stored. The frames
  // follow only at the next layout.
  changed_.sendNext(value);
}

double KWSlider::fraction() const {
  const double span = config_.maxValue - config_.minValue;
  // Written as a negation so that a NaN span ends up here as well as a zero or negative one.
  if (!(span > 0)) return 0.5;
  return (currentValue_ - config_.minValue) / span;
}

void KWSlider::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width();
  const double h = bounds().height();
  const double px = KWTheme::pixel();
  const double track = std::max(0.0, w - 2 * kTrackInset);
  sliderTrack_->setFrame({kTrackInset, h / 2 - px / 2, track, px});
  centerDot_->setFrame({w / 2 - 3, h / 2 - 3, 6, 6});
  const auto text = sliderLabel_->sizeThatFits(bounds().size);
  const double unit = std::max(text.width, kThumbSize);
  // The column is centred on the value whatever its width. At 375 wide with a range of −100 to
  // 100, the value 50 gives 0.75 × 327 + 24 = 269.25.
  movingUnit_->setFrame({fraction() * track + kTrackInset - unit / 2, 0, unit, h});
  draggableDot_->setFrame({unit / 2 - kThumbSize / 2, h / 2 - kThumbSize / 2, kThumbSize, kThumbSize});
  sliderLabel_->setFrame({unit / 2 - text.width / 2, kThumbSize - 8, text.width, text.height});
  const double c = movingUnit_->frame().midX();
  // Taking the smaller x and the absolute distance covers both sides of the middle: a thumb at
  // 269.25 gives a stretch from 187.5, 81.75 wide.
  sliderTrackHighlighted_->setFrame({std::min(w / 2, c), (h - 1) / 2, std::abs(c - w / 2), 1});
}

void KWSlider::didPanSlider(platform::ui::GestureRecognizer& pan) {
  using State = platform::ui::GestureRecognizer::State;
  // The release does not read the finger's position, so the value of the last move stands unless
  // it snaps. The distance is in value units, not points, and exactly 3 still snaps.
  if (pan.state() == State::Ended) {
    const double middle = (config_.maxValue - config_.minValue) / 2 + config_.minValue;
    if (currentValue_ - kSnapDistance <= middle && middle <= currentValue_ + kSnapDistance)
      setCurrentValue(middle);
    return;
  }
  const double track = frame().width() - 2 * kTrackInset;
  if (track <= 0) return;
  // Measured in the slider and not in the moving unit, which itself shifts with each change.
  // Positions beyond the track give values out of range, which setCurrentValue clamps.
  const double x = pan.locationInView(this).x;
  setCurrentValue((x - kTrackInset) / track * (config_.maxValue - config_.minValue) + config_.minValue);
}

}  // namespace tolvan
