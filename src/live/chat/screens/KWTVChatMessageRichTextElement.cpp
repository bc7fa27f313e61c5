/*
 * Holds one parsed chat line as a table row and passes it to the cell that draws it. The height is
 * measured here and the drawing happens in the cell, and both take font, insets and width limit
 * from configItem(), so a change to the text's looks belongs there. The content is const and
 * shared by the row, its copies and its cells.
 */
#include "live/chat/screens/KWTVChatMessageRichTextElement.h"

#include "live/chat/screens/KWTVChatMessageRichTextElementCell.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWRichTextElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

KWTVChatMessageRichTextElement::KWTVChatMessageRichTextElement(
    std::shared_ptr<const KWTVChatRowContent> content, StickerLookup lookup, KWScreenContext context)
    : content_(std::move(content)), lookup_(std::move(lookup)), context_(std::move(context)) {
  setBorderStyle(0);
}

// The copy shares the content but not measured_, so it measures itself at its own first request.
std::shared_ptr<RZElement> KWTVChatMessageRichTextElement::newInstance() const {
  return std::make_shared<KWTVChatMessageRichTextElement>(content_, lookup_, context_);
}

// Static so that the cell can build the same configuration from its own stored context and width.
KWRichTextConfigItem KWTVChatMessageRichTextElement::configItem(const KWScreenContext& context,
                                                                double maxWidth) {
  auto theme = kwThemesOf(context)->app();
  KWRichTextConfigItem config;
  config.maxWidth = maxWidth;
  config.edgeInsets = KWTVChatMessageRichTextElementCell::contentInsets();
  config.textFont = theme->live()->chatTextFont();
  config.textColor = theme->common()->primaryTextColor();
  return config;
}

std::shared_ptr<RZElementCell> KWTVChatMessageRichTextElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTVChatMessageRichTextElementCell>(platform::ui::TableViewCellStyle::Default,
                                                                 reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWTVChatMessageRichTextElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // A cell of another type is returned unfilled.
  if (auto chat = std::dynamic_pointer_cast<KWTVChatMessageRichTextElementCell>(cell))
    chat->setContent(content_, tableView.frame().size.width, lookup_, context_);
  return cell;
}

double KWTVChatMessageRichTextElement::requiredHeightForWidth(double width) {
  if (!measured_) {
    const auto config = configItem(context_, width);
    auto size = KWRichTextView::sizeForItem(content_->elements, false, config);
    // A sticker line is at least 52 points high: text of 20 gives 52, text of 70 stays 70.
    if (content_->sticker) size.height = std::max(size.height, kStickerRowHeight);
    measured_ = size;
  }
  return measured_->height;
}

std::string KWTVChatMessageRichTextElement::text() const {
  return textOf(content_->elements);
}

// type() decides which cast is valid. Other kinds of run, such as pictures, add nothing, so a gift
// row reads like "ann:   x3".
std::string KWTVChatMessageRichTextElement::textOf(const KWRichTextView::Elements& elements) {
  std::string out;
  for (const auto& e : elements) {
    if (e->type() == KWRichTextElementType::Text) out += static_cast<const KWRichTextElementText&>(*e).text;
    if (e->type() == KWRichTextElementType::ColoredText)
      out += static_cast<const KWRichTextElementColoredText&>(*e).text;
    if (e->type() == KWRichTextElementType::AttributedText)
      out += static_cast<const KWRichTextElementAttributedText&>(*e).attributedString.string();
  }
  return out;
}

}  // namespace tolvan
