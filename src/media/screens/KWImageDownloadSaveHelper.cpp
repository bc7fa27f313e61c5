/*
 * Fetches a picture by address and writes it to the saved-photos album, with HUDs on a host screen
 * for the start and the result. A call runs as a chain: loading HUD, address check, loader, album
 * write, and one closing step that the failing and the succeeding branches share. The helper is
 * reached through one process-wide instance or through one stored on a screen, and both are owned
 * by shared pointers because the chain holds the helper while it waits.
 */
#include "media/screens/KWImageDownloadSaveHelper.h"

#include "platform/foundation/URL.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageOperation.h"
#include "ui/KWScreenLooks.h"
#include "ui/views/ViewHud.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

// Failure is told by a null picture alone; the library's error is dropped. An address that does
// not parse answers before this function returns.
void libraryLoad(const std::string& url, std::function<void(KWImageDownloadSaveHelper::ImagePtr)> done) {
  auto parsed = platform::URL::parse(url);
  if (!parsed) return done(nullptr);
  platform::webimage::WebImageManager::shared()->loadImage(
      *parsed, platform::webimage::WebImageRetryFailed,
      [done](const KWImageDownloadSaveHelper::ImagePtr& image, const std::optional<platform::Error>&,
             platform::webimage::ImageCacheType, const std::optional<platform::URL>&) { done(image); });
}

// The key of a screen's own helper among its associated objects.
constexpr char kScreenHelperKey = 0;

}  // namespace

// Owned by a shared pointer, not a plain static object, since shared_from_this throws on an object
// without such an owner.
KWImageDownloadSaveHelper& KWImageDownloadSaveHelper::sharedInstance() {
  static auto helper = std::make_shared<KWImageDownloadSaveHelper>();
  return *helper;
}

KWImageDownloadSaveHelper::KWImageDownloadSaveHelper(Loader loader)
    : loader_(loader ? std::move(loader) : Loader(libraryLoad)) {}

void KWImageDownloadSaveHelper::downloadAndSaveImageWithURL(
    const std::string& url, std::shared_ptr<platform::ui::ViewController> hudHost,
    std::function<void(bool saved)> done) {
  // Without a host nothing is fetched and `done` is not called.
  if (!hudHost) return;
  auto finish = [self = shared_from_this(), hudHost, done](bool saved) {
    if (saved)
      hudShowSuccessInView(*hudHost, kwPhraseOf(hudHost.get(), "hud_saved_to_phone"));
    else
      hudShowErrorInView(*hudHost, kwPhraseOf(hudHost.get(), "hud_failed_to_save_image"));
    if (done) done(saved);
  };
  hudShowLoadingInView(*hudHost);
  auto parsed = platform::URL::parse(url);
  if (!parsed || !parsed->isHTTP() || parsed->host().empty()) return finish(false);
  loader_(url, [finish](ImagePtr image) {
    if (!image) return finish(false);
    platform::photos::PhotoAlbum::savedPhotos().saveImage(
        std::move(image), [finish](const std::optional<platform::Error>& error) { finish(!error); });
  });
}

KWImageDownloadSaveHelper& kw_downloadSaveHelper(platform::ui::ViewController& controller) {
  auto helper =
      std::static_pointer_cast<KWImageDownloadSaveHelper>(controller.associatedObject(&kScreenHelperKey));
  // The cast is unchecked, so nothing but this helper type may be stored under the key. The key's
  // address identifies the entry, not its value.
  if (!helper) {
    helper = std::make_shared<KWImageDownloadSaveHelper>();
    controller.setAssociatedObject(&kScreenHelperKey, helper);
  }
  return *helper;
}

void kw_downloadAndSaveImageWithURL(platform::ui::ViewController& controller, const std::string& url) {
  kw_downloadSaveHelper(controller).downloadAndSaveImageWithURL(url, controller.shared());
}

}  // namespace tolvan
