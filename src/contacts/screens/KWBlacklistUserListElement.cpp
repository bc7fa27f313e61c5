/*
 * Shows one user as a table row. The element keeps the user, makeCell supplies a contact cell, and
 * cellForTableView puts the user into the cell each time the table asks for it.
 */
#include "contacts/screens/KWBlacklistUserListElement.h"

#include "contacts/screens/KWContactBaseElement.h"
#include "platform/ui/TableView.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

std::shared_ptr<KWBlacklistUserListElement> KWBlacklistUserListElement::create(
    std::shared_ptr<KWUserVM> user) {
  auto e = std::make_shared<KWBlacklistUserListElement>();
  e->setUser(std::move(user));
  return e;
}

std::shared_ptr<RZElementCell> KWBlacklistUserListElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWContactElementBaseCell>(platform::ui::TableViewCellStyle::Value1,
                                                       reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWBlacklistUserListElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // Done here rather than in makeCell because a reused cell may still show another row's user.
  if (auto* row = dynamic_cast<KWContactElementBaseCell*>(cell.get())) row->setUser(user_);
  return cell;
}

// The width is ignored: the row takes the theme's contact height whatever the name's length.
double KWBlacklistUserListElement::requiredHeightForWidth(double) {
  return KWTheme::contactsHeight();
}

}  // namespace tolvan
