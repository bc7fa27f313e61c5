// The chat's channel card (ChannelInfoOverlay): it invites a viewer who does
// not follow the channel to follow it, at most once per screen, over the top
// of the list, and goes once it is closed or the channel is followed.
#include <cmath>

#include <nlohmann/json.hpp>

#include "live/KWTVManager.h"

#include "hub/KWHubPort.h"
#include "live/channel/ChannelInfoOverlay.h"
#include "live/channel/KWTVChannelPageServices.h"
#include "live/channel/LiveViewParts.h"
#include "live/chat/screens/KWTVChatViewController.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "rx/Scheduler.h"

namespace tolvan {

// Each call replaces a pending timer, so the latest delay wins, until a card has been shown.
// Whether to show it is decided when the timer fires, from the channel as it is then. The delay is
// cut to whole milliseconds: 2.5 gives 2500.
void KWTVChatViewController::scheduleChannelOverlay(double seconds) {
  if (displayedChannelOverlay_) return;
  overlayTimer_.dispose();
  auto weak = platform::weakSelf(this);
  overlayTimer_ = rx::Scheduler::main().scheduleAfter(
      std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000)), [weak] {
        if (auto self = weak.lock()) self->displayChannelOverlayIfNeeded();
      });
}

// The early returns leave displayedChannelOverlay_ unset, so a call made before the channel or the
// view exists, or while the channel is followed, does not use up the one showing.
void KWTVChatViewController::displayChannelOverlayIfNeeded() {
  if (!channel_ || !isViewLoaded()) return;
  if (channel_->isFollowing) {
    if (channelInfoOverlay_) dismissChannelOverlay();
    return;
  }
  if (displayedChannelOverlay_) return;
  displayedChannelOverlay_ = true;
  auto weak = platform::weakSelf(this);
  channelInfoOverlay_ = ChannelInfoOverlay::initWithChannel(*channel_, platform::sharedSelf(this));
  // With the keyboard up the card is still created and laid out, only hidden;
  // overlayKeyboardWillHide reveals it later.
  channelInfoOverlay_->setHidden(keyboardHeight_ > 0);
  channelInfoOverlay_->setAlpha(0);
  // Over the list and the bar, under the sheet, the gift keyboard and the banners.
  view()->insertSubviewAbove(channelInfoOverlay_, inputView_.get());
  layoutChannelOverlay();
  // At rest at the top the offset is minus the inset: an inset of 10 goes with y = -10, and the
  // sum is 0. Both must be read before the animation changes the inset, or the test would compare
  // against the new value.
  const double oldInset = tableView_->contentInset().top;
  const bool atTop = std::abs(tableView_->contentOffset().y + oldInset) <= 1.2e-7;
  platform::ui::View::animate(kOverlayAnimation, [&] {
    channelInfoOverlay_->setAlpha(1);
    auto insets = tableView_->contentInset();
    insets.top = kOverlayInset;
    tableView_->setContentInset(insets);
    // A list resting at its top keeps its first rows in view.
    if (atTop) tableView_->setContentOffset({tableView_->contentOffset().x, -kOverlayInset});
  });
  // This subscription has its own lifetime, not the controller's, so that dismissChannelOverlay
  // can drop it with the card.
  overlayLifetime_ = std::make_unique<platform::Lifetime>();
  if (manager())
    manager()->didUpdateChannelFollow().subscribe(*overlayLifetime_,
                                                  [weak](const std::map<uint64_t, bool>& change) {
                                                    auto self = weak.lock();
                                                    if (!self) return;
                                                    auto it = change.find(self->channelID_);
                                                    // The map may name other channels; an unfollow or a
                                                    // change elsewhere leaves the card up.
                                                    if (it != change.end() && it->second)
                                                      self->dismissChannelOverlay();
                                                  });
}

