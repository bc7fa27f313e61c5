/*
 * Builds the floating player, connects its touches to its video controller and moves it between
 * its layouts. A new video enters through setVideo, which replaces the related list and ends in
 * setVideoState, where a controller is created or reused. From then on the controller's load state
 * drives the play button, the loading indicator and the timer behind the displayed times. Layout
 * changes are recorded in layoutState_ and carried out by applyLayoutState, which reads
 * progressiveLayoutRate_ while a drag is under way. Instances have to come from initWithVideo,
 * because the other methods use the subviews made there without checking them.
 */
#include "videochannel/screens/KWZeltVideoView.h"

#include "live/player/KWHLSPlayerView.h"
#include "platform/foundation/MakeStarted.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/media/HLSPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/views/XJProgressHUD.h"
#include "util/ui/KWImageViewLoading.h"
#include "videochannel/screens/KWZeltPlayerControls.h"
#include "videochannel/screens/KWZeltVideoPlayerController.h"

namespace tolvan {

using platform::ui::Rect;

// --- Overlay ---------------------------------------------------------------------------------

KWZeltVideoControlOverlay::KWZeltVideoControlOverlay() {
  setBackgroundColor(platform::ui::Color::clear());
  auto make = [&](const char* image, const char* id) {
    auto b = std::make_shared<platform::ui::Button>(platform::ui::ButtonType::Custom);
    b->setImage(platform::ui::ImageAssets::shared().named(image));
    b->setAccessibilityIdentifier(id);
    // The buttons are laid out at 30 by 30 points; this sets a floor for the area that takes
    // touches, separate from the drawn size.
    b->setMinimumTouchSize(
        {platform::ui::Control::kMinimumTouchSide, platform::ui::Control::kMinimumTouchSide});
    addSubview(b);
    return b;
  };
  btnMinimize_ = make("ButtonMinimize", kMinimizeID);
  btnClose_ = make("ButtonCloseWhite", kCloseID);
}

// Tests touchFrame rather than frame, so that a touch just outside a drawn button but within its
// minimum touch area still counts. Everything else is reported as outside.
bool KWZeltVideoControlOverlay::pointInside(platform::ui::Point p) const {
  return btnMinimize_->touchFrame().contains(p) || btnClose_->touchFrame().contains(p);
}

void KWZeltVideoControlOverlay::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().size.width;
  btnMinimize_->setFrame(Rect{10, 10, 30, 30});
  // Mirrors the left button at the right edge: with a width of 375 the x position is 375 - 10 - 30
  // = 335.
  btnClose_->setFrame(Rect{w - 10 - 30, 10, 30, 30});
}

// --- Player view ---------------------------------------------------------------------------

KWZeltVideoView::KWZeltVideoView(const KWZeltTheme& theme, std::shared_ptr<KWZeltManager> manager)
    : theme_(theme), manager_(std::move(manager)) {}

KWZeltVideoView::~KWZeltVideoView() = default;

