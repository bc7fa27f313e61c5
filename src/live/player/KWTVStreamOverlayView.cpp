/*
 * Lays the player's buttons over the video and runs the resolution picker. Instances come from
 * create, because setUp wires the taps with weak handles that need an owned view.
 * updateWithStreams filters the streams through choosable_ and feeds the resolution button and the
 * picker; a tap on the button, the picker's background or a pill ends in didToggleResolution,
 * which opens or closes the picker. Orientation, channel and pause state are stored because button
 * visibility, side offsets and the hit test depend on them.
 */
#include "live/player/KWTVStreamOverlayView.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include "live/player/KWTVResolutionOptionView.h"
#include "live/player/KWTVStreamChooseResolutionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/screens/KWLayoutableButton.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"
#include "util/ui/ScreenGeometry.h"

namespace tolvan {

using platform::ui::ImageAssets;
using platform::ui::Rect;

namespace {

std::shared_ptr<KWLayoutableButton> iconButton(const char* image) {
  auto button = std::make_shared<KWLayoutableButton>();
  auto icon = ImageAssets::shared().named(image);
  button->setImage(icon);
  // Captured by value from this first icon, so an image set on the button later is still laid out
  // at this size. A missing icon gives a zero size.
  const auto size = icon ? icon->size() : platform::ui::Size{};
  // The icon at its natural size, centred in the 45-point button.
  button->setLayoutImageView([size](KWLayoutableButton& b) {
    const auto bounds = b.bounds();
    return Rect{{(bounds.size.width - size.width) / 2, (bounds.size.height - size.height) / 2}, size};
  });
  return button;
}

double iconWidth(const KWLayoutableButton& button) {
  auto image = button.imageView() ? button.imageView()->image() : nullptr;
  return image ? image->size().width : 0;
}

bool isLandscape(int64_t orientation) {
  // The safe-area methods below test the same two values, so they must change together.
  return orientation == 3 || orientation == 4;
}

}  // namespace

std::shared_ptr<KWTVStreamOverlayView> KWTVStreamOverlayView::create(ChoosableStreams choosable) {
  auto view = std::make_shared<KWTVStreamOverlayView>(std::move(choosable));
  view->setUp();
  return view;
}

KWTVStreamOverlayView::KWTVStreamOverlayView(ChoosableStreams choosable) : choosable_(std::move(choosable)) {
  setBackgroundColor(platform::ui::Color::clear());
  backBtn_ = iconButton("live_player_icon_return");
  playPauseBtn_ = iconButton("live_player_icon_stop");
  playPauseBtn_->setHidden(true);
  fullScreenBtn_ = iconButton("live_player_icon_fullscreen");
  giftBtn_ = iconButton("live_ic_gift");
  shareBtn_ = iconButton("live_player_icon_share");
  resolutionView_ = std::make_shared<KWTVResolutionOptionView>();
  chooseResolutionView_ = std::make_shared<KWTVStreamChooseResolutionView>();
  chooseResolutionView_->setHidden(true);
  backBtn_->setAccessibilityIdentifier("KWTVStreamOverlayView.back");
  playPauseBtn_->setAccessibilityIdentifier("KWTVStreamOverlayView.playPause");
  fullScreenBtn_->setAccessibilityIdentifier("KWTVStreamOverlayView.fullScreen");
  shareBtn_->setAccessibilityIdentifier("KWTVStreamOverlayView.share");
  giftBtn_->setAccessibilityIdentifier("KWTVStreamOverlayView.gift");
  resolutionView_->setAccessibilityIdentifier("KWTVStreamOverlayView.resolution");
  for (auto* b : {backBtn_.get(), playPauseBtn_.get(), fullScreenBtn_.get(), giftBtn_.get(), shareBtn_.get()})
    b->setMinimumTouchSize(
        {platform::ui::Control::kMinimumTouchSide, platform::ui::Control::kMinimumTouchSide});
  // giftBtn_ is left out, as showGiftButton adds and removes it. The picker comes last so that it
  // covers the rest.
  for (const auto& v : std::vector<std::shared_ptr<platform::ui::View>>{
           backBtn_, playPauseBtn_, fullScreenBtn_, shareBtn_, resolutionView_, chooseResolutionView_})
    addSubview(v);
}

KWTVStreamOverlayView::~KWTVStreamOverlayView() = default;

void KWTVStreamOverlayView::setUp() {
  auto weak = platform::weakSelf(this);
  resolutionView_->setDidTapBlock([weak] {
    if (auto self = weak.lock()) self->didToggleResolution();
  });
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer& g) {
    if (g.state() != platform::ui::GestureRecognizer::Recognized) return;
    if (auto self = weak.lock()) self->didToggleResolution();
  });
  chooseResolutionView_->addGestureRecognizer(tap);
  // The picker sends a choice even for the stream already chosen, so tapping the marked pill
  // closes it too. lifetime_ holds the subscription for as long as the overlay needs it.
  lifetime_.add(chooseResolutionView_->didChooseStream().subscribeNext([weak](const KWTVChannelStreamInfo&) {
    if (auto self = weak.lock()) self->didToggleResolution();
  }));
}

