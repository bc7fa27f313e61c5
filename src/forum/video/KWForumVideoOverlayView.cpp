/*
 * Builds the controls drawn over a video, lays them out and turns touches into signals, leaving
 * playback itself to its owner. Construction has two steps: the constructor makes the views, then
 * setUp wires them with weak references, which need the object to be owned by a shared_ptr
 * already. Streams, times and orientation come in through setters that store the value, update a
 * text or image and, where sizes may change, ask for layout. layoutSubviews then derives every
 * frame from the current label sizes, image sizes and turned insets. The resolution option and the
 * chooser exist together or not at all, so a check on one pointer covers both.
 */
#include "forum/video/KWForumVideoOverlayView.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include <cmath>

#include "live/player/KWTVResolutionOptionView.h"
#include "live/player/KWTVStreamChooseResolutionView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWTheme.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::ImageAssets;
using platform::ui::Rect;

namespace {

constexpr double kCornerButton = 35;
constexpr double kPlayButton = 47;

// The layout block reads the button's image each time instead of capturing it, so an image swapped
// in later by setState is centred by its own size. A 21-point image in a 35-point button starts at
// 7; without an image the result is an empty rectangle at the centre.
std::shared_ptr<KWLayoutableButton> imageButton(const std::shared_ptr<platform::ui::Image>& image) {
  auto button = std::make_shared<KWLayoutableButton>();
  button->setImage(image);
  // The image at its natural size, centred in the button.
  button->setLayoutImageView([](KWLayoutableButton& b) {
    auto img = b.imageView() ? b.imageView()->image() : nullptr;
    const auto size = img ? img->size() : platform::ui::Size{};
    const auto bounds = b.bounds();
    return Rect{{(bounds.size.width - size.width) / 2, (bounds.size.height - size.height) / 2}, size};
  });
  return button;
}

std::shared_ptr<platform::ui::Label> timeLabel(const std::string& text, Color color) {
  auto label = std::make_shared<platform::ui::Label>();
  label->setFont(KWTheme::fontOfSize(12));
  label->setTextColor(color);
  label->setText(text);
  return label;
}

// All four flags are masked and only the valid one may remain, so a time marked both valid and
// indefinite is refused, while flags outside the mask are ignored. The timescale check keeps
// secondsOf from dividing by zero.
bool validFinite(const MediaTime& t) {
  constexpr uint32_t kChecked = MediaTime::kValid | MediaTime::kPositiveInfinity |
                                MediaTime::kNegativeInfinity | MediaTime::kIndefinite;
  return (t.flags & kChecked) == MediaTime::kValid && t.timescale > 0;
}

// Call only after validFinite. The cast comes before the division to keep fractions: value 900 at
// timescale 600 gives 1.5, not 1.
double secondsOf(const MediaTime& t) {
  return static_cast<double>(t.value) / t.timescale;
}

}  // namespace

// Use this rather than the constructor alone: setUp needs a weak reference to the view, which does
// not exist until make_shared has returned.
std::shared_ptr<KWForumVideoOverlayView> KWForumVideoOverlayView::initWithFrame(Rect frame,
                                                                                bool showResolutionOptions) {
  auto view = std::make_shared<KWForumVideoOverlayView>(showResolutionOptions);
  view->setFrame(frame);
  view->setUp();
  return view;
}

