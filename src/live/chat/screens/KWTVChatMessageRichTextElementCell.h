#pragma once
// Draws a chat line: the rich-text view, and for a sticker line a 50-point
// picture right after the text (an animated sticker plays), in the theme its
// row gives it.

#include <memory>

#include "live/chat/screens/KWTVChatMessageRichTextElement.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

class KWRichTextView;

class KWTVChatMessageRichTextElementCell : public RZElementCell {
 public:
  static platform::ui::EdgeInsets contentInsets() { return {3, 5, 3, 5}; }

  KWTVChatMessageRichTextElementCell(platform::ui::TableViewCellStyle style,
                                     const std::string& reuseIdentifier);
  std::string className() const override { return "KWTVChatMessageRichTextElementCell"; }

  void setContent(std::shared_ptr<const KWTVChatRowContent> content, double maxWidth,
                  const KWTVChatMessageRichTextElement::StickerLookup& lookup, KWScreenContext context);
  void prepareForReuse() override;
  void layoutSubviews() override;
  void configureTheme() override;
  KWRichTextView& container() const { return *container_; }
  // The sticker's picture (an animated one plays).
  const std::shared_ptr<platform::ui::AnimatedImageView>& stickerImageView() const {
    return stickerImageView_;
  }

 private:
  void showSticker(const KWTVStickerInfo& sticker);

  std::shared_ptr<KWRichTextView> container_;
  std::shared_ptr<platform::ui::AnimatedImageView> stickerImageView_;
  std::shared_ptr<const KWTVChatRowContent> content_;
  KWScreenContext context_;
  double maxWidth_ = 0;
  platform::Subscription lookup_;
};

}  // namespace tolvan
