#pragma once
// What the poll panel needs of the media screens to give an option its
// picture: the photo picker (the picked items once, possibly none; nothing
// when cancelled) and the image editor (the edited picture, or nothing). A
// port the feature module implements over the UI stack; tests provide their
// own.

#include <memory>
#include <vector>

#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "rx/Signal.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class ForumV2VoteImagePicking {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  virtual ~ForumV2VoteImagePicking() = default;
  virtual rx::Signal<std::vector<KWImageOrAsset>> presentImageSelect(const KWCameraImageSelectOpts& opts) = 0;
  virtual rx::Signal<ImagePtr> navigateToImageEditor(ImagePtr image) = 0;
};

}  // namespace tolvan
