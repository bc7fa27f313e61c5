#include "media/module/KWMediaFeature.h"

#include <memory>

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "media/KWFileClientManager.h"
#include "media/KWImageManager.h"
#include "media/KWMediaManager.h"
#include "media/KWQRCodeManager.h"
#include "media/assets/KWAssetPermissionManager.h"
#include "media/assets/KWAssetsManager.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "media/model/ports/KWVideoPlayback.h"
#include "media/module/KWMediaFlows.h"
#include "media/module/KWVideoPlayers.h"
#include "media/screens/KWAvatarChangeFlow.h"
#include "media/screens/KWMediaRoutes.h"
#include "media/screens/KWQRCodeScreenServices.h"
#include "media/screens/KWQRCodeViewController.h"
#include "media/viewer/KWSingleImagePresentViewController.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "ui/language/KWLanguage.h"
#include "ui/ports/KWNavigator.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"

#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

// The UI manager's camera, crop to a size and pick, found through the hub
// at each call (nothing, once either is gone).
KWAvatarChangeFlow::Media avatarChangeMedia(std::weak_ptr<KWClientStream> hub) {
  using ImagePtr = KWAvatarChangeFlow::ImagePtr;
  auto ui = [hub]() -> std::shared_ptr<KWUIManager> {
    auto h = hub.lock();
    return h ? h->manager<KWUIManager>() : nullptr;
  };
  KWAvatarChangeFlow::Media media;
  media.takePhoto = [ui] {
    auto m = ui();
    return m ? m->navigate(kKWCameraRoute) : rx::Signal<std::vector<ImagePtr>>::empty();
  };
  media.cropToSize = [ui](ImagePtr image, platform::ui::Size size) {
    auto m = ui();
    return m ? m->navigate(kKWImageCropRoute, {.image = std::move(image), .cropSize = size})
             : rx::Signal<ImagePtr>::empty();
  };
  media.pick = [ui](const KWCameraImageSelectOpts& opts) {
    auto m = ui();
    return m ? m->navigate(kKWImagePickerRoute, {.opts = opts})
             : rx::Signal<std::vector<KWImageOrAsset>>::empty();
  };
  return media;
}

// The QR code screens' photo album and the UI stack's picker, on a hub held
// weakly: once it is gone the picker answers nothing.
class KWMediaFeatureQRCodeServices : public KWQRCodeScreenServices {
 public:
  explicit KWMediaFeatureQRCodeServices(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  void saveImageToPhotos(std::shared_ptr<platform::ui::Image> image,
                         std::function<void(KWPhotoSaveResult)> done) override {
    platform::photos::PhotoAlbum::savedPhotos().saveImage(
        std::move(image), [done = std::move(done)](const std::optional<platform::Error>& error) {
          if (!done) return;
          if (!error) return done(KWPhotoSaveResult::Saved);
          const bool refused =
              error->is(platform::photos::kPhotosErrorDomain, platform::photos::kPhotosErrorAccessUserDenied);
          done(refused ? KWPhotoSaveResult::NoPermission : KWPhotoSaveResult::Failed);
        });
  }
  rx::Signal<std::vector<KWImageOrAsset>> pickImages(const KWCameraImageSelectOpts& opts) override {
    auto h = hub_.lock();
    auto ui = h ? h->manager<KWUIManager>() : nullptr;
    return ui ? ui->navigate(kKWImagePickerRoute, {.opts = opts})
              : rx::Signal<std::vector<KWImageOrAsset>>::empty();
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

void KWMediaFeature::addManagers(KWManagerRegistry& managers) {
  managers.lasting<KWAssetsManager>("KWAssetsManager");
  managers.lasting<KWAssetsManagerV2>("KWAssetsManagerV2");
  managers.lasting<KWAssetPermissionManager>("KWAssetPermissionManager");
  managers.lasting<KWMediaManager>("KWMediaManager");
  // The hub's video players, for the route below and for the features that
  // play a stream themselves.
  managers.lasting<KWVideoPlayers>("KWVideoPlayers")
      .unlisted()
      .provides<KWVideoPlayback>()
      .make([](const KWManagerDeps& deps) {
        return std::make_shared<KWVideoPlayers>(platform::weakSelf(&deps.hub()));
      });
  managers.session<KWFileClientManager>("KWFileClientManager");
  managers.session<KWImageManager>("KWImageManager");
  // A scanned code opens its screen through the app's navigation, read at
  // each use (the root UI manager may be made after it).
  managers.session<KWQRCodeManager>("KWQRCodeManager")
      .provides<KWQRCodeLaunchEvents>()
      .follows<KWNavigator>()
      .make([](const KWManagerDeps& deps) {
        return KWManager::make<KWQRCodeManager>(deps.hub(), deps.current<KWNavigator>());
      });
}

void KWMediaFeature::install(const KWFeatureContext& context) {
  kwAddMediaFlowRoutes(context.routes, context.hub);
  KWVideoPlayers::addRoute(context.routes, context.ports.get<KWVideoPlayback>());
  // The avatar change's media flows (My profile's avatar row, the sign-up step).
  context.ports.provide<KWAvatarChangeFlow::Media>(
      std::make_shared<KWAvatarChangeFlow::Media>(avatarChangeMedia(context.hub)));
  context.ports.provide<KWQRCodeScreenServices>(std::make_shared<KWMediaFeatureQRCodeServices>(context.hub));

  // The full-screen viewer of a picture address ("url", text). The UI
  // stack's own full-screen operation presents it; a route pushes it.
  context.routes.addScreen(
      kKWImageViewerRoute,
      [weak =
           context.hub](const KWImageViewerParams& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto hub = weak.lock();
        if (!hub || params.url.empty()) return nullptr;
        return KWViewController::make<KWSingleImagePresentViewController>(
            hub->screenContext(), params.url, platform::ui::ModalPresentationStyle::FullScreen);
      },
      {.fromJSON = KWJSONFields<KWImageViewerParams>().field("url", &KWImageViewerParams::url,
                                                             KWJSONField::Required)});
  // The own QR code, with the QR code manager's item of the signed-in user.
  context.routes.addScreen(kKWMyQRCodeRoute, [weak = context.hub](const KWNoParams&) {
    auto screen = KWViewController::make<KWQRCodeViewController>(KWScreenContext::of(weak));
    auto hub = weak.lock();
    if (hub && hub->manager<KWQRCodeManager>())
      screen->setQrcodeItem(hub->manager<KWQRCodeManager>()->qrcodeItemForCurrentUser());
    screen->setDescriptionLabelText(localizedPhraseForKey("ky_qrcode_des_my"));
    screen->setTitle(localizedPhraseForKey("ky_qrcode_title_my"));
    screen->setShareType(0);
    return std::static_pointer_cast<platform::ui::ViewController>(screen);
  });
}

}  // namespace tolvan
