/*
 * Builds and fills the rows that stand in for an empty comment or notification list. Each
 * element's cellForTableView turns the border off, lets RZElement supply the cell, then adjusts
 * what the empty view in that cell shows. The picture and phrase are fixed when a cell is
 * constructed, whereas the text or the text colour is applied again on every request for a cell.
 */
#include "comments/screens/KWCommentEmptyElement.h"

#include "comments/screens/KWCommentsEmptyView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

KWCommentEmptyElementCell::KWCommentEmptyElementCell(platform::ui::TableViewCellStyle style,
                                                     const std::string& reuseIdentifier,
                                                     const char* imageName, const char* phrase)
    : RZElementCell(style, reuseIdentifier), emptyView_(KWCommentsEmptyView::create(imageName, phrase)) {
  contentView().addSubview(emptyView_);
}

void KWCommentEmptyElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  // Runs after the base layout, so the bounds copied are the ones it leaves; the empty view then
  // fills the whole content view.
  emptyView_->setFrame(contentView().bounds());
}

std::shared_ptr<RZElementCell> KWCommentEmptyElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWCommentEmptyElementCell>(platform::ui::TableViewCellStyle::Default,
                                                        reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWCommentEmptyElement::cellForTableView(
    platform::ui::TableView& tableView) {
  setBorderStyle(RZElementBorderStyleNone);
  auto cell = RZElement::cellForTableView(tableView);
  // The base returns a plain TableViewCell, so the cast finds the empty view; for null or a cell
  // of another class it yields null and the text is skipped.
  if (auto* own = dynamic_cast<KWCommentEmptyElementCell*>(cell.get()))
    own->emptyView().setEmptyText(emptyText);
  return cell;
}

KWCommentNotifEmptyElementCell::KWCommentNotifEmptyElementCell(platform::ui::TableViewCellStyle style,
                                                               const std::string& reuseIdentifier)
    : KWCommentEmptyElementCell(style, reuseIdentifier, "me_nav_img_nonotice", "ky_no_notifs") {}

std::shared_ptr<RZElementCell> KWCommentNotifEmptyElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWCommentNotifEmptyElementCell>(platform::ui::TableViewCellStyle::Default,
                                                             reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWCommentNotifEmptyElement::cellForTableView(
    platform::ui::TableView& tableView) {
  setBorderStyle(RZElementBorderStyleNone);
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* own = dynamic_cast<KWCommentNotifEmptyElementCell*>(cell.get())) {
    // With no theme to be had, the label keeps the colour it already has.
    if (auto theme = kwAppThemeOf(&tableView))
      own->emptyView().label().setTextColor(theme->common()->primaryLighterTextColor());
  }
  return cell;
}

}  // namespace tolvan
