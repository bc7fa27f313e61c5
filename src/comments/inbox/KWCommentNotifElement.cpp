/*
 * Measures a notification row and fills the cell that shows it. Both paths hand the same
 * notification to the same class of cell, so the measured height fits what is drawn. A tap comes
 * back the other way, from the cell to this element and on to the element's delegate.
 */
#include "comments/inbox/KWCommentNotifElement.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWScale.h"

namespace tolvan {

KWCommentNotifElementCell& KWCommentNotifElement::sizingCell() {
  static auto cell =
      RZElementCell::make<KWCommentNotifElementCell>(platform::ui::TableViewCellStyle::Default, "");
  return *cell;
}

double KWCommentNotifElement::requiredHeightForWidth(double width) {
  // The height is kept for the last width asked; a new width measures again.
  if (width == myWidth_) return myHeight_;
  auto& cell = sizingCell();
  cell.setNotif(notif_);
  myWidth_ = width;
  myHeight_ = cell.requiredHeightForWidth(width);
  return myHeight_;
}

std::shared_ptr<RZElementCell> KWCommentNotifElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWCommentNotifElementCell>(platform::ui::TableViewCellStyle::Default,
                                                        reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWCommentNotifElement::cellForTableView(
    platform::ui::TableView& tableView) {
  // The separator runs from the text's leading edge to the right edge.
  setLayoutBottomSeperator([](const platform::ui::Rect& bounds, platform::ui::View& separator) {
    // Before scaling 13 + 40 + 10 = 63: the margin, avatar and gap that the cell's own layout adds
    // up for its text.
    const double x = KWScale::scaleCGFloatWidth375(13) + KWScale::scaleCGFloatWidth375(40) +
                     KWScale::scaleCGFloatWidth375(10);
    separator.setFrame({x, bounds.height() - KWTheme::pixel(), bounds.width() - x, KWTheme::pixel()});
  });
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* row = dynamic_cast<KWCommentNotifElementCell*>(cell.get())) {
    // Set on each call, because a reused cell may still hold another row's delegate and
    // notification.
    row->setDelegate(platform::sharedSelf(this));
    row->setNotif(notif_);
  }
  return cell;
}

void KWCommentNotifElement::commentNotifElementCellTapped(KWCommentNotifElementCell&) {
  if (auto d = delegate_.lock()) d->commentNotifElementDidSelect(*this);
}

}  // namespace tolvan
