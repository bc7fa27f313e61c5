#pragma once
// Something drawn inline in text in place of one character (U+FFFC): an
// image with bounds relative to the baseline, as on the phone (a negative
// y lowers it below the baseline). Subclasses carry other content (a view).

#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class Image;

class TextAttachment {
 public:
  static constexpr char16_t kCharacter = 0xFFFC;

  TextAttachment() = default;
  explicit TextAttachment(std::shared_ptr<const Image> image, Rect bounds = {});
  virtual ~TextAttachment() = default;

  const std::shared_ptr<const Image>& image() const { return image_; }
  void setImage(std::shared_ptr<const Image> image) { image_ = std::move(image); }
  // Empty bounds take the image's size at the baseline.
  Rect bounds() const;
  void setBounds(const Rect& bounds) { bounds_ = bounds; }

 private:
  std::shared_ptr<const Image> image_;
  Rect bounds_;
};

}  // namespace platform::ui
