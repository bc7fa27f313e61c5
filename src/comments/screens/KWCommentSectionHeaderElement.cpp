/*
 * Draws the title row above a section of comments. The element holds the title and the two section
 * flags and copies what the cell needs into it each time the table asks for a row. The cell then
 * places the header view and the separator lines during layout, so a changed flag shows only after
 * a layout pass.
 */
#include "comments/screens/KWCommentSectionHeaderElement.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWScale.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<KWCommentSectionHeaderView> KWCommentSectionHeaderView::create() {
  auto view = std::make_shared<KWCommentSectionHeaderView>();
  // Registration takes the shared pointer, which doesn't exist yet inside the constructor. Views
  // made without create() get their first colour but are not registered here for theme changes.
  kwRegisterThemeable(view.get(), view);
  return view;
}

KWCommentSectionHeaderView::KWCommentSectionHeaderView()
    : titleLabel_(std::make_shared<platform::ui::Label>()) {
  setBackgroundColor(platform::Color::clear());
  titleLabel_->setFont(KWTheme::fontOfSize(12));
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Left);
  addSubview(titleLabel_);
  configureTheme();
}

std::string KWCommentSectionHeaderView::title() const {
  return titleLabel_->text();
}
void KWCommentSectionHeaderView::setTitle(const std::string& title) {
  titleLabel_->setText(title);
}

void KWCommentSectionHeaderView::configureTheme() {
  if (auto theme = kwAppThemeOf(this)) titleLabel_->setTextColor(theme->common()->primaryLighterTextColor());
}

void KWCommentSectionHeaderView::layoutSubviews() {
  View::layoutSubviews();
  const Rect b = bounds();
  // The title loses 10 points on each side, so a width of 375 leaves 355; below 20 the width is
  // held at 0 instead of going negative.
  titleLabel_->setFrame(Rect{10, 0, std::max(0.0, b.width() - 20), b.height()});
}

KWCommentSectionHeaderElementCell::KWCommentSectionHeaderElementCell(platform::ui::TableViewCellStyle style,
                                                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier), header_(KWCommentSectionHeaderView::create()) {
  contentView().addSubview(header_);
}

void KWCommentSectionHeaderElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const Rect b = contentView().bounds();
  const double h = header_->requiredHeightForWidth(b.width());
  // Placed from the bottom up: in a 44 point row the 30 point header starts at 44 - 10 - 30 = 4.
  header_->setFrame(Rect{0, b.height() - 10 - h, b.width(), h});
  const double m = KWScale::scaleCGFloatWidth375(12);
  const double px = KWTheme::pixel();
  topSeperator().setFrame(isSectionDivider ? Rect{0, 0, b.width(), px} : Rect{m, 0, b.width() - 2 * m, px});
  bottomSeperator().setFrame(Rect{m, b.height() - px, b.width() - 2 * m, px});
}

std::shared_ptr<RZElementCell> KWCommentSectionHeaderElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWCommentSectionHeaderElementCell>(platform::ui::TableViewCellStyle::Default,
                                                                reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWCommentSectionHeaderElement::cellForTableView(
    platform::ui::TableView& tableView) {
  // Set before the base call, so the style is already in place while the base prepares the cell.
  setBorderStyle(isFirstSection ? RZElementBorderStyleNone : RZElementBorderStyleTop);
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* own = dynamic_cast<KWCommentSectionHeaderElementCell*>(cell.get())) {
    own->header().setTitle(title);
    own->isSectionDivider = isSectionDivider;
    // The divider flag is read only in layoutSubviews. A reused cell of unchanged size might not
    // be laid out again by itself and would keep the previous row's line.
    own->setNeedsLayout();
  }
  return cell;
}

}  // namespace tolvan