// A factory is needed because the handlers and delegates hold weak references to the view, which
// require a shared_ptr to own it already; a constructor could not supply them. The handlers
// capture only the weak reference, since the view owns the controls, buttons and recognizers that
// keep them, and a strong one would form a cycle.
std::shared_ptr<KWZeltVideoView> KWZeltVideoView::initWithVideo(const KWZeltVideo& video,
                                                                const KWZeltTheme& theme,
                                                                std::shared_ptr<KWZeltManager> manager,
                                                                std::optional<std::string> streamURL) {
  auto v = std::make_shared<KWZeltVideoView>(theme, std::move(manager));
  // Has to be stored before setVideo below, which creates the controller with it.
  v->streamURL_ = std::move(streamURL);
  auto weak = platform::weakSelf(v.get());
  if (theme.colorBackground()) v->setBackgroundColor(*theme.colorBackground());
  v->setClipsToBounds(true);
  v->videoBanner_ = std::make_shared<platform::ui::ImageView>();
  // The banner carries the tap-to-play recognizer and hosts the player's picture, so it has to
  // accept touches.
  v->videoBanner_->setUserInteractionEnabled(true);
  v->videoBanner_->setClipsToBounds(true);
  v->videoBanner_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  v->videoBanner_->setAccessibilityIdentifier(kBannerID);
  if (theme.colorBackground()) v->videoBanner_->setBackgroundColor(*theme.colorBackground());
  v->addSubview(v->videoBanner_);
  v->tapToPlay_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  v->tapToPlay_->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->setVideoState(1);
  });
  v->videoBanner_->addGestureRecognizer(v->tapToPlay_);
  v->playIcon_ =
      std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named("IconPlayVideo"));
  v->videoBanner_->addSubview(v->playIcon_);

  v->controls_ = KWZeltPlayerControls::create();
  v->controls_->setOnPlayPause([weak] {
    if (auto self = weak.lock()) self->togglePlayPause();
  });
  v->controls_->setOnSeek([weak](double fraction) {
    if (auto self = weak.lock()) self->seekTo(fraction);
  });
  v->addSubview(v->controls_);

  v->overlay_ = std::make_shared<KWZeltVideoControlOverlay>();
  v->overlay_->btnClose()->addTarget(weak, platform::ui::ControlEventTouchUpInside,
                                     [weak](platform::ui::Control&) {
                                       if (auto self = weak.lock()) self->dismissWithCompletion();
                                     });
  v->overlay_->btnMinimize()->addTarget(weak, platform::ui::ControlEventTouchUpInside,
                                        [weak](platform::ui::Control&) {
                                          if (auto self = weak.lock())
                                            self->setLayoutState(KWZeltVideoLayoutMini, true);
                                        });
  // Added after the controls and laid out over the same frame, so the two buttons lie on top; the
  // overlay's pointInside leaves the rest of the frame to the controls.
  v->addSubview(v->overlay_);

  v->tableView_ = std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  v->tableView_->setBackgroundColor(platform::ui::Color::clear());
  v->tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  v->addSubview(v->tableView_);

  // Starts the video at once, before the view is presented. It has to follow the creation of the
  // banner, the controls and the table, all of which it uses.
  v->setVideo(video);

  v->swipeLeft_ = std::make_shared<platform::ui::SwipeGestureRecognizer>();
  v->swipeLeft_->setDirection(platform::ui::SwipeDirectionLeft);
  v->swipeLeft_->setDelegate(std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(weak.lock()));
  v->swipeLeft_->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->dismissWithCompletion();
  });
  v->addGestureRecognizer(v->swipeLeft_);
  v->panToToggle_ = std::make_shared<platform::ui::PanGestureRecognizer>();
  v->panToToggle_->addAction([weak](platform::ui::GestureRecognizer& g) {
    auto self = weak.lock();
    if (!self) return;
    auto& pan = static_cast<platform::ui::PanGestureRecognizer&>(g);
    // Changed events move the layout directly with the finger, and Ended lets it settle at one of
    // the two sizes. Other states, such as a cancelled gesture, are not handled here.
    if (g.state() == platform::ui::GestureRecognizer::State::Changed)
      self->panChanged(pan.translationInView(self.get()).y);
    else if (g.state() == platform::ui::GestureRecognizer::State::Ended)
      self->panEnded();
  });
  // A quick swipe to the left would otherwise also count as a pan, so the pan waits until the
  // swipe has failed. Both taps are given the same rule below.
  v->panToToggle_->requireGestureRecognizerToFail(v->swipeLeft_);
  v->addGestureRecognizer(v->panToToggle_);
  v->tapToMaximise_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  v->tapToMaximise_->setDelegate(
      std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(weak.lock()));
  v->tapToMaximise_->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->setLayoutState(KWZeltVideoLayoutFull, true);
  });
  v->tapToMaximise_->requireGestureRecognizerToFail(v->swipeLeft_);
  v->addGestureRecognizer(v->tapToMaximise_);
  v->tapToPlay_->requireGestureRecognizerToFail(v->swipeLeft_);
  return v;
}

// Switches the view to the given video and plays it. video_ is assigned first because
// setVideoState compares its videoID with the running controller's. The related list gets a new
// datasource on each call, even for the same video, which is how datasourceDidSelectVideo tells
// the current list from an earlier one.
void KWZeltVideoView::setVideo(const KWZeltVideo& video) {
  video_ = video;
  controls_->setTitle(video.title);
  controls_->setTimes(0, std::nullopt);
  kw_setImageWithURLPlaceholderImage(videoBanner_, video.mediumThumbnail, nullptr);
  relatedDatasource_ = KWZeltRelatedVideosDatasource::initWithVideo(
      video, theme_, manager_,
      std::static_pointer_cast<KWZeltRelatedVideosDatasourceDelegate>(platform::weakSelf(this).lock()));
  relatedDatasource_->setTableView(tableView_);
  tableView_->setDataSource(relatedDatasource_);
  tableView_->setDelegate(relatedDatasource_);
  relatedDatasource_->refresh();
  setVideoState(1);
}

