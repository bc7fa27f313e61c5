/*
 * Runs the playback window through three states: full, progressive while a drag or a shrink
 * animation is under way, and minimised. Gestures, buttons and device rotation end in setState or
 * setOrientation, which tell the provider and the environment, while the layout functions place
 * the player container, the bottom view and the backgrounds for the current state. The provider
 * owns the content and the stream; this view decides when it pauses, resumes and closes. setUp
 * must follow construction, and dismiss ends the window once, reporting to the delegate and the
 * viewing log.
 */
#include "live/pip/KWTVPIPView.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "live/KWTVManager.h"
#include "live/pip/KWTVPIPEnvironment.h"
#include "platform/foundation/DebugChecks.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWAlertViewController.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
using Phase = platform::ui::GestureRecognizer::State;

namespace {

// 1 is the upright orientation the window starts in; 3 and 4 are the two sideways ones.
bool isLandscape(int64_t o) {
  return o == 3 || o == 4;
}

// Never a zero or negative size: a degenerate layout input keeps a visible window.
Rect sane(Rect r) {
  // A height of -4 becomes 1, and so does NaN or infinity, which std::max alone would not reliably
  // filter out.
  r.size.width = std::max(1.0, std::isfinite(r.size.width) ? r.size.width : 1.0);
  r.size.height = std::max(1.0, std::isfinite(r.size.height) ? r.size.height : 1.0);
  if (!std::isfinite(r.origin.x)) r.origin.x = 0;
  if (!std::isfinite(r.origin.y)) r.origin.y = 0;
  return r;
}

}  // namespace

std::shared_ptr<KWTVPIPView> KWTVPIPView::create(std::shared_ptr<KWTVPipViewProvider> provider,
                                                 std::weak_ptr<KWTVPIPViewDelegate> delegate, uint32_t type,
                                                 std::shared_ptr<const KWTVPIPEnvironment> environment) {
  auto view =
      std::make_shared<KWTVPIPView>(std::move(provider), std::move(delegate), type, std::move(environment));
  // Setup is a separate step because it hands out shared and weak pointers to the view, which are
  // not available while the constructor runs.
  view->setUp();
  return view;
}

KWTVPIPView::KWTVPIPView(std::shared_ptr<KWTVPipViewProvider> provider,
                         std::weak_ptr<KWTVPIPViewDelegate> delegate, uint32_t type,
                         std::shared_ptr<const KWTVPIPEnvironment> environment)
    : provider_(std::move(provider)),
      env_(std::move(environment)),
      delegate_(std::move(delegate)),
      type_(type) {
  TOLVAN_DEBUG_CHECK(env_ != nullptr,
                     "a picture-in-picture window is made with its hub's KWTVPIPEnvironment");
}

KWTVPIPView::~KWTVPIPView() = default;

