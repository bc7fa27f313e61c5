/*
 * Draws a thread row and measures its height. The element fills a thread view with its thread,
 * title and switches, both for the shown cell and for the shared off-screen one, so the measured
 * row matches the drawn one. Layout runs downwards from the thread view's time label: the optional
 * bar and the separator are placed from its bottom edge. A like made in the bar is written back to
 * the element through a callback.
 */
#include "forum/screens/KWForumThreadElement.h"

#include "forum/screens/KWForumSizingCells.h"
#include "forum/screens/KWForumThreadBottomBar.h"
#include "forum/screens/KWForumThreadView.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

// Line breaks are dropped, not turned into spaces: "a\nb" becomes "ab". A thread without a title
// gives an empty string.
std::string kwForumSingleLineTitle(const KWForumThread& thread) {
  std::string out;
  if (!thread.title()) return out;
  for (char c : *thread.title()) {
    // The platform's newline set, in the bytes a UTF-8 title can hold them
    // as single characters (the multi-byte separators are kept as text).
    if (c == '\n' || c == '\r' || c == '\v' || c == '\f') continue;
    out.push_back(c);
  }
  return out;
}

KWForumThreadElementCell::KWForumThreadElementCell(platform::ui::TableViewCellStyle style,
                                                   const std::string& reuseIdentifier,
                                                   KWScreenContext context)
    : RZElementCell(style, reuseIdentifier), context_(std::move(context)) {
  // Made before configureTheme and any layout, since layoutMyself uses the thread view without a
  // null check.
  threadView_ = KWForumThreadView::create(context_);
  contentView().addSubview(threadView_);
  configureTheme();
}

void KWForumThreadElementCell::configureTheme() {
  RZElementCell::configureTheme();
  if (auto theme = kwAppThemeOf(context_)) contentView().setBackgroundColor(theme->common()->bgColor());
}

void KWForumThreadElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  layoutMyself();
}

// Creates the bar at the first call and reuses it afterwards, so the hub passed in later calls is
// not looked at. If the hub is already gone at the first call, the bar gets an empty context.
KWForumThreadBottomBar& KWForumThreadElementCell::showBottomBar(const std::weak_ptr<KWClientStream>& hub) {
  if (!bottomBar_) {
    auto shown = hub.lock();
    bottomBar_ = KWForumThreadBottomBar::create(shown ? shown->screenContext() : KWScreenContext());
    // Over the thread view, so that its buttons take their taps.
    contentView().addSubview(bottomBar_);
  }
  bottomBar_->setHidden(false);
  setNeedsLayout();
  return *bottomBar_;
}

// The bar is kept, merely hidden, so a later row can show it again; layoutMyself leaves no room
// for a hidden bar.
void KWForumThreadElementCell::hideBottomBar() {
  if (bottomBar_) bottomBar_->setHidden(true);
}

void KWForumThreadElementCell::layoutMyself() {
  threadView_->setFrame(contentView().bounds());
  // The thread view must be laid out before its time label's frame is read, as the positions below
  // are derived from it.
  threadView_->layoutMyself();
  const double timeBottom = threadView_->lblTime().frame().maxY();
  // With the label's bottom at 100, the separator goes to 118 without a bar. With one, the bar
  // runs from 108 to 144 and the separator goes to 154.
  double y = timeBottom + kSeparatorGap;
  if (bottomBar_ && !bottomBar_->isHidden()) {
    const double top = timeBottom + kBottomBarGap;
    bottomBar_->setFrame(Rect{0, top, contentView().bounds().width(), kBottomBarHeight});
    y = top + kBottomBarHeight + kBottomBarSeparatorGap;
  }
  // A separator that has already been laid out elsewhere keeps its frame.
  if (hasLayoutBottomSeperator()) return;
  bottomSeperator().setFrame(Rect{12, y, contentView().bounds().width() - 24, KWTheme::pixel()});
}

// title_ is computed from the member thread_, as the parameter has been moved from by then. This
// relies on thread_ being declared before title_.
KWForumThreadElement::KWForumThreadElement(KWForumThread thread, KWScreenContext context)
    : thread_(std::move(thread)), context_(std::move(context)), title_(kwForumSingleLineTitle(thread_)) {
  setBorderStyle(RZElementBorderStyleBottom);
}

std::shared_ptr<RZElementCell> KWForumThreadElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWForumThreadElementCell>(platform::ui::TableViewCellStyle::Default,
                                                       reuseIdentifier, context_);
}

void KWForumThreadElement::fill(KWForumThreadView& view) const {
  view.updateThreadContent(thread_, title_, isSpecialUser(), forumUserTagID(), showUser(), showViewComment());
}

std::shared_ptr<platform::ui::TableViewCell> KWForumThreadElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* own = dynamic_cast<KWForumThreadElementCell*>(cell.get())) {
    fill(own->threadView());
    if (showBottomBar()) {
      auto& bar = own->showBottomBar(context_.hub());
      bar.setThread(thread_);
      // The cell's bar keeps this callback, so a weak pointer stops it from holding the row alive
      // after the list has dropped it.
      std::weak_ptr<KWForumThreadElement> weak = platform::weakSelf(this);
      bar.setDidUpdateThread([weak](const KWForumThread& thread) {
        // Only the thread it shows: a reused cell's bar may answer for another row.
        if (auto self = weak.lock(); self && self->thread_.threadObjectID() == thread.threadObjectID())
          self->thread_ = thread;
      });
    } else {
      // A reused cell may still show the bar of a row that had one.
      own->hideBottomBar();
    }
    own->setNeedsLayout();
  }
  return cell;
}

// Measures once per width and answers from the cache while the width stays the same. A cached
// width or height of 0 counts as not measured.
double KWForumThreadElement::requiredHeightForWidth(double width) {
  if (cachedSize_.width != 0 && cachedSize_.height != 0 && cachedSize_.width == width)
    return cachedSize_.height;
  auto& cell = kwForumSizingCell<KWForumThreadElementCell>(context_);
  fill(cell.threadView());
  // The height of 1000 is just working space; the result is read from the time label's bottom, not
  // from this frame.
  cell.contentView().setFrame(Rect{0, 0, width, 1000});
  cell.layoutMyself();
  using Cell = KWForumThreadElementCell;
  // The bar is not shown on the shared cell here; its space is added from the constants that
  // layoutMyself uses, so the two must change together. That is 8 + 36 + 10 = 54 with a bar and 18
  // without, plus one pixel for the separator.
  const double below = showBottomBar()
                           ? Cell::kBottomBarGap + Cell::kBottomBarHeight + Cell::kBottomBarSeparatorGap
                           : Cell::kSeparatorGap;
  const double height = cell.threadView().lblTime().frame().maxY() + below + KWTheme::pixel();
  cachedSize_ = {width, height};
  return height;
}

}  // namespace tolvan
