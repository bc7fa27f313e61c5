#pragma once
// The row of a sticker: the sticker picture (an animated GIF plays) with no
// bubble artwork, no edit menu and no re-tint on selection; a tap on it is a
// content tap.

#include <memory>

#include "chat/screens/KWNonSystemMessageCell.h"
#include "platform/ui/AnimatedImageView.h"

namespace tolvan {

class KWNonSystemMessageCellSticker : public KWNonSystemMessageCell {
 public:
  KWNonSystemMessageCellSticker(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWNonSystemMessageCellSticker"; }
  bool shouldHideBubbleView() const override { return true; }
  platform::ui::AnimatedImageView& animatedImageView() const { return *animatedImageView_; }

 private:
  std::shared_ptr<platform::ui::AnimatedImageView> animatedImageView_;
};

}  // namespace tolvan