void KWTVPIPView::setUp() {
  backgroundView_ = std::make_shared<platform::ui::View>();
  // Created only on a notched screen. Later code uses the presence of this view as the test for
  // applying the safe-area insets, so it must not be created elsewhere without checking the
  // layout.
  if (hasNotch()) {
    notchBackgroundView_ = std::make_shared<platform::ui::View>();
    backgroundView_->addSubview(notchBackgroundView_);
  }
  bottomBackgroundView_ = std::make_shared<platform::ui::View>();
  backgroundView_->addSubview(bottomBackgroundView_);
  addSubview(backgroundView_);
  playerContainer_ = std::make_shared<platform::ui::View>();
  playerContainer_->layer()->setBorderColor(platform::ui::Color::fromRGBHex(0x51565D));
  playerContainer_->setClipsToBounds(true);
  addSubview(playerContainer_);
  if (auto player = provider_->playerView()) playerContainer_->addSubview(player);
  if (auto bottom = provider_->bottomView()) addSubview(bottom);

  auto self = platform::sharedSelf(this);
  std::weak_ptr<KWTVPIPView> weak = self;
  // Over the player, inside its container so it follows every drag; shown
  // only while the window is small.
  closeButton_ = platform::ui::Button::make(platform::ui::ButtonType::Custom);
  closeButton_->setImage(platform::ui::ImageAssets::shared().named("ButtonCloseWhite"));
  closeButton_->setAccessibilityIdentifier(kCloseButtonID);
  closeButton_->setHidden(true);
  closeButton_->addTarget(self, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto s = weak.lock()) s->dismiss();
  });
  playerContainer_->addSubview(closeButton_);
  pan_ = std::make_shared<platform::ui::PanGestureRecognizer>();
  pan_->addAction([weak](platform::ui::GestureRecognizer& g) {
    auto s = weak.lock();
    if (!s) return;
    auto& pan = static_cast<platform::ui::PanGestureRecognizer&>(g);
    s->didPan(g.state(), g.locationInView(s.get()), pan.velocityInView(s.get()));
  });
  // As delegate, this view decides in gestureRecognizerShouldBegin when the pan and the tap may
  // start.
  pan_->setDelegate(std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(self));
  playerContainer_->addGestureRecognizer(pan_);
  tapToExpand_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tapToExpand_->addAction([weak](platform::ui::GestureRecognizer& g) {
    if (g.state() != platform::ui::GestureRecognizer::Recognized) return;
    if (auto s = weak.lock()) s->didExpand();
  });
  tapToExpand_->setDelegate(std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(self));
  // The tap sits on the player view while the pan sits on the container around it.
  if (auto player = provider_->playerView()) player->addGestureRecognizer(tapToExpand_);

  if (env_)
    if (auto manager = env_->liveManager())
      lifetime_.add(manager->foreignContentPlaying().subscribeNext([weak](const bool& playing) {
        auto s = weak.lock();
        if (!s) return;
        // Other content starting pauses this stream and its end resumes it, except after
        // dismissal, when a late signal must not restart a closed window.
        if (playing)
          s->provider_->pauseStream();
        else if (!s->dismissed_)
          s->provider_->startStream();
      }));
  lifetime_.add(platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kDeviceOrientationDidChangeNotification, nullptr, [weak](const platform::Notification&) {
        if (auto s = weak.lock()) s->orientationDidChange(platform::ui::Device::current().orientation());
      }));
  // From here on the container, the close button and the backgrounds must exist, because these
  // calls read or change them.
  setOrientation(1);
  configureTheme();
  setState(KWTVPIPViewStateFull);

  // Once cellular playback has been accepted, no reachability observer is installed for this
  // window. Otherwise the observer asks the environment again on each change, since the user may
  // have accepted in the meantime.
  const bool accepted = env_ && env_->userAccept3GAlert();
  if (!accepted) {
    if (auto reachability = platform::net::Reachability::shared()) {
      if (reachability->status() == platform::net::NetworkStatus::ReachableViaWWAN) show3GAlert();
      lifetime_.add(reachability->observe([weak](platform::net::NetworkStatus status) {
        auto s = weak.lock();
        if (!s) return;
        if (status == platform::net::NetworkStatus::ReachableViaWWAN &&
            !(s->env_ && s->env_->userAccept3GAlert()))
          s->show3GAlert();
      }));
    }
  }
  // dismiss hands this to the provider as the start of the viewing record.
  startTime_ = platform::clock().now();
}

bool KWTVPIPView::hasNotch() const {
  return env_ && env_->hasNotch();
}

bool KWTVPIPView::statusBarHidden() const {
  // Beside a notch the bar is hidden only in landscape. On other screens it is hidden for as long
  // as the window is full, whatever the orientation.
  if (hasNotch()) return isLandscape(orientation_);
  return state_ == KWTVPIPViewStateFull;
}

void KWTVPIPView::configureTheme() {
  const auto theme = kwAppThemeOf(this);
  // A video-only window just dims what lies behind it, so the strips at the top and bottom are
  // hidden and the provider's colours are not asked for.
  if (type_ == KWTVPIPTypeVideoOnly) {
    backgroundView_->setBackgroundColor(platform::ui::Color::rgba(0, 0, 0, 0.35));
    if (notchBackgroundView_) notchBackgroundView_->setHidden(true);
    bottomBackgroundView_->setHidden(true);
    return;
  }
  backgroundView_->setBackgroundColor(provider_->colorBG().value_or(theme->live()->bgColor()));
  if (notchBackgroundView_)
    notchBackgroundView_->setBackgroundColor(platform::ui::Color::fromRGBHex(0x17181A));
  bottomBackgroundView_->setBackgroundColor(
      provider_->colorBottomSafeArea().value_or(platform::ui::Color::clear()));
}

