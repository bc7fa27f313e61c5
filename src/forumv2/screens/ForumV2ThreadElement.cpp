#include "forumv2/screens/ForumV2ThreadElement.h"

#include "forum/screens/KWForumSizingCells.h"
#include "forumv2/screens/ForumV2ThreadView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

ForumV2ThreadElementCell::ForumV2ThreadElementCell(platform::ui::TableViewCellStyle style,
                                                   const std::string& reuseIdentifier,
                                                   KWScreenContext context)
    : RZElementCell(style, reuseIdentifier), context_(std::move(context)) {
  threadView_ = ForumV2ThreadView::create(context_);
  contentView().addSubview(threadView_);
  configureTheme();
}

void ForumV2ThreadElementCell::configureTheme() {
  RZElementCell::configureTheme();
  if (auto theme = kwAppThemeOf(context_)) contentView().setBackgroundColor(theme->common()->bgColor());
}

void ForumV2ThreadElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  layoutMyself();
}

void ForumV2ThreadElementCell::layoutMyself() {
  threadView_->setFrame(contentView().bounds());
  threadView_->layoutMyself();
  if (hasLayoutBottomSeperator()) return;
  const double y = threadView_->lblTime().frame().maxY() + kSeparatorGap;
  bottomSeperator().setFrame(Rect{12, y, contentView().bounds().width() - 24, KWTheme::pixel()});
}

ForumV2ThreadElement::ForumV2ThreadElement(ForumV2Thread thread, KWScreenContext context)
    : ForumV2ThreadElementProtocol(std::move(thread)),
      context_(std::move(context)),
      title_(ForumV2ThreadSingleLineTitle(threadContent())) {}

std::shared_ptr<RZElementCell> ForumV2ThreadElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<ForumV2ThreadElementCell>(platform::ui::TableViewCellStyle::Default,
                                                       reuseIdentifier, context_);
}

void ForumV2ThreadElement::fill(ForumV2ThreadView& view) const {
  view.updateThreadContent(threadContent(), title_, isSpecialUser(), forumUserTagID(), showUser(),
                           showViewComment());
}

std::shared_ptr<platform::ui::TableViewCell> ForumV2ThreadElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* own = dynamic_cast<ForumV2ThreadElementCell*>(cell.get())) {
    fill(own->threadView());
    own->setNeedsLayout();
  }
  return cell;
}

double ForumV2ThreadElement::requiredHeightForWidth(double width) {
  if (cachedSize_.width != 0 && cachedSize_.height != 0 && cachedSize_.width == width)
    return cachedSize_.height;
  auto& cell = kwForumSizingCell<ForumV2ThreadElementCell>(context_);
  fill(cell.threadView());
  cell.contentView().setFrame(Rect{0, 0, width, 1000});
  cell.layoutMyself();
  const double height =
      cell.threadView().lblTime().frame().maxY() + ForumV2ThreadElementCell::kSeparatorGap + KWTheme::pixel();
  cachedSize_ = {width, height};
  return height;
}

}  // namespace tolvan
