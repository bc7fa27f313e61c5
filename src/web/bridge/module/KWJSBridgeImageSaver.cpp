#include "web/bridge/module/KWJSBridgeImageSaver.h"

#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Image.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/views/ViewHud.h"
#include "util/PhraseLookup.h"
#include "web/bridge/KWJSBridgeViewController.h"

namespace tolvan {
namespace {

template <class F>
void onScreen(const std::weak_ptr<KWJSBridgeViewController>& host, F&& f) {
  auto h = host.lock();
  if (auto* screen = h ? h->jsBridgeViewController() : nullptr) f(*screen);
}

void finish(const std::weak_ptr<KWJSBridgeViewController>& host, bool saved) {
  onScreen(host, [saved](platform::ui::ViewController& screen) {
    hudHideInView(screen);
    if (saved) {
      hudShowSuccessInView(screen, localizedPhrase("ky_hud_image_saved"));
    } else {
      hudShowErrorInView(screen, localizedPhrase("ky_hud_image_save_failed"));
    }
  });
}

}  // namespace

void kwJSBridgeDownloadAndSaveImage(const platform::URL& url, std::weak_ptr<KWJSBridgeViewController> host) {
  if (url.scheme() != "http" && url.scheme() != "https") return;
  auto images = platform::webimage::WebImageManager::shared();
  if (!images) return finish(host, false);
  onScreen(host, [](platform::ui::ViewController& screen) { hudShowLoadingInView(screen); });
  images->loadImage(
      url, platform::webimage::WebImageRetryFailed,
      [host](const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
             platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        if (!image) return finish(host, false);
        platform::photos::PhotoAlbum::savedPhotos().saveImage(
            image, [host](const std::optional<platform::Error>& error) { finish(host, !error); });
      });
}

}  // namespace tolvan