KWForumVideoOverlayView::KWForumVideoOverlayView(bool showResolutionOptions)
    : imgPlay_(ImageAssets::shared().named("ele_player_nav_ic_playbtn")),
      imgPause_(ImageAssets::shared().named("ele_player_nav_ic_stopbtn")),
      imgReplay_(ImageAssets::shared().named("ele_player_nav_ic_replay")),
      seekView_(std::make_shared<platform::ui::View>()),
      slider_(KWForumVideoSlider::create()) {
  setBackgroundColor(Color::fromRGBHex(0x000000, 0.5));
  backBtn_ = imageButton(ImageAssets::shared().named("ele_player_nav_ic_back"));
  fullScreenBtn_ = imageButton(ImageAssets::shared().named("ele_player_icon_fullscreen"));
  // The pause image matches the initial state_, playing, so the button is right before setState is
  // first called.
  playPauseBtn_ = imageButton(imgPause_);
  // The corner icons are smaller than a finger: each takes touches over 44 points.
  for (auto* b : {backBtn_.get(), fullScreenBtn_.get(), playPauseBtn_.get()})
    b->setMinimumTouchSize(
        {platform::ui::Control::kMinimumTouchSide, platform::ui::Control::kMinimumTouchSide});
  backBtn_->setAccessibilityIdentifier("KWForumVideoOverlayView.back");
  fullScreenBtn_->setAccessibilityIdentifier("KWForumVideoOverlayView.fullScreen");
  playPauseBtn_->setAccessibilityIdentifier("KWForumVideoOverlayView.playPause");
  currentDuration_ = timeLabel("00:00", Color::fromRGBHex(0xff3f3e));
  // Placeholder that stays until setDuration accepts a time.
  totalDuration_ = timeLabel("xx:xx", Color::fromRGBHex(0xffffff));
  currentDuration_->setAccessibilityIdentifier("KWForumVideoOverlayView.elapsed");
  totalDuration_->setAccessibilityIdentifier("KWForumVideoOverlayView.total");
  seekView_->setBackgroundColor(Color::clear());
  // Labels and slider are children of the seek view: hiding it hides all three, and their frames
  // must be given in its coordinates.
  seekView_->addSubview(currentDuration_);
  seekView_->addSubview(totalDuration_);
  seekView_->addSubview(slider_);
  seekView_->setHidden(true);  // not seekable until told
  addSubview(backBtn_);
  addSubview(fullScreenBtn_);
  addSubview(playPauseBtn_);
  addSubview(seekView_);
  if (showResolutionOptions) {
    resolutionView_ = std::make_shared<KWTVResolutionOptionView>();
    resolutionView_->setHidden(true);
    resolutionView_->setAccessibilityIdentifier("KWForumVideoOverlayView.resolution");
    // Added last, so it lies above the other controls when shown.
    chooseResolutionView_ = std::make_shared<KWTVStreamChooseResolutionView>();
    chooseResolutionView_->setHidden(true);
    addSubview(resolutionView_);
    addSubview(chooseResolutionView_);
  }
}

// Ends the two signals this view owns, so subscribers see completion. The chosen-stream signal
// belongs to the chooser and is not completed here.
KWForumVideoOverlayView::~KWForumVideoOverlayView() {
  didTogglePlayPause_.sendCompleted();
  didPanSlider_.sendCompleted();
}

// Runs once, from initWithFrame; a second call would register the handlers again. The blocks
// capture a weak reference because the view owns the controls that hold them, and a strong one
// would form a cycle that keeps it alive.
void KWForumVideoOverlayView::setUp() {
  auto weak = platform::weakSelf(this);
  slider_->setDelegate(weak.lock());
  lifetime_.add(
      playPauseBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTogglePlayPause_.sendNext(rx::Unit());
      }));
  auto& center = platform::NotificationCenter::defaultCenter();
  lifetime_.add(center.addObserverForName(
      platform::ui::kDeviceOrientationDidChangeNotification, nullptr, [weak](const platform::Notification&) {
        if (auto self = weak.lock())
          self->deviceOrientationDidChange(platform::ui::Device::current().orientation());
      }));
  // Everything below concerns the chooser, so wiring that each overlay needs has to stay above
  // this return.
  if (!chooseResolutionView_) return;
  resolutionView_->setDidTapBlock([weak] {
    if (auto self = weak.lock()) self->didToggleResolution();
  });
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer& g) {
    // Acts on one gesture state only, so a single tap cannot toggle the chooser twice through its
    // other state changes.
    if (g.state() != platform::ui::GestureRecognizer::Recognized) return;
    if (auto self = weak.lock()) self->didToggleResolution();
  });
  chooseResolutionView_->addGestureRecognizer(tap);
  // A choice only closes the chooser here. selectedStream_ changes when the owner answers with
  // setSelectedStream or updateWithStreams.
  lifetime_.add(chooseResolutionView_->didChooseStream().subscribeNext([weak](const KWTVChannelStreamInfo&) {
    if (auto self = weak.lock()) self->didToggleResolution();
  }));
}

