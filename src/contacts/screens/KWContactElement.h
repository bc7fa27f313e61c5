#pragma once
// The buddy row of the contact lists (54 points high): the base user row
// plus the presence text at the right and, after the name, the blacklist or
// block mark. The name never runs under the presence text or the mark.

#include <memory>
#include <string>

#include "contacts/screens/KWContactBaseElement.h"
#include "contacts/screens/KWContactCategoryContentElement.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWContactElementCell : public KWContactElementBaseCell {
 public:
  static constexpr double kIndicatorGap = 2;

  KWContactElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWContactElementCell"; }

  platform::ui::ImageView& blockIndicator() const { return *blockIndicator_; }
  platform::ui::Label& statusLabel() const { return *statusLabel_; }

  void configureTheme() override;
  void layoutSubviews() override;

 protected:
  void refreshWithUser() override;

 private:
  std::shared_ptr<platform::ui::ImageView> blockIndicator_;
  std::shared_ptr<platform::ui::Label> statusLabel_;
};

class KWContactElement : public KWContactCategoryContentElement, public RZElementDynamicHeight {
 public:
  static std::shared_ptr<KWContactElement> create(std::shared_ptr<KWUserVM> user);
  std::string className() const override { return "KWContactElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override;
  // The user is online.
  bool isActive() const override;

  bool avatarShouldIndicateStatus() const { return avatarShouldIndicateStatus_; }
  void setAvatarShouldIndicateStatus(bool v) { avatarShouldIndicateStatus_ = v; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override { return std::make_shared<KWContactElement>(); }

 private:
  bool avatarShouldIndicateStatus_ = false;
};

}  // namespace tolvan
