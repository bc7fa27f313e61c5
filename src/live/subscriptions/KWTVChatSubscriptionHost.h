#pragma once
// The chat screen's subscriptions: the sheet it slides up over the chat on
// the subscription button (made on first use and kept, following every new
// info), and the expiry reminder it checks after new info, a channel update
// and the view's load. The host answers the sheet and the alert: closing or
// a completed subscription gives the tab header back and hides the sheet;
// resubscribe dismisses the alert and then opens the sheet.

#include <functional>
#include <memory>

#include "live/subscriptions/TVResubscribeAlertViewController.h"
#include "live/subscriptions/TVSubscriptionViewController.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWTVChatViewController;
class KWTVManager;

class KWTVChatSubscriptionHost : public TVSubscriptionViewControllerDelegate,
                                 public TVResubscribeAlertViewControllerDelegate,
                                 public std::enable_shared_from_this<KWTVChatSubscriptionHost> {
 public:
  // Where the alert is presented from (the front-most presented screen).
  using Presenter = std::function<platform::ui::ViewController*()>;

  // The chat screen's services keep the host; the host holds the screen weakly.
  KWTVChatSubscriptionHost(std::weak_ptr<KWTVManager> manager, Presenter presenter);

  void showSheet(KWTVChatViewController& chat);
  void subscriptionStateChanged(KWTVChatViewController& chat);
  void checkSubscriptionReminder(KWTVChatViewController& chat);

  void subscriptionViewControllerDidTapCancel(TVSubscriptionViewController& sheet) override;
  void subscriptionViewControllerDidCompleteSubscription(TVSubscriptionViewController& sheet) override;
  void tvResubscribeAlertViewControllerDidTapSubscribe(TVResubscribeAlertViewController& alert) override;
  void tvResubscribeAlertViewControllerDidTapCancel(TVResubscribeAlertViewController& alert) override;

  const std::shared_ptr<TVSubscriptionViewController>& sheet() const { return sheet_; }
  std::shared_ptr<TVResubscribeAlertViewController> alert() const { return alert_.lock(); }

 private:
  void closeSheet();

  std::weak_ptr<KWTVManager> manager_;
  Presenter presenter_;
  std::weak_ptr<KWTVChatViewController> chat_;
  std::shared_ptr<TVSubscriptionViewController> sheet_;
  std::weak_ptr<TVResubscribeAlertViewController> alert_;
};

}  // namespace tolvan