// --- layout ----------------------------------------------------------------------------------

double KWTVPIPView::fullPlayerHeight() {
  const double W = bounds().size.width, H = bounds().size.height;
  // A full-height provider takes everything. Otherwise the player gets what it asks for up to half
  // the window: at H = 812 a request of 211 stays 211, while 500 is cut to 406.
  if (provider_->shouldShowFullHeight().value_or(false)) return H;
  return std::min(provider_->requiredPlayerViewHeightForWidth(W), H / 2);
}

Size KWTVPIPView::minimisedSize() {
  // At a window width of 375 this gives 219. The 6 added to the height below is room for a 3-point
  // frame above and below the player.
  const double m = std::max(1.0, 0.6 * bounds().size.width - 6);
  const double n = std::min(provider_->requiredPlayerViewHeightForWidth(m), kMinimisedMaxPlayerHeight) + 6;
  return {m, n};
}

void KWTVPIPView::layoutSubviews() {
  View::layoutSubviews();
  // The progressive state is left out on purpose: its frames come from the drag or the animation,
  // and a layout pass in between must not overwrite them.
  if (state_ == KWTVPIPViewStateFull)
    layoutFullView();
  else if (state_ == KWTVPIPViewStateMinimised)
    layoutMinimised();
}

void KWTVPIPView::layoutFullView() {
  const double W = bounds().size.width, H = bounds().size.height;
  // Before the view has a size there is nothing to compute, and a transform stored now would be
  // wrong.
  if (W <= 0 || H <= 0) return;
  auto player = provider_->playerView();
  auto bottom = provider_->bottomView();
  if (isLandscape(orientation_)) {
    provider_->setIsFullScreen(true);
    backgroundView_->setFrame(bounds());
    // The container is laid out sideways as H by W at the origin and then turned about its centre.
    // For 375 by 812 that centre is (406, 187.5); the shift of (-218.5, 218.5) brings it to
    // (187.5, 406), the middle of the window.
    const auto transform = platform::ui::AffineTransform::translation(W / 2 - H / 2, H / 2 - W / 2)
                               .rotated(orientation_ == 3 ? M_PI / 2 : -M_PI / 2);
    // The same rotation for the same size is already in place, so the pass stops here. relayout
    // clears the stored transform to get past this.
    if (playerViewTransform_ && *playerViewTransform_ == transform) return;
    // The frame is set with no rotation in force, so that H by W is the unturned size; the
    // rotation goes on afterwards.
    playerContainer_->setTransform(platform::ui::AffineTransform::identity());
    playerContainer_->setFrame({{0, 0}, {H, W}});
    if (player) player->setFrame(playerContainer_->bounds());
    playerViewTransform_ = transform;
    playerContainer_->setTransform(transform);
    // Zero height below the window keeps the bottom view out of landscape without removing it.
    if (bottom) bottom->setFrame({{0, H}, {W, 0}});
    return;
  }
  provider_->setIsFullScreen(false);
  backgroundView_->setFrame(bounds());
  playerViewTransform_ = platform::ui::AffineTransform::identity();
  playerContainer_->setTransform(platform::ui::AffineTransform::identity());
  const double P = fullPlayerHeight();
  if (type_ == KWTVPIPTypeVideoOnly) {
    // Centred vertically. A full-height provider has P equal to H, which puts the top at 0.
    playerContainer_->setFrame(sane({{0, (H - P) / 2}, {W, P}}));
    if (player) player->setFrame(playerContainer_->bounds());
    if (bottom) bottom->setFrame({});
    if (provider_->answersUpdateInfoHeight()) provider_->updateInfoHeight(0);
    return;
  }
  const auto insets = safeAreaInsets();
  const double T = notchBackgroundView_ ? insets.top : 0, B = notchBackgroundView_ ? insets.bottom : 0;
  playerContainer_->setFrame(sane({{0, T}, {W, P}}));
  if (player) player->setFrame(playerContainer_->bounds());
  const auto c = playerContainer_->frame();
  // With the keyboard up, the bottom view rises to the middle of the player. For T = 0 and P = 210
  // it starts at 105, and the provider is told 105 less its header height; without the keyboard it
  // is told 0.
  if (keyboardShown_) {
    if (bottom) bottom->setFrame({{0, c.midY()}, {W, H - c.midY()}});
    provider_->setBottomViewHeightWithHeader(P / 2 - provider_->playerViewHeaderHeight());
  } else {
    if (bottom) bottom->setFrame({{0, c.maxY()}, {W, std::max(0.0, H - c.maxY() - B)}});
    provider_->setBottomViewHeightWithHeader(0);
  }
  if (provider_->answersUpdateInfoHeight()) provider_->updateInfoHeight(provider_->playerViewHeaderHeight());
  if (notchBackgroundView_) notchBackgroundView_->setFrame({{0, 0}, {W, T}});
  bottomBackgroundView_->setFrame({{0, H - B}, {W, B}});
}