// State 1 shows and plays the video; any other value pauses it and takes its picture off the
// banner. A controller is reused while its identifier matches video_, so selecting the same video
// again continues with the same player. A different identifier retires the old controller before
// the new one is made.
void KWZeltVideoView::setVideoState(unsigned state) {
  videoState_ = state;
  if (state == 1) {
    if (!videoController_ || videoController_->videoIdentifier() != video_.videoID) {
      if (videoController_) {
        videoController_->pause();
        videoController_->removeView();
      }
      // Ends the subscription to the old controller. The empty pointer is also what makes the code
      // below subscribe to the new one.
      loadStateObservation_.reset();
      videoController_ = platform::makeStarted<KWZeltVideoPlayerController>(video_.videoID, streamURL_);
    }
    videoController_->presentInView(*videoBanner_);
    videoController_->play();
    if (!loadStateObservation_) {
      // Followed for as long as this controller lives (a new one replaces it).
      loadStateObservation_ = std::make_unique<platform::Lifetime>();
      auto weak = platform::weakSelf(this);
      loadStateObservation_->add(videoController_->loadStateChanged().subscribe([weak](int64_t s) {
        if (auto self = weak.lock()) self->updateLoadingIndicator(s);
      }));
    }
    // The subscription is made once per controller, but this runs on each start, so the controls
    // and the indicator also match a reused controller's present state.
    updateLoadingIndicator(videoController_->loadState());
  } else if (videoController_) {
    // The controller itself is kept, so a later return to state 1 with the same video does not
    // need a new one.
    videoController_->pause();
    videoController_->removeView();
    controls_->setPlaying(false);
    updateTimesTimer();
  }
}

bool KWZeltVideoView::isShowingLoadingHUD() const {
  return videoController_ &&
         platform::ui::ProgressHUD::HUDForView(*videoController_->backgroundView()) != nullptr;
}

// Load state 2 counts as playing. Pausing here leaves videoState_ at 1 and the picture in place;
// any other load state goes through setVideoState, which puts the picture back if needed and
// plays.
void KWZeltVideoView::togglePlayPause() {
  if (!videoController_) return;
  if (videoController_->loadState() == 2)
    videoController_->pause();
  else
    setVideoState(1);
}

// Takes a position from 0 to 1 and clamps values outside it, so 0.25 of a 200 second video seeks
// to 50 seconds. Without a player or a known duration, there is nothing to scale and the call does
// nothing.
void KWZeltVideoView::seekTo(double fraction) {
  auto player = videoController_ && videoController_->view() ? videoController_->view()->player() : nullptr;
  const auto length = player ? player->duration() : std::nullopt;
  if (!length) return;
  player->seek(std::clamp(fraction, 0.0, 1.0) * *length, {});
  // Shows the new position at once, as the timer may be stopped, for instance while paused.
  refreshTimes();
}

// Without a player the times go back to zero with no duration, so none are left over from an
// earlier video.
void KWZeltVideoView::refreshTimes() {
  auto player = videoController_ && videoController_->view() ? videoController_->view()->player() : nullptr;
  if (!player) return controls_->setTimes(0, std::nullopt);
  controls_->setTimes(player->currentTime(), player->duration());
}

// Brings the timer in line with the present conditions and may be called at any time. It has to be
// called after a change of window, load state or layout, as nothing else starts or stops the
// timer. Being dragged or small counts as out of sight, because the controls are then faded or
// hidden.
void KWZeltVideoView::updateTimesTimer() {
  const bool run = window() && videoController_ && videoController_->loadState() == 2 &&
                   layoutState_ == KWZeltVideoLayoutFull;
  if (!run) {
    if (timesTimer_) timesTimer_->invalidate();
    timesTimer_.reset();
    return;
  }
  // A running timer is kept, so repeated calls neither restart its interval nor add a second one.
  if (timesTimer_) return;
  timesTimer_ = platform::Timer::scheduledWeak<KWZeltVideoView>(
      platform::sharedSelf(this), std::chrono::milliseconds(500), true,
      [](KWZeltVideoView& self, platform::Timer&) { self.refreshTimes(); });
}

// Runs for each reported load state and after each start. The controls and times are updated
// first, even without a controller; only the indicator needs the controller's background view.
void KWZeltVideoView::updateLoadingIndicator(int64_t loadState) {
  controls_->setPlaying(loadState == 2);
  refreshTimes();
  updateTimesTimer();
  if (!videoController_) return;
  auto& background = *videoController_->backgroundView();
  if (loadState == 0 || loadState == 4) {
    // Going from 0 to 4 would otherwise put a second indicator over the first.
    if (!platform::ui::ProgressHUD::HUDForView(background))
      XJProgressHUD::showLoadingHUDInViewWithoutTimeout(background);
  } else if (loadState == 1 || loadState == 2) {
    platform::ui::ProgressHUD::hideHUDForView(background, true);
  }
}

