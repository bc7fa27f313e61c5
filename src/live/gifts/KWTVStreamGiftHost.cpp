/*
 * Places the free-gift claim badge, the gift keyboard and the gift banners over a live stream, and
 * drives them from channel, overlay, orientation and chat events. setChannel comes first: it
 * stores the channel that claims and the keyboard need, builds the badge and starts following the
 * room's messages. Status and claim requests go through the live manager, and their replies update
 * the badge. The banners rest on the keyboard's top edge, so wherever both are placed the keyboard
 * goes first. Stream view and manager are held weakly and may be gone at any call.
 */
#include "live/gifts/KWTVStreamGiftHost.h"

#include <algorithm>

#include "hub/KWHubPort.h"
#include "live/KWTVManager.h"
#include "live/channel/KWTVChannelPageServices.h"
#include "live/chat/KWTVChatMessageAdaptor.h"
#include "live/gifts/FreeGiftClaimView.h"
#include "live/gifts/GiftBannerViewController.h"
#include "live/gifts/KWTVGiftServices.h"
#include "platform/foundation/WeakSelf.h"
#include "ui/views/ViewHud.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::Rect;

KWTVStreamGiftHost::KWTVStreamGiftHost(std::shared_ptr<KWTVManager> manager,
                                       std::weak_ptr<platform::ui::View> streamView)
    : manager_(std::move(manager)), streamView_(std::move(streamView)) {}

// The stream view may outlive the host; a badge left in it would have callbacks that no longer
// find a host.
KWTVStreamGiftHost::~KWTVStreamGiftHost() {
  if (claimView_) claimView_->removeFromSuperview();
}

void KWTVStreamGiftHost::setChannel(const KWTVChannel& channel) {
  // Compared before channel_ is overwritten; the first channel counts as a change.
  const bool changed = !channel_ || channel_->channelID != channel.channelID;
  channel_ = channel;
  followRoom();
  auto view = streamView_.lock();
  if (!view) return;
  if (!claimView_) {
    claimView_ = FreeGiftClaimView::create({});
    // The host owns the badge and the badge owns these callbacks, so a strong capture would keep
    // both alive for good.
    std::weak_ptr<KWTVStreamGiftHost> weak = platform::weakSelf(this);
    claimView_->shouldRequestStatus = [weak] {
      if (auto self = weak.lock()) self->requestStatus();
    };
    claimView_->canShowClaimView = [weak] {
      auto self = weak.lock();
      return self && self->overlayShown_;
    };
    claimView_->shouldHideInactiveClaimView = [weak] {
      auto self = weak.lock();
      return self && !self->overlayShown_;
    };
    lifetime_.add(
        claimView_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
          if (auto self = weak.lock()) self->claim();
        }));
    view->addSubview(claimView_);
    layout();
  }
  if (!channel.isStreaming) {
    claimView_->setHidden(true);
  } else if (changed || claimView_->isHidden()) {
    requestStatus();
  }
}

// The badge's right edge lines up with the share button's. With a share maxX of 360 and an overlay
// midY of 200, the badge starts at x = 360 - kBadgeSize, y = 178.
Rect KWTVStreamGiftHost::claimBadgeFrame(const Rect& shareButtonFrame, const Rect& overlayFrame) {
  return {shareButtonFrame.maxX() - kBadgeSize, overlayFrame.midY() - 22, kBadgeSize, kBadgeSize};
}

// Only stores the two frames; the badge moves at the next layout().
void KWTVStreamGiftHost::setClaimAnchor(const Rect& shareButtonFrame, const Rect& overlayFrame) {
  claimAnchor_ = std::make_pair(shareButtonFrame, overlayFrame);
}

void KWTVStreamGiftHost::layout() {
  auto view = streamView_.lock();
  if (!view) return;
  const auto b = view->bounds();
  const auto insets = view->safeAreaInsets();
  if (claimView_) {
    // Without an anchor, an empty rectangle at the safe area's right edge stands in for the share
    // button, and the stream's bounds for the overlay.
    const Rect share = claimAnchor_ ? claimAnchor_->first : Rect{b.width() - insets.right, 0, 0, 0};
    claimView_->setFrame(claimBadgeFrame(share, claimAnchor_ ? claimAnchor_->second : b));
  }
  // The keyboard's frame is set before the banners are placed, because bannerFrame() reads its top
  // edge.
  if (isKeyboardVisible()) {
    const double h = b.height() * kKeyboardShare;
    keyboard_->view()->setFrame({0, b.height() - h, b.width(), h});
  }
  if (bannerArea_ && bannerArea_->isViewLoaded() && bannerArea_->view()->superview())
    bannerArea_->updateWithFrame(bannerFrame(), insets.left);
}

