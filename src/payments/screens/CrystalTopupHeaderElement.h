/*
 * Declares the account row's cell and the element that feeds it. The element's values are set at
 * construction and have no setters, so showing a changed balance takes a new element. The cell
 * keeps no copy of the name or balance beyond its label texts and gets them through fill.
 */
#pragma once
// The top-up screen's header row: the signed-in user's avatar, "account:
// name" and "balance: 1,234" (labels in the lighter text colour, values in
// the primary one, taken at fill time). 75 pt high at every width.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

// Forward declarations are enough here, as this header only names these types in shared pointers.
class KWAvatarView;
class KWAvatarViewUser;

class CrystalTopupHeaderElementCell : public RZElementCell {
 public:
  static constexpr double kAvatarSize = 41;
  CrystalTopupHeaderElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "CrystalTopupHeaderElementCell"; }
  void configureTheme() override;
  void layoutSubviews() override;

  // Replaces the name, balance and avatar user together, so a cell can be filled again for another
  // element.
  void fill(const std::string& accountName, int64_t balance, std::shared_ptr<KWAvatarViewUser> user);
  platform::ui::Label& topupAccountLbl() const { return *topupAccountLbl_; }
  platform::ui::Label& balanceLbl() const { return *balanceLbl_; }
  const std::shared_ptr<KWAvatarView>& avatarView() const { return avatarView_; }

 private:
  std::shared_ptr<KWAvatarView> avatarView_;
  std::shared_ptr<platform::ui::Label> topupAccountLbl_;
  std::shared_ptr<platform::ui::Label> balanceLbl_;
};

class CrystalTopupHeaderElement : public RZElement, public RZElementDynamicHeight {
 public:
  // Leaves (75 - 41) / 2 = 17 pt above and below the avatar.
  static constexpr double kHeight = 75;
  CrystalTopupHeaderElement(std::string accountName, int64_t balance, std::shared_ptr<KWAvatarViewUser> user)
      : accountName_(std::move(accountName)), balance_(balance), user_(std::move(user)) {}
  std::string className() const override { return "CrystalTopupHeaderElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }

  const std::string& accountName() const { return accountName_; }
  int64_t balance() const { return balance_; }

 protected:
  // Name and balance are copied, while the avatar user is shared between both elements.
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<CrystalTopupHeaderElement>(accountName_, balance_, user_);
  }

 private:
  std::string accountName_;
  int64_t balance_;
  std::shared_ptr<KWAvatarViewUser> user_;
};

}  // namespace tolvan
