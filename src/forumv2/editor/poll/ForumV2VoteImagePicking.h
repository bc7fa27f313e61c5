#pragma once
// What the poll panel needs of the media screens to give an option its
// picture: the photo picker (the picked items once, possibly none; nothing
// when cancelled) and the image editor (the edited picture, or nothing). The
// feature module provides it over the UI stack; tests provide their own.

#include <functional>
#include <memory>
#include <vector>

#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "rx/Signal.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

struct ForumV2VoteImagePicking {
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  std::function<rx::Signal<std::vector<KWImageOrAsset>>(const KWCameraImageSelectOpts&)> presentImageSelect;
  std::function<rx::Signal<ImagePtr>(ImagePtr)> navigateToImageEditor;
};

}  // namespace tolvan
