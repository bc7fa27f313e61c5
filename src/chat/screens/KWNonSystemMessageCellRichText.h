#pragma once
// The bubble of a rich-text message: a rich-text view (text, emoticons,
// links, phone numbers) in the theme's text and link colours by direction.
// The text view handles its own taps, so the cell reports no content tap.

#include <memory>

#include "chat/screens/KWNonSystemMessageCell.h"
#include "ui/screens/KWRichTextView.h"

namespace tolvan {

class KWNonSystemMessageCellRichText : public KWNonSystemMessageCell {
 public:
  // The regular font of 14 on a screen whose shorter side is at most 320, else 15.
  static platform::ui::Font contentTextFont();
  // The text's size at most 200 wide (the largest bubble), default emoticon size.
  static platform::ui::Size sizeForItem(const KWRichTextView::Elements& elements);

  KWNonSystemMessageCellRichText(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWNonSystemMessageCellRichText"; }

  void setDelegate(std::weak_ptr<KWRichTextViewDelegate> d);
  // The runs the message's content gives (set before setMessageElement).
  void setRichTextElements(KWRichTextView::Elements elements) { elements_ = std::move(elements); }
  void setMessageElement(const KWMessageElementVM& element) override;
  void configureTheme() override;
  KWRichTextView& container() const { return *container_; }
  const KWRichTextConfigItem& config() const { return config_; }

 private:
  std::shared_ptr<KWRichTextView> container_;
  KWRichTextConfigItem config_;
  KWRichTextView::Elements elements_;
  std::weak_ptr<KWRichTextViewDelegate> delegate_;
};

}  // namespace tolvan