// The order of the calls sets the stacking: the keyboard ends up above the banners, and the
// banners above the badge.
void KWTVStreamGiftHost::raiseAboveStream() {
  auto view = streamView_.lock();
  if (!view) return;
  // The player and state views come and go under the overlay; the gift
  // views stay above them all, so that their taps are never swallowed.
  if (claimView_) view->bringSubviewToFront(claimView_.get());
  if (bannerArea_ && bannerArea_->isViewLoaded() && bannerArea_->view()->superview() == view.get())
    view->bringSubviewToFront(bannerArea_->view().get());
  if (isKeyboardVisible() && keyboard_->view()->superview() == view.get())
    view->bringSubviewToFront(keyboard_->view().get());
}

void KWTVStreamGiftHost::requestStatus() {
  const auto manager = manager_.lock();
  if (!manager || !channel_ || !claimView_) return;
  if (!channel_->isStreaming) {
    claimView_->setHidden(true);
    return;
  }
  const uint64_t channelID = channel_->channelID;
  std::weak_ptr<KWTVStreamGiftHost> weak = platform::weakSelf(this);
  // Each request takes a single reply, and lifetime_ holds the subscription.
  manager->requestFreeGiftByViewingStatusByChannel(channelID).take(1).subscribe(
      lifetime_,
      [weak, channelID](const KWTVChannelFreeGiftByViewingStatusReply& reply) {
        auto self = weak.lock();
        // A late reply about the channel shown before says nothing of this one.
        if (!self || !self->claimView_ || !self->channel_ || self->channel_->channelID != channelID) return;
        self->claimView_->updateWithFreeGiftInfo(reply, channelID);
      },
      // A failed status leaves the badge as it is; the next tick or activation asks again.
      [](const platform::Error&) {});
}

// Without gift services nobody counts as a guest, so claims and the keyboard go ahead without a
// login.
bool KWTVStreamGiftHost::isGuest() const {
  const auto gifts = kwHubProvider<KWTVGiftServices>(manager_.lock().get());
  return gifts && !gifts->isSignedIn();
}

void KWTVStreamGiftHost::presentLogin() {
  // After the guest has logged in, the app lands on this channel again.
  const auto services = kwHubProvider<KWTVChannelPageServices>(manager_.lock().get());
  if (services && channel_) services->loginThenOpenLiveChannel(channel_->channelID);
}

void KWTVStreamGiftHost::claim() {
  const auto manager = manager_.lock();
  if (!manager || !channel_) return;
  if (isGuest()) return presentLogin();
  // One claim at a time: a second tap while the first is under way claims nothing.
  if (claiming_) return;
  // Set before subscribing: if the reply came at once and cleared the flag, setting it afterwards
  // would block all further claims.
  claiming_ = true;
  std::weak_ptr<KWTVStreamGiftHost> weak = platform::weakSelf(this);
  manager->requestFreeGiftByViewingClaimByChannel(channel_->channelID)
      .take(1)
      .subscribe(
          lifetime_,
          [weak](const KWTVChannelFreeGiftByViewingClaimReply& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->claiming_ = false;
            if (auto view = self->streamView_.lock())
              hudShowSuccessInView(
                  *view, formatPhrase(localizedPluralPhrase("ky_free_gift_congrat_get_coin",
                                                            static_cast<double>(reply.claimedAmount)),
                                      {static_cast<unsigned>(reply.claimedAmount)}));
            // Success and failure both end here: the flag is cleared, the outcome shown if the
            // stream view still exists, and the status asked for again so that the badge matches
            // the state after the attempt.
            self->requestStatus();
            self->claimView_->updateVisibility(self->overlayShown_, true, false);
          },
          [weak](const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            self->claiming_ = false;
            // An error without a text of its own falls back to the general failure phrase, so the
            // message is not blank.
            const std::string text = error.localizedDescription();
            if (auto view = self->streamView_.lock())
              hudShowErrorInView(*view, text.empty() ? localizedPhrase("hud_action_failed") : text);
            self->requestStatus();
            self->claimView_->updateVisibility(self->overlayShown_, true, false);
          });
}

void KWTVStreamGiftHost::overlayDidChange(bool shown) {
  // Stored before the badge is told, because its canShowClaimView and shouldHideInactiveClaimView
  // callbacks read this flag.
  overlayShown_ = shown;
  if (!claimView_) return;
  if (shown)
    claimView_->updateVisibilityIfRequired();
  else
    claimView_->updateVisibility(false, true, true);
}

// Needs a stream view and a channel, and sends a guest to the login instead. The keyboard is built
// at the first showing and reused until setOrientation drops it.
void KWTVStreamGiftHost::showKeyboard() {
  auto view = streamView_.lock();
  if (!view || !channel_) return;
  if (isGuest()) return presentLogin();
  if (!keyboard_) {
    const auto manager = manager_.lock();
    keyboard_ = GiftKeyboardViewController::initWithMode(2, channel_->channelID, manager,
                                                         GiftKeyboardServices::forHub(manager.get()));
    keyboard_->setDelegate(platform::weakSelf(this));
  }
  keyboard_->updateSafeInsetWithInsets(view->safeAreaInsets());
  const auto b = view->bounds();
  const double h = b.height() * kKeyboardShare;
  keyboard_->animateShowWithSuperview(*view, {0, b.height() - h, b.width(), h});
  // Runs after the keyboard is shown, so that bannerFrame() can take the keyboard's top as the
  // banners' lower edge.
  if (bannerVisible()) bannerArea_->moveToParentWithView(*view, bannerFrame());
}

