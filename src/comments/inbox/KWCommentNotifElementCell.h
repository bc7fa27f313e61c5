#pragma once
// The cell of one comment notification: the acting user's round avatar (40
// points scaled: the picture the notification names, the default avatar
// until it arrives; only http(s) addresses are loaded, and a picture that
// arrives for another notification is dropped; a user the notification names
// no picture for shows the initials of the name on a colour of the name),
// the coloured text beside it, the unread tint, and a clear button over the
// whole cell that takes the tap.

#include <memory>

#include "comments/KWCommentNotification.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

class KWAvatarView;
class KWCommentNotifElementCell;

class KWCommentNotifElementCellDelegate {
 public:
  virtual ~KWCommentNotifElementCellDelegate() = default;
  virtual void commentNotifElementCellTapped(KWCommentNotifElementCell&) {}
};

class KWCommentNotifElementCell : public RZElementCell {
 public:
  KWCommentNotifElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWCommentNotifElementCell"; }

  void setDelegate(std::weak_ptr<KWCommentNotifElementCellDelegate> d) { delegate_ = std::move(d); }
  void setNotif(const std::shared_ptr<KWCommentNotification>& notif);
  const std::shared_ptr<KWCommentNotification>& notif() const { return notif_; }
  void tappedCell();
  // The height the cell needs at a width.
  double requiredHeightForWidth(double width) const;

  void configureConstraints() override;
  void layoutSubviews() override;

  const std::shared_ptr<platform::ui::Label>& notifLabel() const { return notifLabel_; }
  const std::shared_ptr<KWAvatarView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<platform::ui::Button>& actionBtn() const { return actionBtn_; }

 private:
  void build();
  void applyBackground();

  std::weak_ptr<KWCommentNotifElementCellDelegate> delegate_;
  std::shared_ptr<KWCommentNotification> notif_;
  std::shared_ptr<platform::ui::Label> notifLabel_;
  std::shared_ptr<KWAvatarView> avatarView_;
  std::shared_ptr<platform::ui::Button> actionBtn_;
  bool built_ = false;
};

}  // namespace tolvan
