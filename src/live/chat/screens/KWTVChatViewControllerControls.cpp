// The chat screen's subscription and gift controls: the subscription info
// from the manager (cached, fetched, and every update it publishes for this
// channel), the button's icon that turns back to "subscribe" at the expiry
// time, the flag that makes a spam refusal read as a subscription prompt,
// and the gift button and banners handed to the gift screens.

#include "hub/KWClientStream.h"

#include "live/KWTVManager.h"
#include "live/chat/screens/KWTVChatScreenServices.h"
#include "live/chat/screens/KWTVChatViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "rx/Scheduler.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

void KWTVChatViewController::startSubscriptionUpdates() {
  subscriptionLifetime_ = std::make_unique<platform::Lifetime>();
  if (!manager() || !channelID_) return;
  setSubscriptionInfo(manager()->cachedSubscriptionInfoForChannelID(channelID_));
  auto weak = platform::weakSelf(this);
  const uint64_t channelID = channelID_;
  auto apply = [weak, channelID](const KWTVChannelSubscriptionInfo& info) {
    auto self = weak.lock();
    if (!self || info.channelID != channelID || self->channelID_ != channelID) return;
    self->setSubscriptionInfo(info);
    if (self->isViewLoaded()) self->layoutMyself();
  };
  subscriptionLifetime_->add(manager()->subscriptionInfoForChannelID(channelID).subscribeNext(apply));
  manager()->didUpdateSubscriptionInfo().subscribe(*subscriptionLifetime_, apply);
}

void KWTVChatViewController::setSubscriptionInfo(std::optional<KWTVChannelSubscriptionInfo> info) {
  subscriptionInfo_ = std::move(info);
  const auto now = platform::clock().now();
  const auto& expiry = subscriptionInfo_ ? subscriptionInfo_->expiryTime : std::nullopt;
  promoteSubscription_ = subscriptionInfo_ && (!expiry || *expiry <= now);
  if (datasource_) datasource_->setSubInfo(subscriptionInfo_);
  scheduleExpiryTimer();
  refreshSubscriptionIcon();
  if (services_) services_->subscriptionStateChanged(*this);
}

bool KWTVChatViewController::isInStack() {
  auto d = delegate_.lock();
  return d && d->isTVChatViewControllerInStack(*this);
}

void KWTVChatViewController::requireBeingTopLayer(bool topLayer) {
  if (auto d = delegate_.lock()) d->tvChatViewControllerRequireBeingTopLayer(*this, topLayer);
}

// One timer per info, due at the expiry time: the icon changes then without
// new info.
void KWTVChatViewController::scheduleExpiryTimer() {
  expiryTimer_.dispose();
  if (!subscriptionInfo_ || !subscriptionInfo_->expiryTime) return;
  const auto left = *subscriptionInfo_->expiryTime - platform::clock().now();
  if (left <= std::chrono::seconds(0)) return;
  auto weak = platform::weakSelf(this);
  expiryTimer_ = rx::Scheduler::main().scheduleAfter(
      std::chrono::duration_cast<std::chrono::milliseconds>(left) + std::chrono::milliseconds(1), [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->promoteSubscription_ = true;
        self->refreshSubscriptionIcon();
      });
}

void KWTVChatViewController::refreshSubscriptionIcon() {
  const auto& expiry = subscriptionInfo_ ? subscriptionInfo_->expiryTime : std::nullopt;
  showsSubscribedIcon_ = expiry && *expiry > platform::clock().now();
  if (inputSubscriptionBtn_)
    inputSubscriptionBtn_->setImage(platform::ui::ImageAssets::shared().named(
        showsSubscribedIcon_ ? "live_ic_resubscribe" : "live_ic_subscribe"));
}

void KWTVChatViewController::tappedSubscription() {
  if (!isSignedIn()) return presentLogin();
  dismissKeyboards();
  if (!services_) return;
  if (auto d = delegate_.lock()) d->tvChatViewControllerRequireBeingTopLayer(*this, true);
  services_->showSubscriptionSheet(*this);
}

void KWTVChatViewController::tappedGift() {
  if (!isSignedIn()) return presentLogin();
  dismissKeyboards();
  if (services_) services_->showGiftKeyboard(*this);
}

void KWTVChatViewController::tvChatDatasourceDidReceiveGiftMessage(
    KWTVChatDatasource&, const std::vector<KWTVChatGiftPack>& packs) {
  // Banners over the chat only while the channel streams (landscape packs
  // are the stream screen's).
  if (packs.empty() || !channel_ || !channel_->isStreaming) return;
  continueGiftBanners(packs);
}

void KWTVChatViewController::continueGiftBanners(const std::vector<KWTVChatGiftPack>& packs) {
  if (packs.empty()) return;
  // Before the stream plays the packs wait; they show once it does.
  if (!readyToShowGiftBanner_) {
    waitingGiftPacks_.insert(waitingGiftPacks_.end(), packs.begin(), packs.end());
    return;
  }
  if (services_) services_->showGiftBanners(*this, packs);
}

void KWTVChatViewController::setReadyToShowGiftBanner() {
  if (readyToShowGiftBanner_) return;
  readyToShowGiftBanner_ = true;
  if (!isPortrait()) return;
  auto waiting = std::move(waitingGiftPacks_);
  waitingGiftPacks_.clear();
  continueGiftBanners(waiting);
}

std::vector<KWTVChatGiftPack> KWTVChatViewController::stopGiftBanners() {
  auto packs = std::move(waitingGiftPacks_);
  waitingGiftPacks_.clear();
  if (services_) {
    auto shown = services_->stopGiftBanners(*this);
    packs.insert(packs.end(), shown.begin(), shown.end());
  }
  return packs;
}

platform::Color KWTVChatViewController::bottomViewColor() const {
  return kwThemesOf(*this)->app()->common()->bgColor();
}

}  // namespace tolvan
