#pragma once
// One followed forum user in a list (the older forum's followed users and
// the newer forum's following list): avatar, name, signature and the time
// the user was last active, 77 points high whatever the width. The bottom
// separator starts under the text (x = 71) and ends 16 points before the
// right edge. A late avatar for a user the row no longer shows is dropped.

#include <memory>
#include <optional>
#include <string>

#include "forum/KWForumUser.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWForumUserElementCell : public RZElementCell {
 public:
  KWForumUserElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWForumUserElementCell"; }
  void setFollowee(const KWForumUser& followee);
  const std::optional<KWForumUser>& followee() const { return followee_; }
  void configureTheme() override;
  void layoutSubviews() override;

  platform::ui::ImageView& avatarView() const { return *avatarView_; }
  platform::ui::Label& nameLbl() const { return *nameLbl_; }
  platform::ui::Label& sigLbl() const { return *sigLbl_; }
  platform::ui::ImageView& activeIcon() const { return *activeIcon_; }
  platform::ui::Label& activeLbl() const { return *activeLbl_; }

 private:
  std::optional<KWForumUser> followee_;
  std::shared_ptr<platform::ui::ImageView> avatarView_;
  std::shared_ptr<platform::ui::View> detailContainer_;
  std::shared_ptr<platform::ui::Label> nameLbl_;
  std::shared_ptr<platform::ui::Label> sigLbl_;
  std::shared_ptr<platform::ui::ImageView> activeIcon_;
  std::shared_ptr<platform::ui::Label> activeLbl_;
};

class KWForumUserElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 77;
  KWForumUserElement();
  std::string className() const override { return "KWForumUserElement"; }
  void setFollowee(KWForumUser followee) { followee_ = std::move(followee); }
  const KWForumUser& followee() const { return followee_; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override;

 private:
  KWForumUser followee_;
};

}  // namespace tolvan
