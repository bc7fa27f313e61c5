#pragma once
// The member grid row of the group option screens: the members as tiles
// under "<title> (<count>)", then an add and a remove button when the owner
// of the row allows them. The row is at most two rows of tiles high; the
// number of member tiles is cut so that tiles and buttons fit in them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chat/screens/settings/KWChatSettingsMembersElementCell.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWChatSettingsMembersElement;
class KWUserVM;

class KWChatSettingsMembersElementDelegate {
 public:
  virtual ~KWChatSettingsMembersElementDelegate() = default;
  virtual void chatSettingsMembersElementDidAddButton(KWChatSettingsMembersElement&) {}
  virtual void chatSettingsMembersElementDidTapKick(KWChatSettingsMembersElement&) {}
};

class KWChatSettingsMembersElement : public RZElement,
                                     public RZElementDynamicHeight,
                                     public KWChatSettingsMembersElementCellDelegate {
 public:
  // 35 header, 18 gap, 67 tile, 18 bottom; 85 a row of tiles, 48 a row of buttons.
  static constexpr double kOneRowHeight = 138;
  static constexpr double kButtonsRowHeight = 204;
  static constexpr double kTwoRowsHeight = 223;

  KWChatSettingsMembersElement() = default;
  static std::shared_ptr<KWChatSettingsMembersElement> create() {
    return std::make_shared<KWChatSettingsMembersElement>();
  }
  std::string className() const override { return "KWChatSettingsMembersElement"; }

  const std::vector<std::shared_ptr<KWUserVM>>& users() const { return users_; }
  void setUsers(std::vector<std::shared_ptr<KWUserVM>> users) { users_ = std::move(users); }
  const std::string& membersText() const { return membersText_; }
  void setMembersText(std::string text) { membersText_ = std::move(text); }
  int64_t totalCount() const { return totalCount_; }
  void setTotalCount(int64_t count) { totalCount_ = count; }
  bool allowAddUser() const { return allowAddUser_; }
  void setAllowAddUser(bool v) { allowAddUser_ = v; }
  bool allowKickUser() const { return allowKickUser_; }
  void setAllowKickUser(bool v) { allowKickUser_ = v; }
  void setDelegate(std::weak_ptr<KWChatSettingsMembersElementDelegate> d) { delegate_ = std::move(d); }
  // What the grid's cell follows the shown members' records with.
  void setUserChanges(KWChatSettingsMembersElementCell::UserChanges changes) {
    userChanges_ = std::move(changes);
  }
  uint64_t maxNumberOfUsers() const { return maxNumberOfUsers_; }
  // "<title> (<count>)", as the header shows it.
  std::string headerText() const;

  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  // Also decides how many members are shown.
  double requiredHeightForWidth(double width) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  void chatSettingsMemebersElementCellDidTapAddButton(KWChatSettingsMembersElementCell&) override;
  void chatSettingsMemebersElementCellDidTapKickButton(KWChatSettingsMembersElementCell&) override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override { return create(); }

 private:
  std::vector<std::shared_ptr<KWUserVM>> users_;
  std::string membersText_;
  int64_t totalCount_ = 0;
  bool allowAddUser_ = false;
  bool allowKickUser_ = false;
  std::weak_ptr<KWChatSettingsMembersElementDelegate> delegate_;
  KWChatSettingsMembersElementCell::UserChanges userChanges_;
  uint64_t maxNumberOfUsers_ = 0;
};

}  // namespace tolvan
