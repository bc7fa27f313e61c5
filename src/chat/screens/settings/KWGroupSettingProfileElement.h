#pragma once
// The first row of the group option screens, 89 points high at any width:
// the group's large avatar, its name on one line and its id line under it.
// A discussion's name is followed by the rename pencil; a clan's name may
// run to the end of the row.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWAvatarView;
class KWClanVM;
class KWDiscussionVM;

class KWGroupSettingProfileElementCell : public RZElementCell {
 public:
  static constexpr uint32_t kTypeDiscussion = 1;
  static constexpr uint32_t kTypeClan = 2;
  static constexpr double kAvatarSide = 53;
  static constexpr double kInset = 16;
  static constexpr double kPencilGap = 12;
  static constexpr double kLineGap = 4;

  KWGroupSettingProfileElementCell(platform::ui::TableViewCellStyle style,
                                   const std::string& reuseIdentifier);
  std::string className() const override { return "KWGroupSettingProfileElementCell"; }

  void setDiscussion(std::shared_ptr<KWDiscussionVM> discussion);
  void setClan(std::shared_ptr<KWClanVM> clan);
  // 1 or 2 lays the pencil out for that type; the same type or another value changes nothing.
  void setType(uint32_t type);
  uint32_t type() const { return type_; }

  KWAvatarView& avatar() const { return *avatar_; }
  platform::ui::View& detailContainer() const { return *detailContainer_; }
  platform::ui::ImageView& editIcon() const { return *editIcon_; }
  platform::ui::Label& lblName() const { return *lblName_; }
  platform::ui::Label& lblGroupID() const { return *lblGroupID_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  uint32_t type_ = 0;
  std::shared_ptr<KWAvatarView> avatar_;
  std::shared_ptr<KWDiscussionVM> discussion_;
  std::shared_ptr<KWClanVM> clan_;
  std::shared_ptr<platform::ui::View> detailContainer_;
  std::shared_ptr<platform::ui::ImageView> editIcon_;
  std::shared_ptr<platform::ui::Label> lblName_;
  std::shared_ptr<platform::ui::Label> lblGroupID_;
};

class KWGroupSettingProfileElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 89;

  KWGroupSettingProfileElement() = default;
  static std::shared_ptr<KWGroupSettingProfileElement> initWithDiscussion(std::shared_ptr<KWDiscussionVM> d);
  static std::shared_ptr<KWGroupSettingProfileElement> initWithClan(std::shared_ptr<KWClanVM> clan);
  std::string className() const override { return "KWGroupSettingProfileElement"; }

  uint32_t type() const { return type_; }
  const std::shared_ptr<KWDiscussionVM>& discussion() const { return discussion_; }
  const std::shared_ptr<KWClanVM>& clan() const { return clan_; }

  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  double requiredHeightForWidth(double) override { return kHeight; }
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override;

 private:
  uint32_t type_ = 0;
  std::shared_ptr<KWDiscussionVM> discussion_;
  std::shared_ptr<KWClanVM> clan_;
};

}  // namespace tolvan
