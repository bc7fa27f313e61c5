/*
 * Makes an animated image view the whole content of a sticker row, on a clear background and
 * without bubble artwork.
 */
#include "chat/screens/KWNonSystemMessageCellSticker.h"

#include "platform/ui/ImageView.h"

namespace tolvan {

KWNonSystemMessageCellSticker::KWNonSystemMessageCellSticker(platform::ui::TableViewCellStyle style,
                                                             const std::string& reuseIdentifier)
    : KWNonSystemMessageCell(style, reuseIdentifier),
      animatedImageView_(std::make_shared<platform::ui::AnimatedImageView>()) {
  animatedImageView_->setBackgroundColor(platform::ui::Color::clear());
  // Fits the sticker whole without stretching it: 200 by 100 in a square of 100 is drawn 100 by
  // 50.
  animatedImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  animatedImageView_->setAccessibilityIdentifier("message.sticker");
  setCustomView(animatedImageView_);
}

}  // namespace tolvan
