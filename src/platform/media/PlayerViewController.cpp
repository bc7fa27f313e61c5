/*
 * Shows an HLSPlayer's pictures full screen and passes events on to the screen's observer. The
 * player calls back into the screen, which puts each new picture into its image view and forwards
 * status and rate changes, while taps go the other way as play, pause or dismissal. Callbacks are
 * connected by create, not by the constructor, and are taken off again when the screen is
 * destroyed. Closures hold the screen weakly, so neither the player nor the screen's own views
 * keep it alive.
 */
#include "platform/media/PlayerViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/media/HLSPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform::media {

// Works in two steps because a weak reference to the screen needs a shared_ptr that already owns
// it, which a constructor does not have. A screen built directly would get no player callbacks.
std::shared_ptr<PlayerViewController> PlayerViewController::create(std::shared_ptr<HLSPlayer> player) {
  auto screen = std::make_shared<PlayerViewController>(std::move(player));
  screen->observePlayer();
  return screen;
}

PlayerViewController::PlayerViewController(std::shared_ptr<HLSPlayer> player) : player_(std::move(player)) {}

void PlayerViewController::observePlayer() {
  if (!player_) return;
  // The player's callbacks hold the screen weakly: it may go before the player.
  auto weak = platform::weakSelf(this);
  HLSPlayer::Callbacks callbacks;
  callbacks.statusChanged = [weak] {
    auto self = weak.lock();
    // The observer is looked up when the event happens, so one set after create still receives it.
    if (self && self->observer_.statusChanged) self->observer_.statusChanged();
  };
  callbacks.rateChanged = [weak] {
    auto self = weak.lock();
    if (self && self->observer_.rateChanged) self->observer_.rateChanged();
  };
  callbacks.frameChanged = [weak] {
    auto self = weak.lock();
    // There is no image view before viewDidLoad. A picture that arrives earlier is passed over
    // here and fetched there from currentFrame.
    if (self && self->pictureView_) self->pictureView_->setImage(self->player_->currentFrame());
  };
  player_->setCallbacks(std::move(callbacks));
}

PlayerViewController::~PlayerViewController() {
  // Replaces the callbacks with empty ones, so a player that outlives the screen stops calling its
  // closures.
  if (player_) player_->setCallbacks({});
}

void PlayerViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::black());
  pictureView_ = std::make_shared<ui::ImageView>();
  pictureView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  pictureView_->setAccessibilityIdentifier(kPictureID);
  pictureView_->setUserInteractionEnabled(true);
  // Shows the picture the player already has; a paused player might not report another one.
  if (player_) pictureView_->setImage(player_->currentFrame());
  view()->addSubview(pictureView_);
  auto weak = platform::weakSelf(this);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addAction([weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->togglePlayback();
  });
  pictureView_->addGestureRecognizer(tap);
  closeButton_ = ui::Button::make();
  closeButton_->setImage(ui::ImageAssets::shared().named("ButtonCloseWhite"));
  closeButton_->setAccessibilityIdentifier(kCloseButtonID);
  // The screen owns the button and the button owns this closure, so a strong capture would form a
  // cycle and leak the screen.
  closeButton_->addTarget(weak, ui::ControlEventTouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->dismissViewController(true);
  });
  // Added after the picture, which fills the whole view, so that the button lies on top of it.
  view()->addSubview(closeButton_);
}

void PlayerViewController::viewDidLayoutSubviews() {
  ui::ViewController::viewDidLayoutSubviews();
  const auto b = view()->bounds();
  pictureView_->setFrame(b);
  const auto insets = view()->safeAreaInsets();
  // Set 8 points in from the safe area: with insets of 0 on the left and 47 at the top, the button
  // starts at (8, 55).
  closeButton_->setFrame({insets.left + 8, insets.top + 8, kCloseButtonSide, kCloseButtonSide});
}

void PlayerViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  if (observer_.viewDidAppear) observer_.viewDidAppear();
}

void PlayerViewController::viewDidDisappear(bool animated) {
  ui::ViewController::viewDidDisappear(animated);
  if (observer_.viewDidDisappear) observer_.viewDidDisappear();
}

void PlayerViewController::togglePlayback() {
  if (!player_) return;
  // Rate 0 counts as paused; at any other rate the tap pauses.
  if (player_->rate() == 0) {
    player_->play();
  } else {
    player_->pause();
  }
}

}  // namespace platform::media