Rect KWZeltVideoView::areaFor(const Rect& b, const platform::ui::EdgeInsets& insets) {
  return Rect{b.origin.x - insets.left, b.origin.y - insets.top, b.size.width - insets.right,
              b.size.height - insets.bottom};
}

// Sixty percent of the width at 16:9, placed 10 points from the right and bottom. For an area of
// 375 by 551 that is 225 by 126.5625 at x = 375 - 225 - 10 = 140 and y = 551 - 126.5625 - 10 =
// 414.4375.
Rect KWZeltVideoView::miniRectFor(const Rect& area) {
  const double w = area.size.width * 0.6;
  const double h = w * 0.5625;
  return Rect{area.size.width - w - 10, area.size.height - h - 10, w, h};
}

// Once the container is gone, or before there is one, the view's own bounds stand in for it.
Rect KWZeltVideoView::area() const {
  auto container = containerView_.lock();
  return container ? areaFor(container->bounds(), containerInsets_) : bounds();
}

// Opens the player at full size, growing out of the given point. The container and insets are
// stored before the layout is applied, because area() reads both. The frame is settled first, and
// only then does the transform shrink the view to a tenth and shift it.
void KWZeltVideoView::presentInView(const std::shared_ptr<platform::ui::View>& container,
                                    platform::ui::Point point, const platform::ui::EdgeInsets& insets) {
  containerView_ = container;
  container->addSubview(shared());
  containerInsets_ = insets;
  setLayoutState(KWZeltVideoLayoutFull, false);
  layoutIfNeeded();
  const auto size = container->frame().size;
  // The shift runs from the container's centre to the point: in a container of 375 by 600, the
  // point (100, 100) gives (-87.5, -200).
  setTransform(platform::ui::AffineTransform::translation(point.x - size.width / 2, point.y - size.height / 2)
                   .scaled(0.1, 0.1));
  auto weak = platform::weakSelf(this);
  View::animate(kDuration, [weak] {
    if (auto self = weak.lock()) self->setTransform(platform::ui::AffineTransform::identity());
  });
}

// Slides the view left by half the container's width and removes it when the animation ends. The
// completion is called even if the view has been destroyed by then, so a caller can rely on it for
// its own tidying up.
void KWZeltVideoView::dismissWithCompletion(std::function<void()> completion) {
  auto container = containerView_.lock();
  const double shift = container ? container->frame().size.width / 2 : bounds().size.width / 2;
  auto weak = platform::weakSelf(this);
  View::animate(
      kDuration,
      [weak, shift] {
        if (auto self = weak.lock()) {
          auto c = self->center();
          self->setCenter(platform::ui::Point{c.x - shift, c.y});
        }
      },
      [weak, completion = std::move(completion)](bool) {
        if (auto self = weak.lock()) self->removeFromSuperview();
        if (completion) completion();
      });
}

// The state changes at once even when animated; only the frames and alphas follow over kDuration.
// Checks such as the one in gestureRecognizerShouldBegin therefore see the target state while the
// animation runs.
void KWZeltVideoView::setLayoutState(unsigned state, bool animated) {
  layoutState_ = state;
  if (!animated) {
    applyLayoutState();
    return;
  }
  auto weak = platform::weakSelf(this);
  View::animate(kDuration, [weak] {
    if (auto self = weak.lock()) self->applyLayoutState();
  });
}

// Turns layoutState_ into a frame, alphas and a control style. Full and Mini also reset
// progressiveLayoutRate_ to 0 and 1, while Dragged reads the rate set by panChanged. An unknown
// state leaves everything as it was.
void KWZeltVideoView::applyLayoutState() {
  const Rect a = area();
  const Rect mini = miniRectFor(a);
  int style = -1;
  switch (layoutState_) {
    case KWZeltVideoLayoutFull:
      setFrame(a);
      style = 1;
      overlay_->setAlpha(1);
      tableView_->setAlpha(1);
      progressiveLayoutRate_ = 0;
      break;
    case KWZeltVideoLayoutMini:
      setFrame(mini);
      style = 0;
      overlay_->setAlpha(0);
      tableView_->setAlpha(0);
      progressiveLayoutRate_ = 1;
      break;
    case KWZeltVideoLayoutDragged: {
      // Moves each side of the frame in a straight line between the two sizes: at a rate of 0.5, a
      // full width of 375 and a small one of 225 give 300.
      const double r = progressiveLayoutRate_;
      setFrame(Rect{a.origin.x + (mini.origin.x - a.origin.x) * r,
                    a.origin.y + (mini.origin.y - a.origin.y) * r,
                    a.size.width + (mini.size.width - a.size.width) * r,
                    a.size.height + (mini.size.height - a.size.height) * r});
      style = 0;
      overlay_->setAlpha(1 - r);
      tableView_->setAlpha(1 - r);
      break;
    }
    default:
      return;
  }
  // In full screen the style belongs to didEnterFullscreen, so layout changes must not overwrite
  // it; didExitFullscreen applies the layout's style again.
  if (videoController_ && !fullscreen_) videoController_->setControlStyle(style);
  controls_->setAlpha(overlay_->alpha());
  updateTimesTimer();
  // The banner, controls and table take their frames from the new bounds in layoutSubviews.
  setNeedsLayout();
}