void KWTVPIPView::layoutMinimised() {
  const double W = bounds().size.width, H = bounds().size.height;
  auto c = playerContainer_->frame();
  // Keeps the width the container already has, so a layout pass does not undo where the shrink
  // ended. A width of 1 or less is no real size and falls back to the computed one.
  const double w = c.size.width > 1 ? c.size.width : minimisedSize().width;
  const double h =
      std::min(provider_->requiredPlayerViewHeightForWidth(w - 6), kMinimisedMaxPlayerHeight) + 6;
  // Kept inside the margins even after a rotation or a resize of the window.
  const double x = std::clamp(c.origin.x, kMargin, std::max(kMargin, W - kMargin - w));
  // std::clamp requires its upper bound not to be below its lower one, so in a window too small
  // for the player the upper bound is raised to kMargin.
  const double y = std::clamp(c.origin.y, kMargin, std::max(kMargin, H - kMargin - h));
  playerContainer_->setFrame(sane({{x, y}, {w, h}}));
  c = playerContainer_->frame();
  // The player's frame is relative to the container. With a container of 219 by 126, wherever it
  // stands, the player gets origin (3, 3) and size 213 by 120.
  if (auto player = provider_->playerView())
    player->setFrame(sane(c.insetBy(3, 3).offsetBy(-c.origin.x, -c.origin.y)));
  placeCloseButton();
  auto bottom = provider_->bottomView();
  if (type_ == KWTVPIPTypeVideoOnly) {
    if (bottom) bottom->setFrame({});
    backgroundView_->setFrame(c);
    return;
  }
  if (bottom) bottom->setFrame({{c.minX(), c.maxY()}, {W, H - c.size.height}});
  // The background has to cover the container and the bottom view together, so it takes the bottom
  // view's width and the sum of both heights.
  const double bw = bottom ? bottom->frame().size.width : W, bh = bottom ? bottom->frame().size.height : 0;
  backgroundView_->setFrame({{c.minX(), c.minY()}, {bw, bh + c.size.height}});
}

void KWTVPIPView::placeCloseButton() {
  const auto b = playerContainer_->bounds();
  // Limited to the container's sides so that the button does not stick out of a very small player.
  const double side = std::min({kCloseButtonSize, b.size.width, b.size.height});
  closeButton_->setFrame({{b.size.width - side, 0}, {side, side}});
  // The player view may have been put back over it.
  playerContainer_->bringSubviewToFront(closeButton_.get());
}

