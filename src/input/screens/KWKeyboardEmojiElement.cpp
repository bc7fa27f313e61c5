/*
 * Shows an emoticon's picture in a grid cell that may be reused for another emoticon. setElement
 * passes the emoticon to setEmoticonElem, which clears the old picture and timer and then calls
 * dowloadElementImage. That shows a bundled picture at once or asks the image library, whose
 * answer sets the picture or schedules another attempt.
 */
#include "input/screens/KWKeyboardEmojiElement.h"

#include "platform/foundation/WeakSelf.h"

#include <chrono>

#include "platform/ui/ImageView.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/screens/KWRichTextElement.h"

namespace tolvan {

std::shared_ptr<platform::ui::CollectionViewCell> KWKeyboardEmojiElement::makeCell() const {
  return std::make_shared<KWKeyboardEmojiElementCell>();
}

KWKeyboardEmojiElementCell::KWKeyboardEmojiElementCell() {
  imageView_ = std::make_shared<platform::ui::ImageView>();
  imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  contentView().addSubview(imageView_);
}

KWKeyboardEmojiElementCell::~KWKeyboardEmojiElementCell() {
  if (retry_) platform::RunLoop::main().cancel(retry_);
}

void KWKeyboardEmojiElementCell::setElement(const std::shared_ptr<KWCollElement>& element) {
  element_ = element;
  // An element of another class gives null, which leaves the cell blank.
  auto emoji = std::dynamic_pointer_cast<KWKeyboardEmojiElement>(element);
  setEmoticonElem(emoji ? emoji->emoticonElem : nullptr);
}

void KWKeyboardEmojiElementCell::setEmoticonElem(std::shared_ptr<KWRichTextElementEmoticon> emoticon) {
  emoticonElem_ = std::move(emoticon);
  // The old picture and timer go before the new load, so that neither outlives the emoticon it
  // belongs to.
  imageView_->setImage(nullptr);
  if (retry_) {
    platform::RunLoop::main().cancel(retry_);
    retry_ = 0;
  }
  setAccessibilityIdentifier(emoticonElem_ ? "emoji:" + emoticonElem_->path : std::string());
  dowloadElementImage();
}

void KWKeyboardEmojiElementCell::dowloadElementImage() {
  if (!emoticonElem_) return;
  // The chat's own emoticons come with their picture and no address.
  if (emoticonElem_->bundledImage) {
    imageView_->setImage(emoticonElem_->bundledImage);
    return;
  }
  if (!emoticonElem_->imageURL) return;
  auto images = platform::webimage::WebImageManager::shared();
  if (!images) return;
  const platform::URL url = *emoticonElem_->imageURL;
  // A weak reference, so that a pending load or timer does not keep the cell alive.
  auto weak = platform::weakSelf(this);
  (void)images->loadImage(
      url, platform::webimage::WebImageRetryFailed,
      [weak, url](const std::shared_ptr<platform::ui::Image>& image, const auto&, auto, const auto&) {
        auto self = weak.lock();
        // A reused cell that shows another emoticon by now ignores the answer.
        if (!self || !self->emoticonElem_ || !self->emoticonElem_->imageURL ||
            self->emoticonElem_->imageURL->absoluteString() != url.absoluteString())
          return;
        self->imageView_->setImage(image);
        if (image) return;
        self->retry_ = platform::RunLoop::main().schedule(
            std::chrono::duration_cast<platform::Duration>(std::chrono::seconds(60)), [weak] {
              if (auto cell = weak.lock()) {
                // The timer has fired, so its id is cleared first and a later cancel does not use
                // it.
                cell->retry_ = 0;
                cell->dowloadElementImage();
              }
            });
      });
}

void KWKeyboardEmojiElementCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const auto b = contentView().bounds();
  // In a 38 × 46 cell the picture's corner is at 4, 8.
  imageView_->setFrame({(b.width() - 30) / 2, (b.height() - 30) / 2, 30, 30});
}

}  // namespace tolvan
