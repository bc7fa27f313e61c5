#include "live/subscriptions/KWTVChatSubscriptionHost.h"

#include "live/KWTVManager.h"
#include "live/chat/screens/KWTVChatViewController.h"
#include "live/subscriptions/KWTVSubscriptionReminder.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ViewController.h"

namespace tolvan {

KWTVChatSubscriptionHost::KWTVChatSubscriptionHost(std::weak_ptr<KWTVManager> manager, Presenter presenter)
    : manager_(std::move(manager)), presenter_(std::move(presenter)) {}

void KWTVChatSubscriptionHost::showSheet(KWTVChatViewController& chat) {
  auto manager = manager_.lock();
  if (!manager || !chat.isViewLoaded()) return;
  chat_ = platform::sharedSelf(&chat);
  if (!sheet_) {
    KWTVChannelSubscriptionInfo info;
    if (chat.subscriptionInfo()) info = *chat.subscriptionInfo();
    info.channelID = chat.channelID();
    sheet_ = TVSubscriptionViewController::initWithSubscriptionInfo(std::move(info), platform::weakSelf(this),
                                                                    manager);
  }
  // The sheet covers the whole chat tab.
  sheet_->animateShowWithSuperview(*chat.view(), chat.view()->bounds());
}

void KWTVChatSubscriptionHost::subscriptionStateChanged(KWTVChatViewController& chat) {
  chat_ = platform::sharedSelf(&chat);
  if (sheet_ && chat.subscriptionInfo()) {
    auto info = *chat.subscriptionInfo();
    info.channelID = chat.channelID();
    sheet_->updateSubscriptionInfo(std::move(info));
  }
  checkSubscriptionReminder(chat);
}

void KWTVChatSubscriptionHost::checkSubscriptionReminder(KWTVChatViewController& chat) {
  auto manager = manager_.lock();
  const auto& info = chat.subscriptionInfo();
  const auto& channel = chat.channel();
  if (!manager || !channel || !info || !info->expiryTime || !chat.isInStack()) return;
  if (sheet_ && chat.isViewLoaded() && sheet_->isPresentedIn(*chat.view())) return;
  if (alert_.lock()) return;
  const auto now = platform::clock().now();
  const auto reminder = KWTVSubscriptionReminder::forExpiry(
      *info->expiryTime, now, manager->subscriptionAlertLastShownDateForChannel(channel->channelID));
  if (reminder.kind == KWTVSubscriptionReminder::Kind::none) return;
  auto* presenter = presenter_ ? presenter_() : nullptr;
  if (!presenter) return;
  auto alert = TVResubscribeAlertViewController::initWithProfilePic(
      channel->profilePic, channel->name, reminder.content(), platform::weakSelf(this));
  alert_ = alert;
  presenter->presentViewController(alert, true);
  manager->updateSubscriptionAlertLastShownDate(now, channel->channelID);
}

void KWTVChatSubscriptionHost::closeSheet() {
  if (auto chat = chat_.lock()) chat->requireBeingTopLayer(false);
  if (sheet_) sheet_->animateHideWithCompletion();
}

void KWTVChatSubscriptionHost::subscriptionViewControllerDidTapCancel(TVSubscriptionViewController&) {
  closeSheet();
}

void KWTVChatSubscriptionHost::subscriptionViewControllerDidCompleteSubscription(
    TVSubscriptionViewController&) {
  closeSheet();
}

void KWTVChatSubscriptionHost::tvResubscribeAlertViewControllerDidTapCancel(
    TVResubscribeAlertViewController& alert) {
  alert.dismissViewController(true);
}

void KWTVChatSubscriptionHost::tvResubscribeAlertViewControllerDidTapSubscribe(
    TVResubscribeAlertViewController& alert) {
  std::weak_ptr<KWTVChatViewController> chat = chat_;
  alert.dismissViewController(true, [chat] {
    if (auto c = chat.lock()) c->tappedSubscription();
  });
}

}  // namespace tolvan