void KWTVPIPView::layoutProgressive(double r) {
  const double W = bounds().size.width, H = bounds().size.height;
  // Interpolates between the full frame at r = 0 and the corner frame at r = 1. With W = 375 the
  // width runs from 375 to 219, so r = 0.5 gives 297. The container's transform is reset first, as
  // these frames assume no rotation.
  const double P = fullPlayerHeight();
  const Rect start{{0, type_ == KWTVPIPTypeVideoOnly ? (H - P) / 2 : 0}, {W, P}};
  const Size m = minimisedSize();
  const Rect end{{W - m.width - kMargin, H - m.height - kMargin - kBottomReserve}, m};
  Rect c{{start.origin.x + (end.origin.x - start.origin.x) * r,
          start.origin.y + (end.origin.y - start.origin.y) * r},
         {start.size.width + (end.size.width - start.size.width) * r,
          start.size.height + (end.size.height - start.size.height) * r}};
  playerContainer_->setTransform(platform::ui::AffineTransform::identity());
  playerContainer_->setFrame(sane(c));
  c = playerContainer_->frame();
  // The frame around the player appears only at exactly 1, the value the shrink animation passes;
  // before that the player fills its container.
  const Rect inner = r == 1 ? Rect{{3, 3}, {c.size.width - 6, c.size.height - 6}} : Rect{{0, 0}, c.size};
  if (auto player = provider_->playerView()) player->setFrame(sane(inner));
  auto bottom = provider_->bottomView();
  if (type_ == KWTVPIPTypeVideoOnly) {
    backgroundView_->setAlpha(1 - r);
    backgroundView_->setFrame(c);
    if (bottom) bottom->setFrame({});
    return;
  }
  const double bw = bottom ? bottom->frame().size.width : W;
  if (bottom) {
    // The bottom view keeps its size while it slides along and fades, so its content is not
    // squeezed during the drag.
    bottom->setFrame({{c.minX(), c.maxY()}, {bw, std::max(0.0, H - P)}});
    bottom->setAlpha(1 - r);
  }
  backgroundView_->setAlpha(1 - r);
  backgroundView_->setFrame({{c.minX(), c.minY()}, {bw, std::max(0.0, H - P) + c.size.height}});
}

// --- gestures ----------------------------------------------------------------------------------

void KWTVPIPView::didPan(Phase phase, Point finger, Point velocity) {
  const double W = bounds().size.width, H = bounds().size.height;
  // A drag from the full window turns it progressive and shrinks it, while a drag of the small
  // window moves it. The state at each event picks the meaning, so both share one recogniser.
  switch (phase) {
    case Phase::Began:
      endEditing(true);
      if (state_ == KWTVPIPViewStateFull) setState(KWTVPIPViewStateProgressive);
      panPoint_ = finger;
      if (notchBackgroundView_) notchBackgroundView_->setHidden(true);
      break;
    case Phase::Changed:
      if (state_ == KWTVPIPViewStateProgressive) {
        // Held within [0, 1]: a finger dragged past the bottom would carry the
        // player off the screen with a negative size.
        progressiveLayoutRate_ =
            finger.y > 0 ? std::min(1.0, finger.y / std::max(1.0, H - kBottomReserve)) : 0;
        // The rate follows the finger's height in the window, not the distance dragged. If H -
        // kBottomReserve is 700, a finger at 350 gives 0.5 wherever the drag began.
        layoutProgressive(progressiveLayoutRate_);
      } else if (state_ == KWTVPIPViewStateMinimised) {
        auto c = playerContainer_->frame();
        const double x = c.origin.x + (finger.x - panPoint_.x);
        const double y = c.origin.y + (finger.y - panPoint_.y);
        // Each axis is tested on its own: a step that would cross the side margin is dropped for x
        // while y still moves, so the window slides along the edge.
        if (x >= kMargin && x <= W - kMargin - c.size.width) c.origin.x = x;
        if (y >= kMargin && y <= H - kMargin - c.size.height) c.origin.y = y;
        playerContainer_->setFrame(c);
        if (auto bottom = provider_->bottomView()) {
          if (type_ == KWTVPIPTypeVideoOnly)
            bottom->setFrame({});
          else
            bottom->setFrame({{c.minX(), c.maxY()}, bottom->frame().size});
        }
        if (type_ == KWTVPIPTypeVideoOnly)
          backgroundView_->setFrame(c);
        else {
          auto bottom = provider_->bottomView();
          const auto bs = bottom ? bottom->frame().size : Size{W, 0};
          backgroundView_->setFrame({{c.minX(), c.minY()}, {bs.width, bs.height + c.size.height}});
        }
        // Offsets are counted from the previous event, so the reference point moves on even when a
        // step was refused.
        panPoint_ = finger;
      }
      break;
    case Phase::Ended:
    case Phase::Cancelled: {
      auto weak = platform::weakSelf(this);
      if (state_ == KWTVPIPViewStateProgressive) {
        // Past the threshold the window completes the shrink; at or below it, it springs back. A
        // cancelled gesture is settled the same way, so the window is not left half-way.
        if (progressiveLayoutRate_ > kDragThreshold) {
          progressiveLayoutRate_ = 1;
          animateToMinimised();
        } else {
          View::animate(
              0.2,
              [weak] {
                auto s = weak.lock();
                if (!s) return;
                if (auto bottom = s->provider_->bottomView()) bottom->setAlpha(1);
                s->backgroundView_->setAlpha(1);
                // Called directly because layoutSubviews does nothing in the progressive state,
                // which lasts until the completion sets the full one.
                s->layoutFullView();
              },
              [weak](bool) {
                if (auto s = weak.lock()) {
                  if (s->notchBackgroundView_) s->notchBackgroundView_->setHidden(false);
                  s->setState(KWTVPIPViewStateFull);
                }
              });
        }
      } else if (state_ == KWTVPIPViewStateMinimised) {
        fling(velocity);
      }
      break;
    }
    default:
      break;
  }
}