rx::Signal<KWTVChannelStreamInfo> KWForumVideoOverlayView::didChooseStream() const {
  // Without a chooser, subscribers get neither a value nor a completion, so callers need no
  // special case.
  if (!chooseResolutionView_) return rx::Signal<KWTVChannelStreamInfo>::never();
  return chooseResolutionView_->didChooseStream();
}

// --- streams ------------------------------------------------------------------------

void KWForumVideoOverlayView::updateWithStreams(const std::vector<KWTVChannelStreamInfo>& streams,
                                                const std::optional<KWTVChannelStreamInfo>& chosen) {
  // One stream offers no choice, so it is stored as an empty list and the option stays hidden; two
  // or more are kept whole.
  choosableStreams_ = streams.size() > 1 ? streams : std::vector<KWTVChannelStreamInfo>{};
  if (resolutionView_) resolutionView_->setHidden(choosableStreams_.size() < 2);
  // Must follow the assignment of choosableStreams_, which this call hands to the chooser.
  setSelectedStream(chosen);
}

void KWForumVideoOverlayView::setSelectedStream(const std::optional<KWTVChannelStreamInfo>& stream) {
  // Stored before the early return, so selectedStream() is right even for an overlay without the
  // option.
  selectedStream_ = stream;
  if (!resolutionView_) return;
  // No stream and a stream of resolution 0 both mean automatic and show the same phrase; 720 shows
  // "720p".
  const uint32_t resolution = stream ? stream->resolution : 0;
  resolutionView_->updateTitle(resolution != 0 ? std::to_string(resolution) + "p"
                                               : kwPhraseOf(this, "ky_auto"));
  chooseResolutionView_->updateWithStreams(choosableStreams_, stream);
  setNeedsLayout();
}

// Only used while the choice is automatic; a fixed resolution keeps its own title. A height of 720
// puts "720p" in the brackets after the automatic phrase, while 0 or less puts the buffering
// phrase there.
void KWForumVideoOverlayView::updateAutoResolution(int64_t height) {
  if (!resolutionView_ || (selectedStream_ && selectedStream_->resolution != 0)) return;
  resolutionView_->updateTitle(
      height > 0 ? formatPhrase("%@ (%@)", {kwPhraseOf(this, "ky_auto"), std::to_string(height) + "p"})
                 : formatPhrase("%@ (%@)", {kwPhraseOf(this, "ky_auto"), kwPhraseOf(this, "ky_buffering")}));
  setNeedsLayout();
}

// The chooser's hidden flag is the only record of whether it is open, so the direction is read
// from it first. The owner's block is told the new direction before any animation starts.
void KWForumVideoOverlayView::didToggleResolution() {
  if (!chooseResolutionView_) return;
  const bool willShow = chooseResolutionView_->isHidden();
  if (didShowChooseResolution_) didShowChooseResolution_(willShow);
  auto weak = platform::weakSelf(this);
  if (willShow) {
    // Made transparent before it is unhidden, so the fade starts from nothing instead of flashing
    // at full strength. The other controls fade out in the same animation.
    chooseResolutionView_->setAlpha(0);
    chooseResolutionView_->setHidden(false);
    View::animate(0.3, [weak] {
      if (auto self = weak.lock()) {
        self->chooseResolutionView_->setAlpha(1);
        self->showSubviews(false);
      }
    });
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
          // Hidden only once the fade ends, as hiding it earlier would cut the fade short. The
          // finished flag is ignored, so an interrupted animation hides it too.
          if (auto self = weak.lock()) self->chooseResolutionView_->setHidden(true);
        });
  }
}

// Stays true during the fade-out, because the hidden flag is set only when that animation
// completes.
bool KWForumVideoOverlayView::presentingResolutions() const {
  return chooseResolutionView_ && !chooseResolutionView_->isHidden();
}

