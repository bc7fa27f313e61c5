#pragma once
// What the picker and the image review screen ask of the layers above
// them: the camera (the UI stack's presentCameraAndTakeImage: one photo
// array, or the user-cancelled error), the picker itself for "add more"
// (presentImageSelectAndSelectImagesWithOpts), the image editor
// (navigateToImageEditorWithImage: the edited picture, or an error), and the
// photo library's albums (the hub's managerAssetsV2). The forum module
// installs them over the UI manager; tests install their own. Each is
// required: a debug build stops at the making of a screen handed a set
// without all four (kwCheckImagePickerServices).

#include <functional>
#include <memory>
#include <vector>

#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "platform/foundation/DebugChecks.h"
#include "rx/Signal.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWAssetsManagerV2;

struct KWImagePickerServices {
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  std::function<rx::Signal<std::vector<ImagePtr>>()> presentCameraAndTakeImage;
  std::function<rx::Signal<std::vector<KWImageOrAsset>>(const KWCameraImageSelectOpts&)> presentImageSelect;
  std::function<rx::Signal<ImagePtr>(ImagePtr)> navigateToImageEditor;
  std::function<std::shared_ptr<KWAssetsManagerV2>()> assetsManager;
};

// Stops a debug build unless `services` has every hook.
inline void kwCheckImagePickerServices(const KWImagePickerServices* services) {
  TOLVAN_DEBUG_CHECK(services && services->presentCameraAndTakeImage && services->presentImageSelect &&
                         services->navigateToImageEditor && services->assetsManager,
                     "the forum picker's screens are made with every one of KWImagePickerServices");
}

}  // namespace tolvan
