#pragma once
// A chat message's image item (the image element of the message) with the
// picture loaded for it, handed back together by a load. A plain record.

#include <memory>
#include <utility>

#include "platform/ui/Forward.h"
#include "protocol/body/KWMessageElement.h"

namespace tolvan {

class KWImageItemResponse {
 public:
  KWImageItemResponse(KWMessageElement imageItem, std::shared_ptr<platform::ui::Image> image)
      : imageItem_(std::move(imageItem)), image_(std::move(image)) {}

  const KWMessageElement& imageItem() const { return imageItem_; }
  const std::shared_ptr<platform::ui::Image>& image() const { return image_; }

 private:
  KWMessageElement imageItem_;
  std::shared_ptr<platform::ui::Image> image_;
};

}  // namespace tolvan