rx::Signal<KWTVChannelStreamInfo> KWTVStreamOverlayView::didChooseStream() const {
  return chooseResolutionView_->didChooseStream();
}

void KWTVStreamOverlayView::updateWithStreams(const KWTVChannelStreams& streams,
                                              const std::optional<KWTVChannelStreamInfo>& chosen) {
  auto list = choosable_ ? choosable_(streams) : std::vector<KWTVChannelStreamInfo>{};
  // A single stream offers no choice, so the list becomes empty: the button hides and the picker
  // gets no pills. Without a choosable_ function the result is the same.
  choosableStreams_ = list.size() >= 2 ? std::move(list) : std::vector<KWTVChannelStreamInfo>{};
  resolutionView_->setHidden(choosableStreams_.size() < 2);
  // Comes after the list is stored, because it hands choosableStreams_ to the picker.
  setSelectedStream(chosen);
}

void KWTVStreamOverlayView::setSelectedStream(const std::optional<KWTVChannelStreamInfo>& stream) {
  selectedStream_ = stream;
  // With no stream the button keeps its last title, while the picker is rebuilt with nothing
  // marked.
  if (stream) resolutionView_->updateTitle(KWTVResolutionText(this, stream->resolution));
  chooseResolutionView_->updateWithStreams(choosableStreams_, stream);
  setNeedsLayout();
}

void KWTVStreamOverlayView::updateAutoResolution(int32_t height) {
  // Applies to the automatic stream alone (resolution 0); a fixed one keeps its own title. A
  // height of 720 adds "(720p)" to the automatic phrase, and 0 or less adds the buffering phrase.
  // The next setSelectedStream puts the plain title back.
  if (!selectedStream_ || selectedStream_->resolution != 0) return;
  const std::string text =
      height <= 0 ? formatPhrase("%@ (%@)", {kwPhraseOf(this, "ky_auto"), kwPhraseOf(this, "ky_buffering")})
                  : kwPhraseOf(this, "ky_auto") + " (" + std::to_string(height) + "p)";
  resolutionView_->updateTitle(text);
  setNeedsLayout();
}

void KWTVStreamOverlayView::setIsPlaying(bool playing) {
  isPlaying_ = playing;
  playPauseBtn_->setImage(
      ImageAssets::shared().named(playing ? "live_player_icon_stop" : "live_player_icon_play"));
}

void KWTVStreamOverlayView::setHasPauseBtn(bool has) {
  hasPauseBtn_ = has;
  playPauseBtn_->setHidden(!has);
}

void KWTVStreamOverlayView::setChannel(const KWTVChannel& channel) {
  channel_ = channel;
  // updateForOrientation makes the same test, so channel and orientation may arrive in either
  // order.
  showGiftButton(channel.isStreaming && isLandscape(currentOrientation_));
}

void KWTVStreamOverlayView::updateForOrientation(int64_t orientation) {
  currentOrientation_ = orientation;
  const bool landscape = isLandscape(orientation);
  fullScreenBtn_->setImage(
      ImageAssets::shared().named(landscape ? "live_player_icon_zoom" : "live_player_icon_fullscreen"));
  showGiftButton(landscape && channel_ && channel_->isStreaming);
  setNeedsLayout();
}

void KWTVStreamOverlayView::showGiftButton(bool show) {
  if (show) {
    // Goes in just below the picker, so an open picker covers it. The superview check avoids
    // inserting it again on repeated calls.
    if (!giftBtn_->superview()) insertSubviewBelow(giftBtn_, chooseResolutionView_.get());
    setNeedsLayout();
  } else {
    giftBtn_->removeFromSuperview();
  }
}

void KWTVStreamOverlayView::showSubviews(bool show) {
  // Fades by alpha and leaves the hidden flags alone, because updateWithStreams and setHasPauseBtn
  // use those to say whether a control is available at all.
  const double alpha = show ? 1 : 0;
  for (auto* v : std::initializer_list<platform::ui::View*>{backBtn_.get(), resolutionView_.get(),
                                                            fullScreenBtn_.get(), playPauseBtn_.get()})
    v->setAlpha(alpha);
}

