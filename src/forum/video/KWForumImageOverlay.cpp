/*
 * Draws a translucent veil with one centred label. The count is turned into text in
 * setMoreCount(), which then asks for layout, because the label is sized to its text and centred
 * afresh on each layout pass.
 */
#include "forum/video/KWForumImageOverlay.h"

#include "platform/ui/Label.h"
#include "ui/theme/KWTheme.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

using platform::ui::Color;

KWForumImageOverlay::KWForumImageOverlay(const platform::ui::Rect& frame)
    : moreCountLbl_(std::make_shared<platform::ui::Label>()) {
  setFrame(frame);
  setBackgroundColor(Color::fromRGBHex(0x08090C, 0.8));
  // The veil is only decoration, so it takes no touches itself.
  setUserInteractionEnabled(false);
  moreCountLbl_->setTextColor(Color::fromRGBHex(0xD2D5D8));
  moreCountLbl_->setFont(KWTheme::fontOfSize(16));
  moreCountLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  addSubview(moreCountLbl_);
}

void KWForumImageOverlay::setMoreCount(uint64_t count) {
  moreCountLbl_->setText(formatPhrase("+%@", {std::to_string(count)}));
  // A change from "+9" to "+10" needs a wider label, so the old frame cannot be kept.
  setNeedsLayout();
}

void KWForumImageOverlay::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const auto size = moreCountLbl_->sizeThatFits({b.size.width, b.size.height});
  moreCountLbl_->setFrame({{(b.size.width - size.width) / 2, (b.size.height - size.height) / 2}, size});
}

}  // namespace tolvan
