/*
 * Stands between the table, which asks for heights and cells, and the delegate, which hears of
 * taps. Set the notification before the first height request, because the measured height is
 * remembered by width alone.
 */
#pragma once
// One comment notification as a row: its cell, its height (measured once
// per width with one shared off-screen cell), and the tap handed to the
// datasource.

#include <memory>

#include "comments/KWCommentNotification.h"
#include "comments/inbox/KWCommentNotifElementCell.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWCommentNotifElement;

class KWCommentNotifElementDelegate {
 public:
  virtual ~KWCommentNotifElementDelegate() = default;
  // The empty body lets a delegate leave the tap unhandled.
  virtual void commentNotifElementDidSelect(KWCommentNotifElement&) {}
};

class KWCommentNotifElement : public RZElement,
                              public RZElementDynamicHeight,
                              public KWCommentNotifElementCellDelegate {
 public:
  KWCommentNotifElement() = default;
  std::string className() const override { return "KWCommentNotifElement"; }

  // The one cell serves every element's measuring and holds whatever was measured last, so don't
  // keep content in it.
  static KWCommentNotifElementCell& sizingCell();

  void setDelegate(std::weak_ptr<KWCommentNotifElementDelegate> d) { delegate_ = std::move(d); }
  // The notification is shared, not copied: a status changed elsewhere shows when the cell is next
  // filled.
  void setNotif(std::shared_ptr<KWCommentNotification> notif) { notif_ = std::move(notif); }
  const std::shared_ptr<KWCommentNotification>& notif() const { return notif_; }

  double requiredHeightForWidth(double width) override;
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  void commentNotifElementCellTapped(KWCommentNotifElementCell&) override;

 private:
  std::weak_ptr<KWCommentNotifElementDelegate> delegate_;
  std::shared_ptr<KWCommentNotification> notif_;
  // No real width is -1, so the first request always measures.
  double myWidth_ = -1;
  double myHeight_ = 0;
};

}  // namespace tolvan
