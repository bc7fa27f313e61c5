/*
 * Ties an empty-state view and the table header's visibility to the table's row counts. A reload
 * through this class recounts the rows and updates both, and setting an empty view ends with such
 * a reload, so a new view is right at once. The section header builder at the end shares none of
 * this state.
 */
#include "ui/views/KWTableView.h"

#include "platform/ui/Label.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

KWTableView::KWTableView(const platform::ui::Rect& frame, platform::ui::TableViewStyle style)
    : TableView(frame, style) {
  setBackgroundColor(platform::ui::Color::clear());
}

bool KWTableView::isEmptyView() const {
  for (int64_t s = 0; s < numberOfSections(); ++s) {
    if (numberOfRows(s) > 0) return false;
  }
  return true;
}

void KWTableView::reloadData() {
  TableView::reloadData();
  const bool empty = isEmptyView();
  if (emptyView_) emptyView_->setHidden(!empty);
  if (tableHeaderView()) tableHeaderView()->setHidden(empty && hideHeaderViewWhenEmpty_);
}

void KWTableView::setEmptyView(std::shared_ptr<platform::ui::View> view) {
  if (emptyView_) emptyView_->removeFromSuperview();
  emptyView_ = std::move(view);
  setEmptyFooterView(emptyView_ != nullptr);
  if (emptyView_) addSubview(emptyView_);
  reloadData();
}

// False only clears the flag; a footer installed earlier stays in place.
void KWTableView::setEmptyFooterView(bool empty) {
  emptyFooterView_ = empty;
  if (empty) setTableFooterView(std::make_shared<platform::ui::View>());
}

std::shared_ptr<platform::ui::View> headerViewWithTitle(const platform::ui::TableView& table,
                                                        const std::string& title) {
  const double width = table.bounds().width();
  auto header = std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, width, 24});
  header->setBackgroundColor(platform::ui::Color::fromRGBHex(0xEFEFEF));
  auto label = std::make_shared<platform::ui::Label>(platform::ui::Rect{15, 0, width, 14});
  label->setFont(KWTheme::fontOfSize(14));
  label->setTextColor(platform::ui::Color::fromRGBHex(0x7E7E7E));
  // Shifts the 14-point label from y 0 to y 5 (12 - 14 / 2), which centres it in the 24-point
  // band.
  label->setCenter({label->center().x, 12});
  label->setText(title);
  header->addSubview(label);
  return header;
}

}  // namespace tolvan
