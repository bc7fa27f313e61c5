/*
 * Sizes itself from the number of entries and gives the table whatever height the bounds allow.
 * New entries or a new width invalidate the intrinsic size and request a layout, so a container
 * can ask for the height again. The table calls back into this view for its row count, cells and
 * row height, all based on histories_. The natural height and the layout add up the same constants
 * and must be changed together.
 */
#include "luckydraw/views/native/KWLuckyDrawHistoryView.h"

#include <algorithm>

#include "luckydraw/KWLuckyDrawHistoryObject.h"
#include "luckydraw/views/native/KWLuckyDrawHistoryTableViewCell.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"

namespace tolvan {

// The table needs a shared pointer to its data source and delegate, which the constructor cannot
// supply yet. A view built directly would have a table without rows.
std::shared_ptr<KWLuckyDrawHistoryView> KWLuckyDrawHistoryView::create(const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWLuckyDrawHistoryView>(frame);
  view->historyTable_->setDataSource(view);
  view->historyTable_->setDelegate(view);
  return view;
}

KWLuckyDrawHistoryView::KWLuckyDrawHistoryView(const platform::ui::Rect& frame)
    : View(frame),
      titleLabel_(std::make_shared<platform::ui::Label>()),
      separatorView_(std::make_shared<platform::ui::View>()),
      historyTable_(std::make_shared<platform::ui::TableView>(platform::ui::TableViewStyle::Plain)) {
  const auto& popover = *kwAppThemeOf(this)->popover();
  setBackgroundColor(platform::ui::Color::clear());
  titleLabel_->setText(kwPhraseOf(this, "ky_luckydraw_history_title"));
  titleLabel_->setFont(KWTheme::boldFontOfSize(16));
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  titleLabel_->setTextColor(popover.primaryTextColor());
  separatorView_->setBackgroundColor(popover.cellSeparatorColor());
  historyTable_->setShowsVerticalScrollIndicator(false);
  historyTable_->setShowsHorizontalScrollIndicator(false);
  historyTable_->setAllowsSelection(false);
  historyTable_->setBounces(false);
  historyTable_->setBackgroundColor(platform::ui::Color::clear());
  historyTable_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  historyTable_->setAccessibilityIdentifier("KWLuckyDrawHistoryView.table");
  addSubview(titleLabel_);
  addSubview(separatorView_);
  addSubview(historyTable_);
}

void KWLuckyDrawHistoryView::setHistories(std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories) {
  // Stored before the reload, because the table reads the count and the entries from this vector.
  histories_ = std::move(histories);
  invalidateIntrinsicContentSize();
  setNeedsLayout();
  historyTable_->reloadData();
}

void KWLuckyDrawHistoryView::configureWidth(double width) {
  width_ = width;
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

// Three entries give 78 + 156 = 234 points plus one device pixel; an empty list leaves the 78 and
// the pixel.
double KWLuckyDrawHistoryView::naturalHeight() const {
  return kTitleTop + kTitleHeight + kSeparatorGap + KWTheme::pixel() + kTableGap +
         kRowHeight * static_cast<double>(histories_.size()) + kTableBottom;
}

platform::ui::Size KWLuckyDrawHistoryView::sizeThatFits(platform::ui::Size size) const {
  // A configured width wins over the offered one, and the offered height is ignored, so the result
  // can be taller than the space available.
  return {width_.value_or(size.width), naturalHeight()};
}

platform::ui::Size KWLuckyDrawHistoryView::intrinsicContentSize() const {
  // Until a width is configured only the height is intrinsic, and the container chooses the width.
  return {width_.value_or(platform::ui::kNoIntrinsicMetric), naturalHeight()};
}

void KWLuckyDrawHistoryView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  titleLabel_->setFrame({0, kTitleTop, b.width(), kTitleHeight});
  const double separatorY = titleLabel_->frame().maxY() + kSeparatorGap;
  separatorView_->setFrame({0, separatorY, b.width(), KWTheme::pixel()});
  const double tableY = separatorY + KWTheme::pixel() + kTableGap;
  // Clamped at 0 for bounds too low to hold even the title part. At the natural height the room
  // equals the wanted height; in a 150-point view it is 72 less the pixel.
  const double room = std::max(0.0, b.height() - tableY - kTableBottom);
  const double wanted = kRowHeight * static_cast<double>(histories_.size());
  historyTable_->setFrame(
      {kTableSideInset, tableY, std::max(0.0, b.width() - 2 * kTableSideInset), std::min(wanted, room)});
}

int64_t KWLuckyDrawHistoryView::numberOfRows(platform::ui::TableView&, int64_t) {
  return static_cast<int64_t>(histories_.size());
}

std::shared_ptr<platform::ui::TableViewCell> KWLuckyDrawHistoryView::cellForRow(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
  // The cast yields null both when there is nothing to reuse and when the cell is of another type;
  // either way a new cell is made.
  auto reused = table.dequeueReusableCell(KWLuckyDrawHistoryTableViewCell::kReuseIdentifier);
  auto cell = std::dynamic_pointer_cast<KWLuckyDrawHistoryTableViewCell>(reused);
  if (!cell) cell = std::make_shared<KWLuckyDrawHistoryTableViewCell>();
  const auto row = static_cast<size_t>(ip.row);
  // A row beyond the entries gets null, which empties the cell instead of reading past the
  // vector's end.
  cell->setHistory(row < histories_.size() ? histories_[row] : nullptr);
  return cell;
}

}  // namespace tolvan
