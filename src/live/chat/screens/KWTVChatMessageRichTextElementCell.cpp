/*
 * Draws one chat line in a reusable cell. setContent() stores the line and forces a layout,
 * layoutSubviews() makes and places the sticker view, and showSticker() then loads the picture
 * into it. The order matters, because showSticker() does nothing while that view is missing.
 * prepareForReuse() clears the sticker state before the next line.
 */
#include "live/chat/screens/KWTVChatMessageRichTextElementCell.h"

#include "platform/foundation/WeakSelf.h"

#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWRichTextView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using Element = KWTVChatMessageRichTextElement;

KWTVChatMessageRichTextElementCell::KWTVChatMessageRichTextElementCell(platform::ui::TableViewCellStyle style,
                                                                       const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier), container_(std::make_shared<KWRichTextView>()) {
  container_->setDisplayAsync(false);
  container_->setDisplayDefaultEmoticonSize(false);
  container_->setBackgroundColor(platform::ui::Color::clear());
  contentView().addSubview(container_);
  setBackgroundColor(platform::ui::Color::clear());
  contentView().setBackgroundColor(platform::ui::Color::clear());
}

void KWTVChatMessageRichTextElementCell::setContent(std::shared_ptr<const KWTVChatRowContent> content,
                                                    double maxWidth, const Element::StickerLookup& lookup,
                                                    KWScreenContext context) {
  // Stored first because the layout forced below reads all three members.
  content_ = std::move(content);
  context_ = std::move(context);
  maxWidth_ = maxWidth;
  container_->updateElementArray(content_->elements, Element::configItem(context_, maxWidth));
  // Marking the layout as needed makes layoutIfNeeded() run it now, even if a reused cell keeps
  // its size. Without it the sticker view might not exist when showSticker() is called.
  setNeedsLayout();
  layoutIfNeeded();
  if (!content_->sticker) return;
  if (content_->sticker->imageURL) {
    showSticker(*content_->sticker);
  } else if (lookup) {
    auto weak = platform::weakSelf(this);
    // Ends the previous line's lookup, so a late answer cannot put its picture in this one.
    lookup_.dispose();
    lookup_ = lookup(content_->sticker->stickerId).subscribeNext([weak](const KWTVStickerInfo& sticker) {
      if (auto self = weak.lock()) self->showSticker(sticker);
    });
  }
}

void KWTVChatMessageRichTextElementCell::showSticker(const KWTVStickerInfo& sticker) {
  if (stickerImageView_ && sticker.imageURL)
    kw_setImageWithURLPlaceholderImage(stickerImageView_, sticker.imageURL, nullptr);
}

// The view has to be removed here: for a line without a sticker, layoutSubviews() returns early
// and would leave the old picture in place.
void KWTVChatMessageRichTextElementCell::prepareForReuse() {
  RZElementCell::prepareForReuse();
  lookup_.dispose();
  if (stickerImageView_) stickerImageView_->removeFromSuperview();
  stickerImageView_.reset();
}

void KWTVChatMessageRichTextElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto bounds = contentView().bounds();
  if (!content_ || !content_->sticker) {
    container_->setFrame(bounds);
    return;
  }
  // The text gives way to the picture and its gap, 50 + 13 points. At a width of 375 the limit is
  // 312: text 120 wide puts the sticker at 120, text 400 wide is held to 312. On a very narrow
  // cell the limit turns negative, hence the clamps to 0 below.
  const double textWidth = std::min(
      KWRichTextView::sizeForItem(content_->elements, true, Element::configItem(context_, maxWidth_)).width,
      maxWidth_ - Element::kStickerSide - Element::kStickerGap);
  container_->setFrame({{0, 0}, {std::max(0.0, textWidth), bounds.size.height}});
  // Made once per sticker line; later layouts only move it, so a loaded picture stays.
  if (!stickerImageView_) {
    stickerImageView_ = std::make_shared<platform::ui::AnimatedImageView>();
    stickerImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    stickerImageView_->setAccessibilityIdentifier("KWTVChatMessageRichTextElementCell.sticker");
    contentView().addSubview(stickerImageView_);
  }
  stickerImageView_->setFrame({{std::max(0.0, textWidth), 0}, {Element::kStickerSide, bounds.size.height}});
}

// The configuration carries the theme's font and colour, so the runs are handed over again. A cell
// that has no line yet has nothing to update.
void KWTVChatMessageRichTextElementCell::configureTheme() {
  RZElementCell::configureTheme();
  if (content_) container_->updateElementArray(content_->elements, Element::configItem(context_, maxWidth_));
}

}  // namespace tolvan
