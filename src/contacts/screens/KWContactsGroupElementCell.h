#pragma once
// What the group rows of the contact lists (discussions, clans) share: the
// 54-point row with a 45-point avatar at (15, 5), the name from x 72.5 and
// the member count in parentheses after it. The name is shortened before it
// can push the count (and what a subclass keeps room for) out of the row. A
// tap on the avatar opens the group's chat.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

class KWAvatarView;

class KWContactsGroupElementCell : public RZElementCell {
 public:
  static constexpr double kAvatarX = 15;
  static constexpr double kAvatarY = 5;
  static constexpr double kAvatarSide = 45;
  static constexpr double kNameX = 72.5;
  static constexpr double kGap = 5;
  static constexpr double kRightInset = 15;

  KWContactsGroupElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

  bool shouldNavigate() const { return shouldNavigate_; }
  // A tap on the avatar opens the group's chat while set (set at creation).
  void setShouldNavigate(bool v);

  KWAvatarView& avatarThumbnail() const { return *avatarThumbnail_; }
  platform::ui::Label& nameLabel() const { return *nameLabel_; }
  platform::ui::Label& countLabel() const { return *countLabel_; }

  void configureTheme() override;

 protected:
  // Lays out avatar, name and count leaving `reserved` points after the
  // count; answers the count label's frame.
  platform::ui::Rect layoutGroupRow(double reserved);

 private:
  bool shouldNavigate_ = true;
  std::shared_ptr<KWAvatarView> avatarThumbnail_;
  std::shared_ptr<platform::ui::Label> nameLabel_;
  std::shared_ptr<platform::ui::Label> countLabel_;
};

}  // namespace tolvan
