/*
 * Builds a thread row with a checkbox in front, from an element that holds the thread and the
 * ticked state and a cell that draws them. The element uses fill() on two paths: for the cell the
 * table shows, and for a sizing cell that measures the height. Layout and measuring both work from
 * the bottom of the time label, so the two must change together.
 */
#include "forum/screens/KWForumThreadSelectElement.h"

#include "forum/screens/KWForumSizingCells.h"
#include "forum/screens/KWForumThreadElement.h"
#include "forum/screens/KWForumThreadView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeContact.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// The ticked image keeps its own colours and the unticked one takes the tint set in
// configureTheme. A missing asset gives null, which layoutSubviews treats as a box of size 0.
std::shared_ptr<platform::ui::Image> checkboxImage(bool checked) {
  auto image =
      platform::ui::ImageAssets::shared().named(checked ? "chat_nav_checkbox_p" : "chat_nav_checkbox_n");
  if (!image) return nullptr;
  return image->withRenderingMode(checked ? platform::ui::ImageRenderingMode::AlwaysOriginal
                                          : platform::ui::ImageRenderingMode::AlwaysTemplate);
}

}  // namespace

KWForumThreadSelectElementCell::KWForumThreadSelectElementCell(platform::ui::TableViewCellStyle style,
                                                               const std::string& reuseIdentifier,
                                                               KWScreenContext context)
    : RZElementCell(style, reuseIdentifier), context_(std::move(context)) {
  threadView_ = KWForumThreadView::create(context_);
  contentView().addSubview(threadView_);
  selectionRadio_ = std::make_shared<platform::ui::ImageView>(checkboxImage(false));
  selectionRadio_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  selectionRadio_->setAccessibilityLabel(className() + ".selectionRadio");
  contentView().addSubview(selectionRadio_);
  // Comes last, as it tints selectionRadio_, which must exist by then.
  configureTheme();
}

void KWForumThreadSelectElementCell::setChecked(bool checked) {
  selectionRadio_->setImage(checkboxImage(checked));
  checked_ = checked;
  // The thread view starts where the box ends, so a change of image may move it.
  setNeedsLayout();
}

void KWForumThreadSelectElementCell::configureTheme() {
  RZElementCell::configureTheme();
  auto theme = kwAppThemeOf(context_);
  if (!theme) return;
  setBackgroundColor(theme->common()->bgColor());
  selectionRadio_->setTintColor(theme->contact()->colorSelectIconTint());
}

void KWForumThreadSelectElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto size = selectionRadio_->image() ? selectionRadio_->image()->size() : platform::ui::Size{};
  selectionRadio_->setFrame(Rect{12, 15, size.width, size.height});
  // A box 20 wide ends at 12 + 20 = 32, leaving the thread view 343 of 375 points. The thread view
  // must be laid out before its time label can give the separator's place.
  const double x = selectionRadio_->frame().maxX();
  const auto content = contentView().bounds();
  threadView_->setFrame(Rect{x, 0, content.width() - x, content.height()});
  threadView_->layoutMyself();
  if (hasLayoutBottomSeperator()) return;
  const double y = threadView_->lblTime().frame().maxY() + KWForumThreadElementCell::kSeparatorGap;
  bottomSeperator().setFrame(Rect{12, y, content.width() - 24, KWTheme::pixel()});
}

// title_ is made from the member thread_, as the parameter has been moved from by then; thread_
// must therefore be declared before title_ in the class.
KWForumThreadSelectElement::KWForumThreadSelectElement(KWForumThread thread, KWScreenContext context)
    : thread_(std::move(thread)), context_(std::move(context)), title_(kwForumSingleLineTitle(thread_)) {
  setBorderStyle(RZElementBorderStyleBottom);
}

std::shared_ptr<RZElementCell> KWForumThreadSelectElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWForumThreadSelectElementCell>(platform::ui::TableViewCellStyle::Default,
                                                             reuseIdentifier, context_);
}

void KWForumThreadSelectElement::fill(KWForumThreadSelectElementCell& cell) const {
  cell.threadView().updateThreadContent(thread_, title_, isSpecialUser(), forumUserTagID(), showUser(),
                                        showViewComment());
}

std::shared_ptr<platform::ui::TableViewCell> KWForumThreadSelectElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* own = dynamic_cast<KWForumThreadSelectElementCell*>(cell.get())) {
    // Both are set on each request, since a table may hand back a cell that last showed another
    // row.
    fill(*own);
    own->setChecked(checked_);
  }
  return cell;
}

// Keeps one result, for the last width measured; a 0 in either field of the cache forces a new
// measurement.
double KWForumThreadSelectElement::requiredHeightForWidth(double width) {
  if (cachedSize_.width != 0 && cachedSize_.height != 0 && cachedSize_.width == width)
    return cachedSize_.height;
  auto& cell = kwForumSizingCell<KWForumThreadSelectElementCell>(context_);
  fill(cell);
  // The 1000 is just room to lay out in, as the height is read from the time label. The sizing
  // cell may already have this width from another row, so setNeedsLayout makes sure the new
  // content is placed.
  cell.setFrame(Rect{0, 0, width, 1000});
  cell.setNeedsLayout();
  cell.layoutIfNeeded();
  const double height =
      cell.threadView().lblTime().frame().maxY() + KWForumThreadElementCell::kSeparatorGap + KWTheme::pixel();
  cachedSize_ = {width, height};
  return height;
}

}  // namespace tolvan
