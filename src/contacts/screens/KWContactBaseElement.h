#pragma once
// The plainest user row: the user's avatar and display name. Its cell is the
// base of every user cell of the contact lists (buddy rows, picker rows,
// blacklist rows): avatar 42 points square at x 15, the name from x 69.5,
// both centred vertically, the separators starting under the name.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

class KWAvatarView;
class KWUserVM;

class KWContactElementBaseCell : public RZElementCell {
 public:
  static constexpr double kAvatarX = 15;
  static constexpr double kAvatarSide = 42;
  static constexpr double kNameX = 69.5;
  static constexpr double kRightInset = 15;

  KWContactElementBaseCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWContactElementBaseCell"; }

  const std::shared_ptr<KWUserVM>& user() const { return user_; }
  // Stores the user, then refreshWithUser.
  void setUser(std::shared_ptr<KWUserVM> user);
  bool avatarShouldIndicateStatus() const { return avatarShouldIndicateStatus_; }
  void setAvatarShouldIndicateStatus(bool v);

  KWAvatarView& avatarThumbnail() const { return *avatarThumbnail_; }
  platform::ui::Label& nameLabel() const { return *nameLabel_; }

  void configureTheme() override;
  void layoutSubviews() override;

 protected:
  // Fills the views from the user alone (a reused cell keeps nothing of its
  // previous row).
  virtual void refreshWithUser();
  // The separators from `x` to the cell's right edge.
  void layoutSeparatorsFrom(double x);

 private:
  std::shared_ptr<KWUserVM> user_;
  bool avatarShouldIndicateStatus_ = false;
  std::shared_ptr<KWAvatarView> avatarThumbnail_;
  std::shared_ptr<platform::ui::Label> nameLabel_;
};

class KWContactBaseElement : public RZElement {
 public:
  static std::shared_ptr<KWContactBaseElement> create(std::shared_ptr<KWUserVM> user);
  std::string className() const override { return "KWContactBaseElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;

  const std::shared_ptr<KWUserVM>& user() const { return user_; }
  void setUser(std::shared_ptr<KWUserVM> user) { user_ = std::move(user); }

 protected:
  std::shared_ptr<RZElement> newInstance() const override { return std::make_shared<KWContactBaseElement>(); }

 private:
  std::shared_ptr<KWUserVM> user_;
};

}  // namespace tolvan
