/*
 * Pairs an image with bounds whose origin is kept when the size is zero: {0, -4, 0, 0} with a 20
 * by 10 image gives {0, -4, 20, 10}.
 */
#include "platform/ui/TextAttachment.h"

#include "platform/ui/Image.h"

namespace platform::ui {

TextAttachment::TextAttachment(std::shared_ptr<const Image> image, Rect bounds)
    : image_(std::move(image)), bounds_(bounds) {}

Rect TextAttachment::bounds() const {
  if (bounds_.size != Size{} || !image_) return bounds_;
  return Rect(bounds_.origin, image_->size());
}

}  // namespace platform::ui