void KWTVPIPView::fling(Point v) {
  const double W = bounds().size.width, H = bounds().size.height;
  // Only a hard flick closes the window. At W = 375, the two speeds must add up to more than 1125
  // points a second; anything slower leaves the window where it was dropped.
  if (std::abs(v.x) + std::abs(v.y) <= 3 * W) return;
  // A component slower than W a second counts as none. For (-900, 300) the vertical part drops
  // out, so the window leaves straight to the left.
  const double vx = std::abs(v.x) >= W ? v.x : 0, vy = std::abs(v.y) >= W ? v.y : 0;
  const auto c = playerContainer_->frame();
  double tx = INFINITY, ty = INFINITY;
  // Time until the container is wholly outside on each axis; an axis without movement stays at
  // infinity. At x = 100 and width 219, a speed of -900 gives -319 / -900, about 0.35 s.
  if (vx > 0) tx = (W - c.origin.x) / vx;
  if (vx < 0) tx = (-c.size.width - c.origin.x) / vx;
  if (vy > 0) ty = (H - c.origin.y) / vy;
  if (vy < 0) ty = (-c.size.height - c.origin.y) / vy;
  if (!std::isfinite(tx) && !std::isfinite(ty)) return;
  const double t = std::min(tx, ty);
  Rect target = c;
  // The edge reached first is the exit. The other coordinate moves on by its speed for that same
  // time, which keeps the direction of the flick.
  if (ty <= tx) {
    target.origin.y = vy > 0 ? H : -c.size.height;
    target.origin.x = c.origin.x + vx * t;
  } else {
    target.origin.x = vx > 0 ? W : -c.size.width;
    target.origin.y = c.origin.y + vy * t;
  }
  auto weak = platform::weakSelf(this);
  View::animate(
      0.3,
      [weak, target] {
        if (auto s = weak.lock()) s->playerContainer_->setFrame(target);
      },
      [weak](bool) {
        // Closing waits until the window is off the screen.
        if (auto s = weak.lock()) s->dismiss();
      });
}

bool KWTVPIPView::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
  // In landscape the player cannot be dragged, and the expanding tap is live only in the small
  // window, leaving taps in the full one to the player.
  if (&recognizer == pan_.get()) return !isLandscape(orientation_);
  if (&recognizer == tapToExpand_.get()) return state_ == KWTVPIPViewStateMinimised;
  return true;
}

void KWTVPIPView::didExpand() {
  // The state changes before the animation so that the layout inside it takes the full path. The
  // alphas are restored there because shrinking left them at 0.
  setState(KWTVPIPViewStateFull);
  auto weak = platform::weakSelf(this);
  View::animate(0.3, [weak] {
    auto s = weak.lock();
    if (!s) return;
    if (auto bottom = s->provider_->bottomView()) bottom->setAlpha(1);
    s->backgroundView_->setAlpha(1);
    if (s->notchBackgroundView_) s->notchBackgroundView_->setHidden(false);
    s->setNeedsLayout();
    s->layoutIfNeeded();
  });
}