// Changes alpha and leaves the hidden flags alone, so a seek view or option hidden for its own
// reasons does not reappear when the controls come back. The chooser is left out because it fades
// the opposite way.
void KWForumVideoOverlayView::showSubviews(bool show) {
  const double alpha = show ? 1 : 0;
  for (platform::ui::View* v : std::initializer_list<platform::ui::View*>{
           backBtn_.get(), resolutionView_.get(), fullScreenBtn_.get(), playPauseBtn_.get(), seekView_.get(),
           currentDuration_.get(), totalDuration_.get(), slider_.get()})
    if (v) v->setAlpha(alpha);
}

// --- state and times ----------------------------------------------------------------

void KWForumVideoOverlayView::setState(uint32_t state) {
  state_ = state;
  // Any value other than playing or paused gets the replay image, not just the ended state.
  playPauseBtn_->setImage(state == KWForumVideoOverlayStatePlaying  ? imgPause_
                          : state == KWForumVideoOverlayStatePaused ? imgPlay_
                                                                    : imgReplay_);
}

void KWForumVideoOverlayView::setDuration(const MediaTime& duration) {
  // A refused duration leaves the previous total and its label in place, so a passing unknown time
  // does not wipe a good one.
  if (!validFinite(duration) || !(secondsOf(duration) > 0)) return;
  duration_ = duration;
  totalDuration_->setText(durationStringFromCMTime(duration));
  setNeedsLayout();
}

// With 30 seconds of 120 the slider goes to 0.25; the ratio is not clamped here. Layout is
// requested because the slider starts after the elapsed label, whose width changes with its text.
void KWForumVideoOverlayView::setCurrentTime(const MediaTime& time) {
  if (!validFinite(time)) return;
  currentTime_ = time;
  currentDuration_->setText(durationStringFromCMTime(time));
  // Before a total is known the slider stays where it is.
  if (validFinite(duration_) && secondsOf(duration_) > 0)
    slider_->setCurrentValue(secondsOf(time) / secondsOf(duration_));
  setNeedsLayout();
}

void KWForumVideoOverlayView::setIsSeekable(bool seekable) {
  isSeekable_ = seekable;
  seekView_->setHidden(!seekable);
}

// Only passes the value on. The elapsed label and currentTime_ stay as they are until the owner
// calls setCurrentTime.
void KWForumVideoOverlayView::sliderDidPanValue(KWForumVideoSlider& slider) {
  didPanSlider_.sendNext(slider.currentValue());
}

bool KWForumVideoOverlayView::isNonActivePoint(platform::ui::Point p) const {
  // Tests the touch frames, not the drawn frames, so a point just outside a small icon still
  // counts as on the button.
  for (const auto* b : {backBtn_.get(), fullScreenBtn_.get(), playPauseBtn_.get()})
    if (b->touchFrame().contains(p)) return false;
  // The slider's frame in the overlay (it lies inside the seek view).
  const auto sf = slider_->frame();
  // Adds the two origins, as the slider's frame is relative to the seek view: a seek view at x 11
  // and a slider at x 43 inside it give 54 in the overlay.
  const Rect slider{{seekView_->frame().origin.x + sf.origin.x, seekView_->frame().origin.y + sf.origin.y},
                    sf.size};
  return !slider.contains(p);
}

// --- orientation and layout ---------------------------------------------------------

void KWForumVideoOverlayView::deviceOrientationDidChange(int64_t orientation) {
  if (orientation < 1 || orientation > 4) return;  // face up, face down, unknown
  currentOrientation_ = orientation;
  setNeedsLayout();
}

// Moves each inset to the edge it meets after the turn. With 47 at the top and 34 at the bottom,
// orientation 2 swaps them, 3 gives left 47 and right 34, and 4 gives left 34 and right 47.
platform::ui::EdgeInsets KWForumVideoOverlayView::safeAreaInsetsForOrientation() const {
  const auto s = KWSafeAreaInsets();
  switch (currentOrientation_) {
    case 1:
      return s;
    case 2:
      return {s.bottom, s.right, s.top, s.left};
    case 3:
      return {s.right, s.top, s.left, s.bottom};
    case 4:
      return {s.left, s.bottom, s.right, s.top};
    // Not reached with the values stored today: the field starts at 1 and
    // deviceOrientationDidChange lets through only 1 to 4.
    default:
      return {};
  }
}

