/*
 * Turns a KWForumEmptyView into a table row. The cell owns the view and stretches it over itself,
 * while the element keeps the two numbers and hands them to the view whenever the table asks for a
 * cell.
 */
#include "forum/screens/KWForumEmptyElement.h"

#include "forum/screens/KWForumEmptyView.h"

namespace tolvan {

KWForumEmptyElementCell::KWForumEmptyElementCell(platform::ui::TableViewCellStyle style,
                                                 const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier), emptyView_(KWForumEmptyView::create()) {
  contentView().addSubview(emptyView_);
}

void KWForumEmptyElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  // Takes the cell's bounds and not the content view's, so the view gets the size of the whole
  // row.
  emptyView_->setFrame(bounds());
}

KWForumEmptyElement::KWForumEmptyElement(uint32_t gameID, uint32_t viewType)
    : gameID_(gameID), viewType_(viewType) {
  setBorderStyle(RZElementBorderStyleNone);
}

std::shared_ptr<RZElementCell> KWForumEmptyElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWForumEmptyElementCell>(platform::ui::TableViewCellStyle::Default,
                                                      reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWForumEmptyElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // A reused cell may still show another element's type, so the numbers are set on every request
  // and not in makeCell. A null cell or one of another class fails the cast and is returned as it
  // is.
  if (auto* own = dynamic_cast<KWForumEmptyElementCell*>(cell.get()))
    own->emptyView().setGameID(gameID_, viewType_);
  return cell;
}

}  // namespace tolvan