// Leaves 12 points on each side, so a view 375 wide gives a card 351 wide; a view narrower than 24
// gives width 0, not a negative one.
void KWTVChatViewController::layoutChannelOverlay() {
  if (!channelInfoOverlay_ || dismissedChannelOverlay_) return;
  const double W = view()->bounds().width();
  channelInfoOverlay_->setFrame(
      {12, contentHeightFromTop_ + 12, std::max(0.0, W - 24), ChannelInfoOverlay::requiredHeight()});
}

// Hiding keeps the card, its subscription and the list's inset, so a follow that arrives while the
// keyboard is up still dismisses it.
void KWTVChatViewController::overlayKeyboardWillShow() {
  if (channelInfoOverlay_ && !dismissedChannelOverlay_) channelInfoOverlay_->setHidden(true);
}

void KWTVChatViewController::overlayKeyboardWillHide() {
  if (!channelInfoOverlay_ || dismissedChannelOverlay_) return;
  channelInfoOverlay_->setHidden(false);
  channelInfoOverlay_->setAlpha(0);
  auto overlay = channelInfoOverlay_;
  platform::ui::View::animate(
      0.25, [overlay] { overlay->setAlpha(1); }, {}, 0.1);
}

// The close button, a successful follow and a follow update can all end up here for the same card;
// the flag and the null check let just the first one run the animation.
void KWTVChatViewController::dismissChannelOverlay() {
  if (dismissedChannelOverlay_ || !channelInfoOverlay_) return;
  dismissedChannelOverlay_ = true;
  overlayLifetime_.reset();
  auto overlay = channelInfoOverlay_;
  // The card's animations live on its own layers: the clean-up holds it weakly.
  std::weak_ptr<ChannelInfoOverlay> weakOverlay = overlay;
  platform::ui::View::animate(
      kOverlayAnimation,
      [&] {
        // Slides the card out past the top edge: a card 80 high ends at y = -80, its bottom edge
        // on 0.
        auto frame = overlay->frame();
        frame.origin.y = -frame.height();
        overlay->setFrame(frame);
        overlay->setAlpha(0);
        // Starting from the current insets keeps the other three sides; the top returns to the
        // list's constant, not to the value read when the card appeared.
        auto insets = tableView_->contentInset();
        insets.top = kListTopInset;
        tableView_->setContentInset(insets);
      },
      [weakOverlay](bool) {
        if (auto gone = weakOverlay.lock()) gone->removeFromSuperview();
      });
  // The animation works on the local pointer, so the member can be cleared at once and the
  // keyboard and layout methods find no card while it slides away.
  channelInfoOverlay_.reset();
}

void KWTVChatViewController::channelInfoOverlayDidTapClose(ChannelInfoOverlay&) {
  dismissChannelOverlay();
}

void KWTVChatViewController::channelInfoOverlayDidTapAvatar(ChannelInfoOverlay& overlay) {
  if (const auto services = kwHubProvider<KWTVChannelPageServices>(manager().get()))
    services->openChannelProfilePage(overlay.channel().channelID);
}

void KWTVChatViewController::channelInfoOverlayDidTapFollow(ChannelInfoOverlay&) {
  if (!channel_) return;
  if (!isSignedIn()) return presentLogin();
  if (!manager()) return;
  // The wanted state is fixed at the tap and captured, so the reply applies what was requested
  // even if the channel's follow state has changed in the meantime.
  const bool following = !channel_->isFollowing;
  auto weak = platform::weakSelf(this);
  // A failed follow leaves the card as it is.
  manager()
      ->follow(following, channel_->channelID)
      .subscribe(
          lifetime_,
          [weak, following](const nlohmann::json&) {
            auto self = weak.lock();
            if (!self || !self->channel_) return;
            self->dismissChannelOverlay();
            // The new state is set on a copy and goes in through updateChannel, so channel_ is not
            // altered in place behind that method's back.
            auto channel = *self->channel_;
            applyFollowState(channel, following);
            self->updateChannel(channel);
          },
          [](const platform::Error&) {});
}

}  // namespace tolvan
