/*
 * Draws and measures a thread row with a check mark at its left. The element holds the thread, its
 * one-line title and the checked state, and pushes them into a cell through fill() and
 * setChecked() whenever the table asks for one. Measuring sends the same content through the same
 * layout code on an off-screen cell, so a change in layoutMyself() reaches both the drawn row and
 * its height. The height is read from the bottom separator, which is placed from the thread view's
 * time label.
 */
#include "forumv2/screens/ForumV2ThreadSelectElement.h"

#include <algorithm>

#include "forum/screens/KWForumSizingCells.h"
#include "forumv2/screens/ForumV2ThreadElement.h"
#include "forumv2/screens/ForumV2ThreadView.h"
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

// The unchecked picture becomes a template, so it takes the theme's tint; the checked one keeps
// its own colours. A picture that can't be found comes back null, and the layout allows for that.
std::shared_ptr<platform::ui::Image> radioImage(bool checked) {
  auto image =
      platform::ui::ImageAssets::shared().named(checked ? "chat_nav_checkbox_p" : "chat_nav_checkbox_n");
  if (!image || checked) return image;
  return image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
}

}  // namespace

ForumV2ThreadSelectElementCell::ForumV2ThreadSelectElementCell(platform::ui::TableViewCellStyle style,
                                                               const std::string& reuseIdentifier,
                                                               KWScreenContext context)
    : RZElementCell(style, reuseIdentifier), context_(std::move(context)) {
  threadView_ = ForumV2ThreadView::create(context_);
  selectionRadio_ = std::make_shared<platform::ui::ImageView>(radioImage(false));
  selectionRadio_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  selectionRadio_->setAccessibilityIdentifier(className() + ".selectionRadio");
  contentView().addSubview(selectionRadio_);
  contentView().addSubview(threadView_);
  // Comes last because it colours the radio view, which must exist by then.
  configureTheme();
}

void ForumV2ThreadSelectElementCell::setChecked(bool checked) {
  checked_ = checked;
  selectionRadio_->setImage(radioImage(checked));
  // The two pictures may differ in size, and the thread view starts where the mark ends, so a new
  // mark needs a new layout.
  setNeedsLayout();
}

void ForumV2ThreadSelectElementCell::configureTheme() {
  RZElementCell::configureTheme();
  if (auto theme = kwAppThemeOf(context_)) {
    contentView().setBackgroundColor(theme->common()->bgColor());
    selectionRadio_->setTintColor(theme->contact()->colorSelectIconTint());
  }
}

void ForumV2ThreadSelectElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  layoutMyself();
}

void ForumV2ThreadSelectElementCell::layoutMyself() {
  // Without a picture the mark has no size and the thread view starts at 12. With one 20 points
  // wide it starts at 32 and gets the remaining width, never less than 0.
  const auto size = selectionRadio_->image() ? selectionRadio_->image()->size() : platform::ui::Size{};
  selectionRadio_->setFrame(Rect{12, 15, size.width, size.height});
  const Rect b = contentView().bounds();
  const double x = selectionRadio_->frame().maxX();
  threadView_->setFrame(Rect{x, 0, std::max(0.0, b.width() - x), b.height()});
  // Laid out at once, because the separator below is placed from the time label's frame, which
  // would otherwise still be that of the last layout.
  threadView_->layoutMyself();
  if (hasLayoutBottomSeperator()) return;
  const double y = threadView_->lblTime().frame().maxY() + ForumV2ThreadElementCell::kSeparatorGap;
  bottomSeperator().setFrame(Rect{12, y, b.width() - 24, KWTheme::pixel()});
}

// The title is made from the base's threadContent(), because `thread` has already been moved into
// the base by then.
ForumV2ThreadSelectElement::ForumV2ThreadSelectElement(ForumV2Thread thread, KWScreenContext context)
    : ForumV2ThreadElementProtocol(std::move(thread)),
      context_(std::move(context)),
      title_(ForumV2ThreadSingleLineTitle(threadContent())) {}

std::shared_ptr<RZElementCell> ForumV2ThreadSelectElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<ForumV2ThreadSelectElementCell>(platform::ui::TableViewCellStyle::Default,
                                                             reuseIdentifier, context_);
}

void ForumV2ThreadSelectElement::fill(ForumV2ThreadView& view) const {
  view.updateThreadContent(threadContent(), title_, isSpecialUser(), forumUserTagID(), showUser(),
                           showViewComment());
}

std::shared_ptr<platform::ui::TableViewCell> ForumV2ThreadSelectElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* own = dynamic_cast<ForumV2ThreadSelectElementCell*>(cell.get())) {
    fill(own->threadView());
    // Cells are reused, so the mark is set on every pass, also when it is unchecked; otherwise a
    // row could show the mark of the row that used the cell before.
    own->setChecked(checked_);
  }
  return cell;
}

double ForumV2ThreadSelectElement::requiredHeightForWidth(double width) {
  // A width or height of 0 means nothing has been measured yet. A hit needs exactly the same
  // width, and a new width overwrites the kept one.
  if (cachedSize_.width != 0 && cachedSize_.height != 0 && cachedSize_.width == width)
    return cachedSize_.height;
  auto& cell = kwForumSizingCell<ForumV2ThreadSelectElementCell>(context_);
  fill(cell.threadView());
  // The 1000 is only room to lay out in. The result is the separator's lower edge and not the
  // frame's height.
  cell.contentView().setFrame(Rect{0, 0, width, 1000});
  cell.layoutMyself();
  const double height = cell.bottomSeperator().frame().maxY();
  cachedSize_ = {width, height};
  return height;
}

}  // namespace tolvan
