/*
 * Keeps one notice's runs, icon flag and screen context, and passes the same three to the cell
 * that draws the row and to the static measuring behind its height, so the two agree.
 */
#include "live/chat/screens/KWTVChatSubscribedElement.h"

#include "live/chat/screens/KWTVChatMessageRichTextElement.h"
#include "live/chat/screens/KWTVChatSubscribedElementCell.h"
#include "platform/ui/TableView.h"

namespace tolvan {

KWTVChatSubscribedElement::KWTVChatSubscribedElement(KWRichTextView::Elements richText, bool hideIcon,
                                                     KWScreenContext context)
    : richText_(std::move(richText)), hideIcon_(hideIcon), context_(std::move(context)) {
  setBorderStyle(RZElementBorderStyleNone);
}

std::shared_ptr<RZElementCell> KWTVChatSubscribedElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTVChatSubscribedElementCell>(platform::ui::TableViewCellStyle::Default,
                                                            reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWTVChatSubscribedElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto base = RZElement::cellForTableView(tableView);
  // A cell of another type, or none, goes back as the base gave it. Both values are set on each
  // call because a reused cell may still hold another row's.
  if (auto cell = std::dynamic_pointer_cast<KWTVChatSubscribedElementCell>(base)) {
    cell->setHideIcon(hideIcon_);
    cell->setRichText(richText_, context_);
  }
  return base;
}

std::string KWTVChatSubscribedElement::text() const {
  return KWTVChatMessageRichTextElement::textOf(richText_);
}

double KWTVChatSubscribedElement::requiredHeightForWidth(double width) {
  // The count covers the initial (0, 0) size: without it, a first call with width 0 would return 0
  // instead of measuring.
  if (measureCount_ > 0 && width == cachedSize_.width) return cachedSize_.height;
  ++measureCount_;
  cachedSize_ = {width, KWTVChatSubscribedElementCell::heightForWidth(context_, richText_, hideIcon_, width)};
  return cachedSize_.height;
}

}  // namespace tolvan
