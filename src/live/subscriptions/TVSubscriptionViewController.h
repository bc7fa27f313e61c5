#pragma once
// The sheet in which a viewer subscribes to a live channel with crystals: a
// title bar with a close button, the validity badge while a subscription
// runs, a description, the crystal balance with a top-up button and one row
// per plan the server offers. A tap on a plan's button subscribes at once
// when the known balance covers the price; while that request is in flight
// further taps do nothing, so a double tap never pays twice. The balance
// follows the live manager (top-ups, gifts and subscriptions made anywhere)
// and after a failed request is read back from the server.

#include <cstdint>
#include <functional>
#include <memory>

#include "live/KWTVGiftModels.h"
#include "live/subscriptions/TVSubscriptionElement.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWPaddingLabel;
class KWTVManager;
class RZElementsDatasource;
class TVSubscriptionViewController;

class TVSubscriptionViewControllerDelegate {
 public:
  virtual ~TVSubscriptionViewControllerDelegate() = default;
  virtual void subscriptionViewControllerDidTapCancel(TVSubscriptionViewController& sheet) = 0;
  virtual void subscriptionViewControllerDidCompleteSubscription(TVSubscriptionViewController& sheet) = 0;
};

class TVSubscriptionViewController : public KWViewController, public TVSubscriptionElementDelegate {
 public:
  static constexpr double kSidePadding = TVSubscriptionElementCell::kSidePadding;
  static constexpr double kTopBarHeight = 41;
  static constexpr double kAnimationSeconds = 0.25;

  // Made with KWViewController::make, which starts it (reads and requests the balance).
  TVSubscriptionViewController(KWTVChannelSubscriptionInfo info,
                               std::weak_ptr<TVSubscriptionViewControllerDelegate> delegate,
                               std::shared_ptr<KWTVManager> manager);
  static std::shared_ptr<TVSubscriptionViewController> initWithSubscriptionInfo(
      KWTVChannelSubscriptionInfo info, std::weak_ptr<TVSubscriptionViewControllerDelegate> delegate,
      std::shared_ptr<KWTVManager> manager);
  std::string className() const override { return "TVSubscriptionViewController"; }
  bool showNavigationBar() const override { return false; }

  void updateSubscriptionInfo(KWTVChannelSubscriptionInfo info);
  void animateShowWithSuperview(platform::ui::View& superview, const platform::ui::Rect& frame,
                                std::function<void()> completion = {});
  // Nothing (and no completion) when the sheet is not in a view.
  void animateHideWithCompletion(std::function<void()> completion = {});
  bool isPresentedIn(const platform::ui::View& view) const;
  void updateFrame(const platform::ui::Rect& frame);

  void subscriptionElementDidTapSubscribe(TVSubscriptionElement& element) override;
  void didTapTopUp();
  void didTapCancel();

  const KWTVChannelSubscriptionInfo& subscriptionInfo() const { return subscriptionInfo_; }
  int64_t currentBalance() const { return currentBalance_; }
  void setCurrentBalance(int64_t balance);
  bool isSubscribing() const { return subscribing_; }

  // Views (tests and the host).
  platform::ui::Label& titleLabel() const { return *lblSubscribeTitle_; }
  KWPaddingLabel& expiryLabel() const { return *lblExpiry_; }
  platform::ui::Label& descriptionLabel() const { return *lblSubscribeDesc_; }
  platform::ui::Label& balanceLabel() const { return *lblCrystalCount_; }
  const std::shared_ptr<platform::ui::Button>& topUpButton() const { return btnTopUp_; }
  const std::shared_ptr<platform::ui::Button>& cancelButton() const { return btnCancel_; }
  const std::shared_ptr<platform::ui::ImageView>& crystalIcon() const { return iconCrystal_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<platform::ui::View>& tableDivider() const { return tableTopDivider_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

 private:
  // Binds the buttons and builds the rows (called by KWViewController::make).
  void start() override;
  void refreshExpiry();
  void buildRows(class RZRootElement& root);
  void readBackBalance();

  std::weak_ptr<TVSubscriptionViewControllerDelegate> delegate_;
  KWTVChannelSubscriptionInfo subscriptionInfo_;
  std::shared_ptr<KWTVManager> manager_;
  std::shared_ptr<platform::ui::Label> lblSubscribeTitle_;
  std::shared_ptr<KWPaddingLabel> lblExpiry_;
  std::shared_ptr<platform::ui::Label> lblSubscribeDesc_;
  std::shared_ptr<platform::ui::View> topBar_, titleDivider_;
  std::shared_ptr<platform::ui::ImageView> iconCrystal_;
  std::shared_ptr<platform::ui::Label> lblCrystalCount_;
  std::shared_ptr<platform::ui::Button> btnTopUp_;
  std::shared_ptr<platform::ui::View> tableTopDivider_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  std::shared_ptr<platform::ui::Button> btnCancel_;
  int64_t currentBalance_ = 0;
  bool subscribing_ = false;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