// --- actions -------------------------------------------------------------------------------------

void KWTVPIPView::goBack() {
  endEditing(true);
  // Back works in steps: a rotated window first turns upright, and an upright one that is playing
  // shrinks. A player with an error closes at once in either case, and an upright one that is not
  // playing closes too.
  if (orientation_ != 1) {
    if (provider_->playerIsError())
      dismiss();
    else
      setOrientation(1);
    return;
  }
  if (provider_->playerIsError() || !provider_->playerIsPlaying()) {
    dismiss();
    return;
  }
  progressiveLayoutRate_ = 1;
  // Progressive holds off the regular layout while the animation sets the frames itself.
  setState(KWTVPIPViewStateProgressive);
  animateToMinimised();
}

// The rest of the way to the small window, then its state.
void KWTVPIPView::animateToMinimised() {
  auto weak = platform::weakSelf(this);
  View::animate(
      0.2,
      [weak] {
        if (auto s = weak.lock()) s->layoutProgressive(1);
      },
      [weak](bool) {
        if (auto s = weak.lock()) s->setState(KWTVPIPViewStateMinimised);
      });
}

void KWTVPIPView::toggleOrientation() {
  // An orientation other than 1, including 2, goes back to 1.
  setOrientation(orientation_ == 1 ? 4 : 1);
}

void KWTVPIPView::relayout() {
  // Without this a landscape layout would find its transform unchanged and return early.
  playerViewTransform_.reset();
  setNeedsLayout();
  layoutIfNeeded();
}

void KWTVPIPView::startStream() {
  provider_->startStream();
}
void KWTVPIPView::pauseStream() {
  provider_->pauseStream();
}

void KWTVPIPView::setKeyboardShown(bool shown) {
  keyboardShown_ = shown;
  setNeedsLayout();
}

void KWTVPIPView::orientationDidChange(int64_t deviceOrientation) {
  if (deviceOrientation < 1 || deviceOrientation > 4) return;  // face up, face down, unknown
  setOrientation(deviceOrientation);
}

void KWTVPIPView::setOrientation(int64_t orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  // A notch is reported only by an environment, so env_ is set here. The request is 1 (hide) in
  // landscape and 2 (show) otherwise.
  if (hasNotch()) env_->notifyPIPVideoNeedsStatusBarHide(isLandscape(orientation) ? 1 : 2);
  // Outside the full state the orientation is only remembered; setState passes it to the provider
  // when the window is full again. The provider is told of the change below in every state.
  if (state_ == KWTVPIPViewStateFull) {
    provider_->setIsFullScreen(isLandscape(orientation));
    provider_->setOverlayDisabled(false);
    auto weak = platform::weakSelf(this);
    View::animate(0.3, [weak] {
      if (auto s = weak.lock()) {
        s->setNeedsLayout();
        s->layoutIfNeeded();
      }
    });
  }
  provider_->tvPIPViewDidChangeOrientation(*this);
}

void KWTVPIPView::setState(uint32_t state) {
  // Status-bar updates are sent only if the old or the new state is 0; a move between two non-zero
  // states skips them.
  const bool quiet = state != 0 && state_ != 0;
  state_ = state;
  if (!quiet) {
    if (auto d = delegate_.lock()) d->tvPIPViewDidUpdateStatusBarState(*this);
    if (hasNotch())
      env_->notifyPIPVideoNeedsStatusBarStyle(state == KWTVPIPViewStateFull ? std::optional<int64_t>(1)
                                                                            : std::nullopt);
    else if (env_)
      env_->notifyPIPVideoNeedsStatusBarHide(statusBarHidden() ? 1 : 2);
  }
  const bool full = state == KWTVPIPViewStateFull;
  // The provider is told full screen in the progressive and minimised states too, along with a
  // disabled overlay. Only the full state reports the true orientation.
  provider_->setIsFullScreen(full ? isLandscape(orientation_) : true);
  provider_->setOverlayDisabled(!full);
  closeButton_->setHidden(state != KWTVPIPViewStateMinimised);
  if (state == KWTVPIPViewStateMinimised) placeCloseButton();
  playerContainer_->layer()->setBorderWidth(state == KWTVPIPViewStateMinimised ? 1 : 0);
  playerContainer_->setBackgroundColor(state == KWTVPIPViewStateMinimised ? platform::ui::Color::black()
                                                                          : platform::ui::Color::clear());
  if (auto player = provider_->playerView()) player->setNeedsLayout();
}