// Converts the drag distance into a rate from 0 (full) to 1 (small), measured against the
// container's whole height. The sign tells the starting size: a downward drag counts up from 0, an
// upward one down from 1. With a height of 600, 150 gives 0.25 and -150 gives 0.75.
void KWZeltVideoView::panChanged(double t) {
  auto container = containerView_.lock();
  const double h = container ? container->bounds().size.height : bounds().size.height;
  // A container without height would mean a division by zero.
  if (h <= 0) return;
  progressiveLayoutRate_ = t > 0 ? t / h : 1 + t / h;
  progressiveLayoutRate_ = std::clamp(progressiveLayoutRate_, 0.0, 1.0);
  setLayoutState(KWZeltVideoLayoutDragged, false);
}

void KWZeltVideoView::panEnded() {
  // The comparison is strict, so a release at exactly 0.5 grows back to full size.
  setLayoutState(progressiveLayoutRate_ > 0.5 ? KWZeltVideoLayoutMini : KWZeltVideoLayoutFull, true);
}

void KWZeltVideoView::didEnterFullscreen() {
  fullscreen_ = true;
  if (videoController_) videoController_->setControlStyle(2);
}

void KWZeltVideoView::didExitFullscreen() {
  // Has to be cleared before applyLayoutState, which skips the control style while the flag is
  // set.
  fullscreen_ = false;
  applyLayoutState();
}

void KWZeltVideoView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  // 0.5625 is 9 / 16. The small window has the same ratio, so the banner fills it and the table is
  // left with no height.
  const double bannerH = b.size.width * 0.5625;
  videoBanner_->setFrame(Rect{0, 0, b.size.width, bannerH});
  playIcon_->sizeToFit();
  const auto iconSize = playIcon_->frame().size;
  playIcon_->setFrame(Rect{(b.size.width - iconSize.width) / 2, (bannerH - iconSize.height) / 2,
                           iconSize.width, iconSize.height});
  overlay_->setFrame(videoBanner_->frame());
  controls_->setFrame(videoBanner_->frame());
  tableView_->setFrame(Rect{0, bannerH, b.size.width, std::max(0.0, b.size.height - bannerH)});
}

void KWZeltVideoView::didMoveToWindow() {
  View::didMoveToWindow();
  // Comes before the early return, so the timer also stops when the view leaves its window in full
  // screen, although the video goes on.
  updateTimesTimer();
  if (window() || fullscreen_ || !videoController_) return;
  // Closed, replaced or its screen gone, and not full screen: the video stops.
  videoController_->pause();
}

bool KWZeltVideoView::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
  // At full size this tap has nothing to restore, so it may only begin on the small window.
  if (&recognizer == tapToMaximise_.get()) return layoutState_ == KWZeltVideoLayoutMini;
  return true;
}

bool KWZeltVideoView::shouldRecognizeSimultaneously(platform::ui::GestureRecognizer&,
                                                    platform::ui::GestureRecognizer&) {
  return true;
}

bool KWZeltVideoView::shouldRequireFailureOf(platform::ui::GestureRecognizer& recognizer,
                                             platform::ui::GestureRecognizer& other) {
  // Makes other recognizers wait for the swipe to fail; the second condition keeps the swipe from
  // waiting for itself.
  return &other == swipeLeft_.get() && &recognizer != swipeLeft_.get();
}

void KWZeltVideoView::datasourceDidSelectVideo(KWZeltRelatedVideosDatasource& datasource,
                                               const KWZeltVideo& video) {
  // Ignores a late selection from a datasource that setVideo has since replaced.
  if (&datasource != relatedDatasource_.get()) return;
  // A related video is the site's own: no direct stream any more.
  if (video.videoID != video_.videoID) streamURL_.reset();
  // The stream has to be dropped before this call, since a new controller is created with whatever
  // streamURL_ holds then.
  setVideo(video);
}

}  // namespace tolvan