void KWTVStreamOverlayView::didToggleResolution() {
  auto weak = platform::weakSelf(this);
  // The picker's hidden flag is the toggle's state. It stays false during the closing fade, so a
  // toggle in those 0.3 s starts closing again and does not reopen.
  if (chooseResolutionView_->isHidden()) {
    // Made transparent before it is unhidden, so the fade starts from nothing and the panel does
    // not flash up.
    chooseResolutionView_->setAlpha(0);
    chooseResolutionView_->setHidden(false);
    auto open = [weak] {
      if (auto self = weak.lock()) {
        self->chooseResolutionView_->setAlpha(1);
        self->showSubviews(false);
      }
    };
    // The end values are set once more on completion, whether or not the animation finished.
    View::animate(0.3, open, [open](bool) { open(); });
  } else {
    View::animate(
        0.3,
        [weak] {
          if (auto self = weak.lock()) {
            self->chooseResolutionView_->setAlpha(0);
            self->showSubviews(true);
          }
        },
        [weak](bool) {
          if (auto self = weak.lock()) {
            self->chooseResolutionView_->setAlpha(0);
            // Hidden at the end and not at the start, since hiding it at once would cut off the
            // fade.
            self->chooseResolutionView_->setHidden(true);
            self->showSubviews(true);
          }
        });
  }
}

bool KWTVStreamOverlayView::presentingResolutions() const {
  return !chooseResolutionView_->isHidden();
}

bool KWTVStreamOverlayView::isNonActivePoint(platform::ui::Point p) const {
  // An open picker takes the whole area, so no point is free.
  if (presentingResolutions()) return false;
  for (auto* v : {backBtn_.get(), fullScreenBtn_.get(), shareBtn_.get()})
    if (v->touchFrame().contains(p)) return false;
  // A hidden control must not claim its area, so the pause button and the resolution view are
  // tested only when available.
  if (hasPauseBtn_ && playPauseBtn_->touchFrame().contains(p)) return false;
  if (!resolutionView_->isHidden() && resolutionView_->frame().contains(p)) return false;
  return true;
}

double KWTVStreamOverlayView::leftBtnOffset() const {
  // Moves the button so that its icon, not its touch area, sits 15 points from the edge. Example:
  // in a 45-point button, an icon 21 wide has 12 points on each side, so the offset is 3.
  return 15 - (kButtonSize - iconWidth(*backBtn_)) / 2;
}
double KWTVStreamOverlayView::rightBtnOffset() const {
  // Measures the current icon, so the offset may change when updateForOrientation swaps it; that
  // method asks for a new layout.
  return 15 - (kButtonSize - iconWidth(*fullScreenBtn_)) / 2;
}

double KWTVStreamOverlayView::safeAreaInsetLeft() const {
  const auto insets = KWSafeAreaInsets();
  // The top and bottom insets serve as side insets when the screen lies on its side. With top 44
  // and bottom 34, orientation 3 gives 44 on the left and 34 on the right, and 4 the reverse;
  // other orientations give 0.
  return currentOrientation_ == 3 ? insets.top : currentOrientation_ == 4 ? insets.bottom : 0;
}

double KWTVStreamOverlayView::safeAreaInsetRight() const {
  const auto insets = KWSafeAreaInsets();
  return currentOrientation_ == 3 ? insets.bottom : currentOrientation_ == 4 ? insets.top : 0;
}

void KWTVStreamOverlayView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double s = kButtonSize, left = leftBtnOffset(), right = rightBtnOffset();
  // This frame and the full-screen button's come first, because the other buttons are placed from
  // them. The safe-area inset shifts x but not y.
  backBtn_->setFrame({{left + safeAreaInsetLeft(), left}, {s, s}});
  fullScreenBtn_->setFrame(
      {{b.size.width - right - safeAreaInsetRight() - s, b.size.height - right - s}, {s, s}});
  playPauseBtn_->setFrame({{backBtn_->frame().origin.x, fullScreenBtn_->frame().origin.y}, {s, s}});
  // Right-aligned with the full-screen button and level with the back button.
  shareBtn_->setFrame({{fullScreenBtn_->frame().maxX() - s, backBtn_->frame().midY() - s / 2}, {s, s}});
  const auto label = resolutionView_->requiredSize();
  resolutionView_->setFrame(
      {{shareBtn_->frame().origin.x - 15 - label.width, backBtn_->frame().midY() - label.height / 2}, label});
  // Set even while the button is out of the view tree, so it has its place as soon as
  // showGiftButton adds it.
  giftBtn_->setFrame({{fullScreenBtn_->frame().origin.x - 10 - s, fullScreenBtn_->frame().origin.y}, {s, s}});
  chooseResolutionView_->setFrame(b);
}

}  // namespace tolvan
