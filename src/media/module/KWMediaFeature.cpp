#include "media/module/KWMediaFeature.h"

#include <memory>

#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "media/screens/KWQRCodeScreenServices.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Image.h"
#include "sharing/KWFBLinkShareItem.h"
#include "sharing/KWFBShareManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

void KWMediaFeature::install(const KWFeatureContext& context) {
  auto services = std::make_shared<KWQRCodeScreenServices>();
  services->saveImageToPhotos = [](std::shared_ptr<platform::ui::Image> image,
                                   std::function<void(KWPhotoSaveResult)> done) {
    platform::photos::PhotoAlbum::savedPhotos().saveImage(
        std::move(image), [done = std::move(done)](const std::optional<platform::Error>& error) {
          if (!done) return;
          if (!error) return done(KWPhotoSaveResult::Saved);
          const bool refused =
              error->is(platform::photos::kPhotosErrorDomain, platform::photos::kPhotosErrorAccessUserDenied);
          done(refused ? KWPhotoSaveResult::NoPermission : KWPhotoSaveResult::Failed);
        });
  };
  // Posted or cancelled, the share is over; a failed dialog is an error.
  services->shareToFacebook = [weak = context.hub](const std::string& imageURL, const std::string& contentURL,
                                                   int32_t shareType, platform::ui::ViewController& from) {
    auto h = weak.lock();
    auto manager = h ? h->managerFBShare() : nullptr;
    if (!manager) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilParamError());
    return manager->share(KWFBLinkShareItem::QRCodeItemWithImageURL(imageURL, contentURL, shareType), &from)
        .map([](int64_t) { return rx::Unit{}; });
  };
  context.ports.provide<KWQRCodeScreenServices>(std::move(services));
}

}  // namespace tolvan