void KWTVStreamGiftHost::hideKeyboard() {
  if (keyboard_) keyboard_->animateHideWithCompletion();
}

// The checks run from left to right, so view() is touched only once the keyboard exists and its
// view is loaded.
bool KWTVStreamGiftHost::isKeyboardVisible() const {
  return keyboard_ && keyboard_->isViewLoaded() && keyboard_->view()->superview() &&
         !keyboard_->view()->isHidden();
}

// The point comes in the stream view's coordinates and is converted to the keyboard's before the
// keyboard decides.
bool KWTVStreamGiftHost::keyboardHandlesTouch(platform::ui::Point point) {
  auto view = streamView_.lock();
  if (!isKeyboardVisible() || !view) return false;
  return keyboard_->canHandleTouchAtPoint(view->convertPoint(point, keyboard_->view().get()));
}

Rect KWTVStreamGiftHost::bannerFrame() const {
  auto view = streamView_.lock();
  if (!view) return {};
  const auto b = view->bounds();
  // Over the lower left of the stream, its lower edge on the keyboard's top
  // while the keyboard is up: at most a third of the height, 30 % of the width.
  const double edge = isKeyboardVisible() ? keyboard_->view()->frame().minY() : b.height();
  // In a stream of 800 x 360 with the keyboard's top at 200, h = min(200, 120) = 120 and the frame
  // is (0, 80, 240, 120). With no keyboard the edge is 360 and y is 240. A keyboard top at 90
  // would cut h to 90, so y never goes above the stream.
  const double h = std::min(edge, b.height() / 3);
  return {0, edge - h, b.width() * 0.3, h};
}

// Orientations 1 and 2 hide and drop the keyboard, so the next showing builds a new one. Any other
// value keeps it and refits the banners if they are visible.
void KWTVStreamGiftHost::setOrientation(int64_t orientation) {
  orientation_ = orientation;
  if (orientation == 1 || orientation == 2) {
    if (keyboard_) {
      keyboard_->animateHideWithCompletion();
      keyboard_.reset();
    }
    return;
  }
  auto view = streamView_.lock();
  if (view && bannerVisible()) bannerArea_->updateWithFrame(bannerFrame(), view->safeAreaInsets().left);
}

bool KWTVStreamGiftHost::bannerVisible() const {
  return bannerArea_ && bannerArea_->isViewLoaded() && bannerArea_->view()->superview() &&
         !bannerArea_->view()->isHidden();
}

// Subscribes once per host, however often setChannel runs. Without a manager the flag stays false,
// so the next setChannel tries again.
void KWTVStreamGiftHost::followRoom() {
  const auto manager = manager_.lock();
  if (followingRoom_ || !manager) return;
  followingRoom_ = true;
  std::weak_ptr<KWTVStreamGiftHost> weak = platform::weakSelf(this);
  manager->didAddMessageForCurrentRoom().subscribe(lifetime_, [weak](const KWTVChatLines& lines) {
    if (auto self = weak.lock()) self->roomDidAddLines(lines);
  });
}

void KWTVStreamGiftHost::roomDidAddLines(const KWTVChatLines& lines) {
  // In portrait the chat plays the room's gifts; offline streams show none.
  if (!channel_ || !channel_->isStreaming || (orientation_ != 3 && orientation_ != 4)) return;
  const auto manager = manager_.lock();
  if (!manager) return;
  // The catalogue may be absent; the extraction then gets a null pointer in its place.
  const auto& catalogue = manager->giftInfoMap();
  GiftSendingPacks packs;
  for (const auto& pack : KWTVChatMessageAdaptor::extractGiftData(lines, catalogue ? &*catalogue : nullptr))
    packs.push_back(GiftSendingPack::initWithGift(pack.gift, pack.username, pack.amount));
  enqueueGiftPacks(packs);
}

// The banner area is made with the first non-empty batch. Each batch shows it again in the current
// frame before queueing, so a keyboard shown or hidden since the last one is taken into account.
void KWTVStreamGiftHost::enqueueGiftPacks(const GiftSendingPacks& packs) {
  if (packs.empty()) return;
  auto view = streamView_.lock();
  if (!view) return;
  if (!bannerArea_) bannerArea_ = GiftBannerViewController::initWithLeftInset(view->safeAreaInsets().left);
  bannerArea_->showInParentWithView(*view, bannerFrame());
  bannerArea_->enqueueAnimationsWithGiftPacks(packs);
}

// With no banner area yet nothing has been queued, so the result is empty.
GiftSendingPacks KWTVStreamGiftHost::stopGiftBanners() {
  return bannerArea_ ? bannerArea_->stopBannersAndClean() : GiftSendingPacks{};
}

}  // namespace tolvan
