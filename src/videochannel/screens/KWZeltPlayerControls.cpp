/*
 * Builds the overlay's views, places them from the current bounds and passes user actions on
 * through two callbacks. Instances come from create(), because the constructor attaches no
 * actions: those need a shared owner first. State flows in through setTitle, setPlaying and
 * setTimes, and a tap or seek flows out without changing the play state here. setTimes decides
 * whether the seek bar is hidden, and pointInside reads that same flag to decide which touches the
 * controls take.
 */
#include "videochannel/screens/KWZeltPlayerControls.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "ui/theme/KWTheme.h"
#include "util/ui/ScreenGeometry.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Rect;

namespace {

constexpr double kTitleBarHeight = 50;
constexpr double kSideGap = 10;
// The minimise and close buttons stand in the top corners.
constexpr double kCornerButtonRoom = 50;

std::shared_ptr<platform::ui::Label> timeLabel(const char* id) {
  auto label = std::make_shared<platform::ui::Label>();
  label->setFont(KWTheme::fontOfSize(12));
  label->setTextColor(Color::white(1));
  label->setTextAlignment(platform::ui::TextAlignment::Center);
  label->setAccessibilityIdentifier(id);
  return label;
}

// NaN and infinity become 0 and negative times are raised to 0 before formatting, so -0.5 gives
// the same text as 0.
std::string clock(double seconds) {
  return durationStringFromCMTime(MediaTime::seconds(std::isfinite(seconds) ? std::max(0.0, seconds) : 0));
}

}  // namespace

KWZeltPlayerControls::KWZeltPlayerControls() {
  setBackgroundColor(Color::clear());
  topVeil_ = std::make_shared<platform::ui::View>();
  topVeil_->setBackgroundColor(Color::fromRGBHex(0x000000, 0.35));
  topVeil_->setUserInteractionEnabled(false);
  addSubview(topVeil_);
  title_ = std::make_shared<platform::ui::Label>();
  title_->setFont(KWTheme::fontOfSize(14));
  title_->setTextColor(Color::white(1));
  title_->setNumberOfLines(2);
  title_->setAccessibilityIdentifier(kTitleID);
  topVeil_->addSubview(title_);

  playPause_ = std::make_shared<platform::ui::Button>(platform::ui::ButtonType::Custom);
  playPause_->setAccessibilityIdentifier(kPlayPauseID);
  playPause_->setMinimumTouchSize(
      {platform::ui::Control::kMinimumTouchSide, platform::ui::Control::kMinimumTouchSide});
  addSubview(playPause_);

  seekBar_ = std::make_shared<platform::ui::View>();
  seekBar_->setBackgroundColor(Color::fromRGBHex(0x000000, 0.35));
  seekBar_->setHidden(true);
  elapsed_ = timeLabel(kElapsedID);
  length_ = timeLabel(kLengthID);
  slider_ = std::make_shared<platform::ui::Slider>();
  slider_->setAccessibilityIdentifier(kSliderID);
  // Not continuous: the value is reported once the thumb is released, so a drag leads to one seek
  // instead of a stream of them.
  slider_->setContinuous(false);
  slider_->setMinimumTrackTintColor(Color::fromRGBHex(0xff3f3e));
  slider_->setMaximumTrackTintColor(Color::fromRGBHex(0xffffff, 0.5));
  for (const auto& v : std::vector<std::shared_ptr<platform::ui::View>>{elapsed_, slider_, length_})
    seekBar_->addSubview(v);
  addSubview(seekBar_);
  // These two run last because they write to the button, the labels and the slider made above.
  // They leave the play image showing and the seek bar hidden.
  setPlaying(false);
  setTimes(0, std::nullopt);
}

std::shared_ptr<KWZeltPlayerControls> KWZeltPlayerControls::create() {
  auto controls = std::make_shared<KWZeltPlayerControls>();
  controls->setUpActions();
  return controls;
}

// Once the controls are owned: the actions hold them weakly.
void KWZeltPlayerControls::setUpActions() {
  auto weak = platform::weakSelf(this);
  // The controls own the button, so a strong capture here would keep both alive for good.
  // onPlayPause_ is read at the time of the tap, so it may be set or replaced after create().
  playPause_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock(); self && self->onPlayPause_) self->onPlayPause_();
  });
  slider_->addTarget(weak, platform::ui::ControlEventValueChanged, [weak](platform::ui::Control&) {
    if (auto self = weak.lock(); self && self->onSeek_) self->onSeek_(self->slider_->value());
  });
}

void KWZeltPlayerControls::setTitle(const std::string& title) {
  title_->setText(title);
  setNeedsLayout();
}

// A tap does not come through here: the image changes only when the owner reports the new state.
void KWZeltPlayerControls::setPlaying(bool playing) {
  playing_ = playing;
  playPause_->setImage(platform::ui::ImageAssets::shared().named(playing ? "ele_player_nav_ic_stopbtn"
                                                                         : "ele_player_nav_ic_playbtn"));
}

void KWZeltPlayerControls::setTimes(double elapsed, std::optional<double> length) {
  // A missing, NaN, infinite, zero or negative length hides the bar and returns before the
  // division below. The labels and the slider then keep their earlier values under the hidden bar.
  const bool seekable = length && std::isfinite(*length) && *length > 0;
  seekBar_->setHidden(!seekable);
  if (!seekable) return;
  elapsed_->setText(clock(elapsed));
  length_->setText(clock(*length));
  // The thumb stays under the finger while a drag is on.
  if (!slider_->isTracking()) slider_->setValue(std::clamp(elapsed / *length, 0.0, 1.0));
}

bool KWZeltPlayerControls::pointInside(platform::ui::Point p) const {
  // The touch frame is used instead of the frame, so the button's minimum touch size counts around
  // its 47-point image.
  if (playPause_->touchFrame().contains(p)) return true;
  return !seekBar_->isHidden() && seekBar_->frame().contains(p);
}

void KWZeltPlayerControls::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double w = b.width(), h = b.height();
  topVeil_->setFrame({0, 0, w, std::min(kTitleBarHeight, h)});
  // A width of 320 leaves the title 220 points from x = 50; below 100 the width stops at 0 instead
  // of going negative.
  title_->setFrame(
      {kCornerButtonRoom, 0, std::max(0.0, w - 2 * kCornerButtonRoom), topVeil_->frame().height()});
  playPause_->setFrame({(w - kPlayPauseSide) / 2, (h - kPlayPauseSide) / 2, kPlayPauseSide, kPlayPauseSide});
  seekBar_->setFrame({0, h - kSeekBarHeight, w, kSeekBarHeight});
  // Room for "mm:ss" of a long video on each side of the slider.
  const double label = 48;
  elapsed_->setFrame({kSideGap, 0, label, kSeekBarHeight});
  length_->setFrame({w - kSideGap - label, 0, label, kSeekBarHeight});
  // Placed last, since it fills what the two labels leave. At width 320 they cover 10 to 58 and
  // 262 to 310, so the slider gets 204 points from x = 58.
  slider_->setFrame({elapsed_->frame().maxX(), 0,
                     std::max(0.0, length_->frame().minX() - elapsed_->frame().maxX()), kSeekBarHeight});
}

}  // namespace tolvan
