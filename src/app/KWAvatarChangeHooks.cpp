/*
 * Builds the avatar flow's media callbacks as closures that hold the hub only weakly, so a screen
 * that keeps them does not keep the hub alive. Each call locks the hub again and asks it for the
 * UI manager; when either is missing the caller gets an empty signal, which completes without a
 * value instead of failing.
 */
#include "app/KWAvatarChangeHooks.h"

#include "hub/KWClientStream.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "platform/ui/Image.h"
#include "shell/KWUIManager.h"

namespace tolvan {

KWAvatarChangeFlow::Media kwAvatarChangeMedia(std::weak_ptr<KWClientStream> hub) {
  using ImagePtr = KWAvatarChangeFlow::ImagePtr;
  auto ui = [hub]() -> std::shared_ptr<KWUIManager> {
    auto h = hub.lock();
    return h ? h->managerUI() : nullptr;
  };
  KWAvatarChangeFlow::Media media;
  media.takePhoto = [ui] {
    auto m = ui();
    return m ? m->presentCameraAndTakeImage() : rx::Signal<std::vector<ImagePtr>>::empty();
  };
  media.cropToSize = [ui](ImagePtr image, platform::ui::Size size) {
    auto m = ui();
    return m ? m->presentImageEditForImage(std::move(image), size) : rx::Signal<ImagePtr>::empty();
  };
  media.pick = [ui](const KWCameraImageSelectOpts& opts) {
    auto m = ui();
    return m ? m->presentImageSelectAndSelectImagesWithOpts(opts)
             : rx::Signal<std::vector<KWImageOrAsset>>::empty();
  };
  return media;
}

}  // namespace tolvan
