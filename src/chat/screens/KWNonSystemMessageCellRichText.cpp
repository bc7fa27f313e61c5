/*
 * Shows the runs of a rich-text message in a text view that serves as the bubble's content. The
 * runs are only stored by setRichTextElements; configureTheme hands them to the view together with
 * the colours, and setMessageElement triggers that. So the runs must be set before the message
 * element.
 */
#include "chat/screens/KWNonSystemMessageCellRichText.h"

#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

platform::ui::Font KWNonSystemMessageCellRichText::contentTextFont() {
  return KWTheme::fontOfSizeFor320(14, 15, 15);
}

// Uses the same font, width limit and emoticon setting as the constructor; if they drift apart,
// the measured size no longer fits the text drawn.
platform::ui::Size KWNonSystemMessageCellRichText::sizeForItem(const KWRichTextView::Elements& elements) {
  KWRichTextConfigItem config;
  config.textFont = contentTextFont();
  config.maxWidth = maximumBubbleSize().width;
  return KWRichTextView::sizeForItem(elements, true, config);
}

KWNonSystemMessageCellRichText::KWNonSystemMessageCellRichText(platform::ui::TableViewCellStyle style,
                                                               const std::string& reuseIdentifier)
    : KWNonSystemMessageCell(style, reuseIdentifier), container_(std::make_shared<KWRichTextView>()) {
  container_->setDisplayDefaultEmoticonSize(true);
  config_.maxWidth = maximumBubbleSize().width;
  config_.textFont = contentTextFont();
  config_.textColor = platform::ui::Color::whiteColor();
  setDisableCustomViewTap(true);
  setCustomView(container_);
}

void KWNonSystemMessageCellRichText::setDelegate(std::weak_ptr<KWRichTextViewDelegate> d) {
  delegate_ = d;
  container_->setDelegate(std::move(d));
}

void KWNonSystemMessageCellRichText::setMessageElement(const KWMessageElementVM& element) {
  KWNonSystemMessageCell::setMessageElement(element);
  // The colours depend on the message's direction, which is known only after the base has taken
  // the element.
  configureTheme();
}

void KWNonSystemMessageCellRichText::configureTheme() {
  KWNonSystemMessageCell::configureTheme();
  const auto& theme = *kwAppThemeOf(this)->chatMessage();
  config_.textColor = isOutgoing() ? theme.colorMessageTextOutgoing() : theme.colorMessageTextIncoming();
  config_.urlColor = isOutgoing() ? theme.colorURLOutgoing() : theme.colorURLIncoming();
  // Runs and config are passed together, so a theme change recolours the text already shown.
  container_->updateElementArray(elements_, config_);
}

}  // namespace tolvan