// Places the image, not the button, 15 points from the side by taking off the blank space beside
// it. For a 21-point image that space is 7, so the margin is 8. An image narrower than 5 points
// gives a negative margin, which pushes the button past the edge.
double KWForumVideoOverlayView::margin(const KWLayoutableButton& button) const {
  auto image = button.imageView() ? button.imageView()->image() : nullptr;
  return 15 - (kCornerButton - (image ? image->size().width : 0)) / 2;
}

// Order matters: the corner buttons come first because the total label is placed from the
// full-screen button and the resolution option from the back button.
void KWForumVideoOverlayView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const auto I = safeAreaInsetsForOrientation();
  const double mb = margin(*backBtn_), mf = margin(*fullScreenBtn_);
  backBtn_->setFrame({{I.left + mb, I.top + mb}, {kCornerButton, kCornerButton}});
  fullScreenBtn_->setFrame(
      {{b.size.width - I.right - mf - kCornerButton, b.size.height - I.bottom - mf - kCornerButton},
       {kCornerButton, kCornerButton}});
  playPauseBtn_->setFrame(
      {{(b.size.width - kPlayButton) / 2, (b.size.height - kPlayButton) / 2}, {kPlayButton, kPlayButton}});

  // Room large enough that the labels report their natural size, unwrapped.
  const double unlimited = 1e6;
  const auto elapsed = currentDuration_->sizeThatFits({unlimited, unlimited});
  const auto total = totalDuration_->sizeThatFits({unlimited, unlimited});
  const double elapsedX = I.left + 11;
  const double labelsBottom = b.size.height - I.bottom - 15;
  // The total ends before the full-screen button. With no insets, a width of 375 and a 21-point
  // image, the button starts at 332 and the total ends at 324.
  const double totalRight = fullScreenBtn_->frame().origin.x - (I.right + mf);
  const Rect elapsedFrame{{elapsedX, labelsBottom - elapsed.height}, elapsed};
  const Rect totalFrame{{totalRight - total.width, labelsBottom - total.height}, total};
  // The seek view spans from the elapsed label's leading edge to the total's
  // trailing edge, as tall as the slider (100), centred on the labels.
  const double sliderHeight = 100;
  // In a 211-point overlay without insets and with 14-point labels, the centre is 196 - 7 = 189,
  // so the seek view runs from 139 to 239, beyond the overlay's lower edge.
  const double centreY = elapsedFrame.midY();
  const Rect seekFrame{{elapsedFrame.origin.x, centreY - sliderHeight / 2},
                       {std::max(0.0, totalFrame.maxX() - elapsedFrame.origin.x), sliderHeight}};
  seekView_->setFrame(seekFrame);
  // Frames are worked out in overlay coordinates; this turns them into the seek view's, where the
  // labels and slider live.
  auto local = [&](const Rect& r) {
    return Rect{{r.origin.x - seekFrame.origin.x, r.origin.y - seekFrame.origin.y}, r.size};
  };
  currentDuration_->setFrame(local(elapsedFrame));
  totalDuration_->setFrame(local(totalFrame));
  const double sliderX = elapsedFrame.maxX() + 11;
  // Leaves 11 points on either side of the slider. When the labels leave no room the width becomes
  // 0 instead of negative.
  const double sliderW = std::max(0.0, totalFrame.origin.x - 11 - sliderX);
  slider_->setFrame(local({{sliderX, centreY - sliderHeight / 2}, {sliderW, sliderHeight}}));

  if (resolutionView_) {
    const auto size = resolutionView_->requiredSize();
    // Centred on the back button's height, so it needs that button's new frame from above; its
    // width follows the current title.
    resolutionView_->setFrame(
        {{b.size.width - 15 - size.width, backBtn_->frame().midY() - size.height / 2}, size});
    chooseResolutionView_->setFrame(b);
  }
}

}  // namespace tolvan