platform::ui::View* KWTVPIPView::hitTest(Point p) {
  // Normal hit testing applies unless the window is small. Then touches on the player stay here,
  // and those beside it go to the delegate's fallback view in that view's own coordinates; without
  // one they hit nothing.
  if (!bounds().contains(p) || state_ != KWTVPIPViewStateMinimised) return View::hitTest(p);
  if (playerContainer_->frame().contains(p)) return View::hitTest(p);
  auto d = delegate_.lock();
  auto* fallback = d ? d->fallbackViewForTouchesForPIPView(*this) : nullptr;
  return fallback ? fallback->hitTest(fallback->convertPointFrom(p, this)) : nullptr;
}

void KWTVPIPView::show3GAlert() {
  // One alert at a time: another loss of Wi-Fi while it is up adds none.
  if (nonWiFiAlertUp_) return;
  auto weak = platform::weakSelf(this);
  // The provider may answer later, so only its first answer counts and the flag is tested again
  // when it arrives: two requests may have been waiting together.
  lifetime_.add(provider_->shouldShow3GAlert().take(1).subscribeNext([weak](const bool& show) {
    auto s = weak.lock();
    if (!s || !show || s->nonWiFiAlertUp_) return;
    s->nonWiFiAlertUp_ = true;
    // Automatic loading is stopped along with the stream, so that nothing restarts over cellular
    // while the question is open.
    s->provider_->setStopAutoLoad(true);
    s->provider_->pauseStream();
    auto alert = KWAlertViewController::alertWithTitle(kwPhraseOf(s.get(), "ky_alert_non_wifi_title"),
                                                       kwPhraseOf(s.get(), "ky_non_wifi_suggestion"));
    alert->addCancelButtonOnTap([weak] {
      // Cancelling leaves the stream paused and records no acceptance, so a later switch to
      // cellular asks again.
      if (auto s = weak.lock()) {
        s->nonWiFiAlertUp_ = false;
        s->provider_->pauseStream();
        s->provider_->setStopAutoLoad(false);
      }
    });
    alert->addButtonTitleWithTitle(kwPhraseOf(s.get(), "ky_bt_continue"), [weak] {
      auto s = weak.lock();
      if (!s) return;
      s->nonWiFiAlertUp_ = false;
      s->provider_->startStream();
      // Recording the acceptance keeps the reachability observer from asking again on the next
      // change.
      if (s->env_) s->env_->setUserAccept3GAlert();
      s->provider_->setStopAutoLoad(false);
    });
    if (auto* front = s->env_ ? s->env_->frontMostPresentedViewController() : nullptr)
      front->presentViewController(alert, true);
  }));
}

void KWTVPIPView::dismiss() {
  if (dismissed_) return;
  // Set before anything else, so that a repeated call returns at once and the foreign-content
  // signal can no longer restart the stream.
  dismissed_ = true;
  provider_->pauseStream();
  provider_->dismiss();
  if (auto d = delegate_.lock()) d->tvPIPViewDidDismiss(*this);
  if (!env_) return;
  // 0 withdraws the window's status-bar request, handing the choice back.
  env_->notifyPIPVideoNeedsStatusBarHide(0);
  if (hasNotch()) env_->notifyPIPVideoNeedsStatusBarStyle(std::nullopt);
  // Asked for after the provider has been dismissed; a provider that returns null leaves no entry
  // in the log.
  if (auto record = provider_->analyticsTimestampWithStart(startTime_)) env_->logModel(*record);
}

}  // namespace tolvan
