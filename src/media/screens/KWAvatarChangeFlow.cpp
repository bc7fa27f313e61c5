/*
 * Lets the user take or pick a square picture, and uploads a picture as the user's avatar.
 * chooseAvatar shows a sheet once its signal is subscribed and sends at most one image.
 * uploadAvatar uploads an image, decodes the resulting file name into an id and hands that to the
 * user manager. The two aren't joined here, so passing the image on is the caller's part. The hub
 * and the presenting screen are held weakly, and both may be gone when a signal is subscribed.
 */
#include "media/screens/KWAvatarChangeFlow.h"

#include "hub/KWClientStream.h"
#include "media/KWFileClientManager.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "media/model/KWMediaShare.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"
#include "store/KWUserManager.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWActionViewController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using ImagePtr = KWAvatarChangeFlow::ImagePtr;

bool isCancel(const platform::Error& e) {
  // Matched by domain and code alone, so the error's text plays no part.
  const auto cancel = KWErrorUtility::userCancelledError();
  return e.is(cancel.domain(), cancel.code());
}

// A cancel is no choice: the flow ends without a picture.
rx::Signal<ImagePtr> quietCancel(const rx::Signal<ImagePtr>& s) {
  return s.catchError([](const platform::Error& e) {
    return isCancel(e) ? rx::Signal<ImagePtr>::empty() : rx::Signal<ImagePtr>::error(e);
  });
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Uppercase digits end up here too, so only lowercase names are accepted.
  return -1;
}

}  // namespace

KWCameraImageSelectOpts KWAvatarChangeFlow::albumOptions() {
  KWCameraImageSelectOpts opts;
  opts.resourceType = 0;
  // One item is enough because only the first is read. The crop size makes the pick return the cut
  // square, which the camera path has to cut in a step of its own.
  opts.limit = 1;
  opts.cropSize = platform::ui::Size{kAvatarSide, kAvatarSide};
  return opts;
}

rx::Signal<ImagePtr> KWAvatarChangeFlow::chooseAvatar(const Media& media,
                                                      platform::ui::ViewController& from) {
  auto weakFrom = platform::weakSelf(&from);
  return rx::Signal<ImagePtr>::create([media, weakFrom](const rx::Subscriber<ImagePtr>& sub) {
    auto host = weakFrom.lock();
    if (!host) {
      sub.sendCompleted();
      return rx::Disposable();
    }
    // Filled once a choice is tapped; the returned disposable shares it, so dropping the
    // subscription also ends a capture or pick under way.
    auto run = std::make_shared<rx::Subscription>();
    // Both choices run through here: the first image is passed on and completes the flow, a cancel
    // completes it empty, and other errors reach the subscriber.
    auto follow = [sub, run](rx::Signal<ImagePtr> chosen) {
      *run = quietCancel(chosen).take(1).subscribe([sub](const ImagePtr& image) { sub.sendNext(image); },
                                                   [sub](const platform::Error& e) { sub.sendError(e); },
                                                   [sub] { sub.sendCompleted(); });
    };
    const platform::ui::Size square{kAvatarSide, kAvatarSide};
    // The sheet speaks the language of the screen it is shown over.
    const auto language = kwLanguageOf(*host);
    auto sheet = KWActionViewController::create();
    sheet->addButtonWithTitle(language->localizedPhrase(kCameraChoicePhrase), [media, follow, square] {
      // If either step isn't provided, the choice completes without a picture instead of failing.
      if (!media.takePhoto || !media.cropToSize) return follow(rx::Signal<ImagePtr>::empty());
      auto crop = media.cropToSize;
      follow(media.takePhoto().flattenMap([crop, square](const std::vector<ImagePtr>& photos) {
        // A capture without a picture is no choice.
        if (photos.empty() || !photos.front()) return rx::Signal<ImagePtr>::empty();
        return crop(photos.front(), square);
      }));
    });
    sheet->addButtonWithTitle(language->localizedPhrase(kAlbumChoicePhrase), [media, follow] {
      if (!media.pick) return follow(rx::Signal<ImagePtr>::empty());
      follow(media.pick(albumOptions()).flattenMap([](const std::vector<KWImageOrAsset>& items) {
        // The pick with a crop size answers with the cut picture itself.
        if (items.empty() || !items.front().image()) return rx::Signal<ImagePtr>::empty();
        return rx::Signal<ImagePtr>::just(items.front().image());
      }));
    });
    sheet->addCancelWithTitle(language->localizedPhrase("ky_bt_cancel"), [sub] { sub.sendCompleted(); });
    host->presentViewController(sheet, true);
    return rx::Disposable::action([run] { run->dispose(); });
  });
}

std::optional<std::vector<uint8_t>> KWAvatarChangeFlow::avatarIdForFileName(const std::string& fileName) {
  // Two digits make a byte, so 64 characters give 32 bytes; "a0" becomes 10 * 16 + 0 = 160.
  // Another length or a character hexDigit refuses gives nullopt, never a partial id.
  if (fileName.size() != 64) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(32);
  for (size_t i = 0; i < fileName.size(); i += 2) {
    const int hi = hexDigit(fileName[i]), lo = hexDigit(fileName[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return bytes;
}

rx::Signal<rx::Unit> KWAvatarChangeFlow::uploadAvatar(std::weak_ptr<KWClientStream> hub, ImagePtr image) {
  // Deferred, so the managers are looked up at each subscription and not when the signal is made.
  return rx::Signal<rx::Unit>::defer([hub, image]() -> rx::Signal<rx::Unit> {
    auto h = hub.lock();
    auto files = h ? h->manager<KWFileClientManager>() : nullptr;
    if (!image || !files) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilParamError());
    return files->uploadImage(image, kUploadSource, kUploadFileType)
        .take(1)
        .flattenMap([hub](const KWFileClientUploadItem& item) -> rx::Signal<rx::Unit> {
          auto id = avatarIdForFileName(item.filename);
          // Locked again because the upload answers later; capturing the first h instead would
          // keep the hub alive for as long as the upload runs.
          auto h = hub.lock();
          auto users = h ? h->manager<KWUserManager>() : nullptr;
          if (!id) return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongResultError());
          if (!users) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
          return users->updateAvatarId(std::move(*id));
        })
        .take(1);
  });
}

}  // namespace tolvan
