#pragma once
// The crystal top-up screen: the signed-in user's account and crystal
// balance, the grid of top-up offers and, once an offer is picked, the pay
// button pinned above the bottom edge (below the visible area while nothing
// is picked). It loads the offers and a fresh balance under a loading HUD,
// pays through the session's purchase manager (GiftManager), and shows
// every change of the live manager's crystal balance. While it lives the
// purchase manager observes the payment queue and retries an uncommitted
// purchase at every messenger login. It never dismisses itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWScreenContext.h"
#include "payments/CrystalTopupRecords.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class GiftManager;
class KWAvatarViewUser;
class RZElementsDatasource;
class RZRootElement;

class CrystalTopupViewController : public KWViewController {
 public:
  static constexpr const char* kPayButtonID = "CrystalTopup.pay";
  static constexpr double kSelectionAnimationSeconds = 0.3;

  // The signed-in user's display name and avatar ("" and none without one).
  struct CurrentUser {
    std::string displayName;
    std::shared_ptr<KWAvatarViewUser> avatar;
  };
  using CurrentUserSource = std::function<CurrentUser()>;

  CrystalTopupViewController(KWScreenContext context, CurrentUserSource currentUser);
  std::string className() const override { return "CrystalTopupViewController"; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  void didTapPay();
  void setSelectedOption(std::optional<CrystalTopupOption> option);
  const std::optional<CrystalTopupOption>& selectedOption() const { return selectedOption_; }
  const std::vector<CrystalTopupOption>& topupOptions() const { return topupOptions_; }
  uint32_t balance() const { return balance_; }
  platform::ui::Button& payBtn() const { return *payBtn_; }
  platform::ui::TableView& tableView() const { return *tableView_; }

 private:
  std::shared_ptr<GiftManager> giftManager() const;
  void buildElements(RZRootElement& root);
  void updatePayButton();
  void layoutButtonAndTable();
  void startLoading();

  KWScreenContext context_;
  CurrentUserSource currentUser_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  std::shared_ptr<platform::ui::Button> payBtn_;
  std::optional<CrystalTopupOption> selectedOption_;
  std::vector<CrystalTopupOption> topupOptions_;
  uint32_t balance_ = 0;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
