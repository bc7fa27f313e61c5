/*
 * Turns a rich-text message into display runs, measures them and fills the cell that shows them.
 * setMessageElementVM builds elements_, and both the sizing and the cell read that list, so the
 * message has to be set first. The text size becomes the bubble size given to the cell and, with
 * the cell insets and the name label added, the row height given to the table. Taps come back from
 * the cell: status and Forward go on through the weak delegate_, while Copy writes to the general
 * pasteboard here.
 */
#include "chat/screens/KWMessageDatasourceElementRichText.h"

#include "platform/foundation/WeakSelf.h"

#include <cmath>

#include "chat/screens/KWMessageEmoticons.h"
#include "chat/screens/KWMessagePictureRules.h"
#include "chat/screens/KWNonSystemMessageCellRichText.h"
#include "input/screens/KWInputMessageElements.h"
#include "input/screens/KWInputPasteboard.h"
#include "platform/ui/Pasteboard.h"
#include "protocol/body/KWMessageElement.h"
#include "ui/screens/KWRichTextElement.h"

namespace tolvan {

using platform::ui::Size;

std::shared_ptr<RZElementCell> KWMessageDatasourceElementRichText::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWNonSystemMessageCellRichText>(platform::ui::TableViewCellStyle::Default,
                                                             reuseIdentifier);
}

void KWMessageDatasourceElementRichText::setMessageElementVM(const KWMessageElementVM& vm) {
  KWMessageDatasourceElementBase::setMessageElementVM(vm);
  const auto& element = vm.messageElement();
  // Cleared before the type check, so a row given another kind of element keeps no runs of its
  // former message.
  elements_.clear();
  if (element.type != KWMessageElement::RichText) return;
  auto emoticons = listContext().port<KWMessageEmoticons>();
  // The resolver holds emoticons by reference and must not outlive this call. Without the port, or
  // for a path it cannot resolve, it yields no URL.
  elements_ = kwRichTextElementsFromMessageElement(
      element, [&emoticons](const std::string& path) -> std::optional<platform::URL> {
        // Emoticon pictures come from the list's hub's CDN paths, and only over the web.
        auto url = emoticons ? emoticons->emoticonURL(path) : std::nullopt;
        if (!url) return std::nullopt;
        return kwWebURL(url->absoluteString());
      });
}

Size KWMessageDatasourceElementRichText::richTextViewSize() {
  if (richTextViewSize_.width > 0 && richTextViewSize_.height > 0) return richTextViewSize_;
  Size text = KWNonSystemMessageCellRichText::sizeForItem(elements_);
  const auto in = KWNonSystemMessageCell::contentInsetForMessage(isOutgoing());
  // The insets are added before the minimum applies, so 40 × 35 bounds text and insets together.
  // With insets of 10 on each side, text 12 wide gives 32 and is raised to 40, while text 100 wide
  // gives 120.
  richTextViewSize_ = {std::max(text.width + in.left + in.right, 40.0),
                       std::max(text.height + in.top + in.bottom, 35.0)};
  return richTextViewSize_;
}

double KWMessageDatasourceElementRichText::requiredHeightForWidth(double width) {
  const Size name = nameLabelSize();
  // The name label's height is part of the stored sum, so a changed label size forces a new one.
  if (myBubbleSize_.width > 0 && myBubbleSize_.height > 0 && name == myNameSize_ &&
      kwCachedHeightIsUsable(width, myWidth_, myBubbleSize_.height)) {
    return myBubbleSize_.height;
  }
  // Written as a negation so that NaN is refused too, because NaN > 0 is false.
  if (!(width > 0) || !std::isfinite(width)) return 0;
  const Size c = richTextViewSize();
  myNameSize_ = name;
  const auto in = KWNonSystemMessageCell::cellInset();
  // Only the height counts the name label. Content 35 high with cell insets of 4 above and below
  // and a name 15 high makes a row of 58.
  myBubbleSize_ = {c.width + in.left + in.right, c.height + in.top + in.bottom + name.height};
  myWidth_ = width;
  return myBubbleSize_.height;
}

std::shared_ptr<platform::ui::TableViewCell> KWMessageDatasourceElementRichText::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = KWMessageDatasourceElementBase::cellForTableView(tableView);
  if (auto rich = std::dynamic_pointer_cast<KWNonSystemMessageCellRichText>(cell)) {
    rich->setBubbleSize(richTextViewSize());
    rich->setDelegate(delegate_);
    // sharedSelf needs the row to be owned by a shared_ptr already.
    rich->setNonSystemCellDelegate(platform::sharedSelf(this));
    rich->setResponderToBeOverriden(responderToBeOverriden());
    rich->setRichTextElements(elements_);
    rich->configureTheme();
  }
  return cell;
}

void KWMessageDatasourceElementRichText::nonSystemMessageCellDidTapStatusView(KWNonSystemMessageCell&) {
  // The locked pointer keeps the delegate alive during the call; with no delegate or no message
  // the tap is dropped.
  if (auto d = delegate_.lock(); d && messageElementVM()) d->didTapStatusView(*messageElementVM());
}

void KWMessageDatasourceElementRichText::nonSystemMessageCellDidTapForward(KWNonSystemMessageCell&) {
  if (auto d = delegate_.lock(); d && messageElementVM()) d->forwardMessage(*messageElementVM());
}

void KWMessageDatasourceElementRichText::nonSystemMessageCellDidTapCopy(KWNonSystemMessageCell&) {
  auto& board = platform::ui::Pasteboard::general();
  board.clear();
  if (!messageElementVM()) return;
  const auto& element = messageElementVM()->messageElement();
  if (element.type != KWMessageElement::RichText) {
    board.setString("");
    return;
  }
  std::string text;
  for (const auto& run : element.runs) {
    switch (run.type) {
      case KWRichTextRun::Text:
        text += run.text;
        break;
      case KWRichTextRun::Link:
        text += run.url;
        break;
      case KWRichTextRun::Phone:
        text += run.text;
        break;
      // One emoticon anywhere decides the format: the text gathered so far is dropped and the loop
      // ends here.
      case KWRichTextRun::Emoticon:
        // An emoticon cannot live in plain text: the whole element goes over
        // as the app's own type, which the chat input pastes back.
        if (auto data = kwArchivePasteboardRichText(element)) board.setData(*data, kKWPasteboardRichTextType);
        return;
    }
  }
  board.setString(text);
}

}  // namespace tolvan
