// The image manager's picture transforms: rounded pictures (stored like
// downloaded ones under "<key>-r10" / "<key>-rcircle"), upright copies,
// crops, resizes and the photo album. Picture work runs on the image queue
// and answers on the main loop; blocks hold the manager weakly.
#include <cmath>

#include "media/KWImageManager.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/View.h"
#include "rx/Scheduler.h"
#include "util/KWDispatch.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"
#include "util/ui/ImageTransforms.h"

namespace tolvan {

using ImagePtr = KWImageManager::ImagePtr;

namespace {

// What the image queue hands back to the main loop. No image means nothing could be made; an image
// without PNG data means that the encoding failed. The callback form still delivers such a picture
// without filing it, while the signal form reports an error.
struct Rounded {
  ImagePtr image;
  std::optional<platform::Bytes> png;
};

// The centred square of the shorter side, then clipped with the type's
// radius; made on the image queue.
Rounded makeRounded(const ImagePtr& picture, int32_t type) {
  Rounded out;
  if (!picture) return out;
  // The orientation is applied before anything is measured, so the sides and the crop below are
  // those of the picture as it is shown.
  auto upright = imageWithFixedOrientation(*picture);
  if (!upright) return out;
  ImagePtr square = upright.value();
  const int w = square->pixelWidth(), h = square->pixelHeight();
  // A 200 by 100 picture gives side 100 and the rectangle (50, 0, 100, 100). With an odd
  // difference the integer division drops the half, so 101 by 100 is cut from x 0.
  if (w != h) {
    const int side = std::min(w, h);
    auto cropped = croppedImage(*square, platform::ui::Rect((w - side) / 2, (h - side) / 2, side, side));
    if (!cropped) return out;
    square = cropped.value();
  }
  const auto radius = KWImageManager::roundedCornerRadiusForType(type, *square);
  // The cast to unsigned would turn a negative radius into a huge one, hence the floor of 0, which
  // is also the radius of an unknown type.
  out.image = roundedCornerImage(*square, static_cast<unsigned>(std::max<int64_t>(radius, 0)), 0);
  if (!out.image) return out;
  // PNG keeps the alpha channel, which the clipped corners need; JPEG has none.
  if (auto png = platform::ui::encodePNG(*out.image)) out.png = platform::Bytes(png->begin(), png->end());
  return out;
}

}  // namespace

// The suffixes use characters that urlHashed leaves alone, so a name such as "abc-r10" is its own
// key, and storing and looking up meet at the same entry. Other types get the bare key, the one of
// the picture itself.
std::string KWImageManager::roundedImageNameForImage(const std::string& key, int32_t type) {
  if (type == kRoundedCorners) return key + "-r10";
  if (type == kRoundedCircle) return key + "-rcircle";
  return key;
}

// The width alone counts, so the picture should already be square. Fractions are cut off: a width
// of 95 gives 9 for corners and 47 for the circle.
int64_t KWImageManager::roundedCornerRadiusForType(int32_t type, const platform::ui::Image& image) {
  const double width = image.size().width;
  if (type == kRoundedCorners) return static_cast<int64_t>(std::trunc(width / 10));
  if (type == kRoundedCircle) return static_cast<int64_t>(std::trunc(width * 0.5));
  return 0;
}

rx::Signal<ImagePtr> KWImageManager::createRoundedImage(ImagePtr image, const std::string& name,
                                                        int32_t type) {
  auto weak = platform::weakSelf(this);
  return rx::Signal<ImagePtr>::create([weak, image, name, type](const rx::Subscriber<ImagePtr>& s) {
    KWDispatch::imageQueue().asyncThenMain<std::shared_ptr<Rounded>>(
        [image, type] { return std::make_shared<Rounded>(makeRounded(image, type)); },
        [weak, name, s](std::shared_ptr<Rounded> rounded) {
          auto self = weak.lock();
          // Stricter than the callback form: a picture that was clipped but could not be encoded
          // is an error here, so a value sent is one that had PNG data to file.
          if (!rounded->png || !rounded->image) {
            s.sendError(KWErrorUtility::nilResultError());
            return;
          }
          // Filed before the value goes out, so a subscriber that looks up the name at once can
          // find it. With the manager gone the value is still sent, just not kept.
          if (self) self->addImageData(*rounded->png, name);
          s.sendNext(rounded->image);
          s.sendCompleted();
        });
    // The disposable is empty: dropping the subscription does not stop work already queued.
    return rx::Disposable();
  });
}

void KWImageManager::createRoundedImageCompletion(ImagePtr image, const std::string& name, int32_t type,
                                                  ImageCallback completion) {
  auto weak = platform::weakSelf(this);
  KWDispatch::imageQueue().asyncThenMain<std::shared_ptr<Rounded>>(
      [image, type] { return std::make_shared<Rounded>(makeRounded(image, type)); },
      [weak, name, completion = std::move(completion)](std::shared_ptr<Rounded> rounded) {
        auto self = weak.lock();
        if (self && rounded->png) self->addImageData(*rounded->png, name);
        if (completion) completion(rounded->image);
      });
}

rx::Signal<ImagePtr> KWImageManager::roundedImage(const std::string& url) {
  return roundedImageType(url, kRoundedCorners);
}

rx::Signal<ImagePtr> KWImageManager::roundedImageType(const std::string& url, int32_t type) {
  const std::string name = roundedImageNameForImage(urlHashed(url), type);
  // Cheapest source first: the finished rounded copy, then the plain picture, then a download.
  // Both lookups happen when the signal is asked for, not when it is subscribed to.
  if (auto cached = image(name)) return rx::Signal<ImagePtr>::just(cached);
  if (auto plain = image(url)) return createRoundedImage(plain, name, type);
  auto weak = platform::weakSelf(this);
  // A download that yields nil is passed on as it is; makeRounded then returns empty and
  // createRoundedImage ends the signal with the nil-result error.
  return kw_performSideEffect(imageWithURL(url), url).flattenMap([weak, name, type](const ImagePtr& picture) {
    auto self = weak.lock();
    if (!self) return rx::Signal<ImagePtr>::error(KWErrorUtility::nilResultError());
    return self->createRoundedImage(picture, name, type);
  });
}

void KWImageManager::roundedImageCompletion(const std::string& url, ImageCallback completion) {
  roundedImageTypeCompletion(url, kRoundedCorners, std::move(completion));
}

void KWImageManager::roundedImageTypeCompletion(const std::string& url, int32_t type,
                                                ImageCallback completion) {
  const std::string name = roundedImageNameForImage(urlHashed(url), type);
  if (auto cached = image(name)) {
    if (completion) completion(cached);
    return;
  }
  // The return matters: completion has been moved away here and must not be used for the download
  // below.
  if (auto plain = image(url)) return createRoundedImageCompletion(plain, name, type, std::move(completion));
  auto weak = platform::weakSelf(this);
  imageCompletion(url, [weak, name, type, completion = std::move(completion)](ImagePtr picture) {
    auto self = weak.lock();
    // No picture came: the caller still hears once, with nil.
    if (!self || !picture) {
      if (completion) completion(nullptr);
      return;
    }
    self->createRoundedImageCompletion(picture, name, type, completion);
  });
}

void KWImageManager::roundedAvatar(ImagePtr picture, const std::string& key, int32_t type,
                                   ImageCallback completion) {
  // A rounded copy already filed under the key wins and the picture passed in is not looked at, so
  // a changed avatar needs a different key to show up.
  const std::string name = roundedImageNameForImage(urlHashed(key), type);
  if (auto cached = image(name)) {
    if (completion) completion(cached);
    return;
  }
  createRoundedImageCompletion(std::move(picture), name, type, std::move(completion));
}

void KWImageManager::rotateImageCompletion(ImagePtr picture, ImageCallback completion) {
  KWDispatch::imageQueue().asyncThenMain<ImagePtr>(
      [picture]() -> ImagePtr {
        if (!picture) return nullptr;
        auto upright = imageWithFixedOrientation(*picture);
        return upright ? upright.value() : nullptr;
      },
      [completion = std::move(completion)](ImagePtr upright) {
        if (completion) completion(std::move(upright));
      });
}

rx::Signal<ImagePtr> KWImageManager::rotateImage(ImagePtr picture) {
  auto weak = platform::weakSelf(this);
  return rx::Signal<ImagePtr>::create([weak, picture](const rx::Subscriber<ImagePtr>& s) {
    // The manager may be gone by the time someone subscribes, which ends the signal with an error.
    // A failed rotation arrives instead as a nil value followed by completion.
    auto self = weak.lock();
    if (!self) {
      s.sendError(platform::Error::cancelled());
      return rx::Disposable();
    }
    self->rotateImageCompletion(picture, [s](ImagePtr upright) {
      s.sendNext(std::move(upright));
      s.sendCompleted();
    });
    return rx::Disposable();
  });
}

void KWImageManager::cropImage(ImagePtr picture, platform::ui::Rect rect, ImageCallback completion) {
  KWDispatch::imageQueue().asyncThenMain<ImagePtr>(
      [picture, rect]() -> ImagePtr {
        if (!picture) return nullptr;
        const auto size = picture->size();
        // The rectangle is trimmed to the picture, not shifted: (50, 40, 200, 200) on 100 by 80
        // leaves 50 by 40, and an x of -10 with width 30 leaves 20 columns. One wholly outside,
        // such as x 120 here, leaves nothing and answers nil.
        const double x0 = std::max(rect.origin.x, 0.0), y0 = std::max(rect.origin.y, 0.0);
        const double x1 = std::min(rect.origin.x + rect.size.width, size.width);
        const double y1 = std::min(rect.origin.y + rect.size.height, size.height);
        if (x1 <= x0 || y1 <= y0) return nullptr;
        auto cropped = croppedImage(*picture, platform::ui::Rect(x0, y0, x1 - x0, y1 - y0));
        return cropped ? cropped.value() : nullptr;
      },
      [completion = std::move(completion)](ImagePtr cropped) {
        if (completion) completion(std::move(cropped));
      });
}

void KWImageManager::resizeImageToSizeCompletion(ImagePtr picture, platform::ui::Size size,
                                                 ImageCallback completion) {
  KWDispatch::imageQueue().asyncThenMain<ImagePtr>(
      [picture, size]() -> ImagePtr {
        if (!picture) return nullptr;
        auto resized = resizedImage(*picture, size);
        return resized ? resized.value() : nullptr;
      },
      [completion = std::move(completion)](ImagePtr resized) {
        if (completion) completion(std::move(resized));
      });
}

rx::Signal<ImagePtr> KWImageManager::resizeImageToSizeContentMode(ImagePtr picture, platform::ui::Size size,
                                                                  int contentMode) {
  return rx::Signal<ImagePtr>::create([picture, size, contentMode](const rx::Subscriber<ImagePtr>& s) {
    KWDispatch::imageQueue().asyncThenMain<ImagePtr>(
        [picture, size, contentMode]() -> ImagePtr {
          if (!picture) return nullptr;
          // contentMode must be a value of platform::ui::ContentMode, as the cast checks nothing.
          // Mode 1 fits 100 by 80 into 50 by 50 as 50 by 40.
          auto resized = resizedImageWithContentMode(
              *picture, static_cast<platform::ui::ContentMode>(contentMode), size);
          return resized ? resized.value() : nullptr;
        },
        [s](ImagePtr resized) {
          s.sendNext(std::move(resized));
          s.sendCompleted();
        });
    return rx::Disposable();
  });
}

platform::Error KWImageManager::kNoPermissionError() {
  return platform::Error(kImageManagerErrorDomain, kNoPermissionCode);
}

bool KWImageManager::isNoPermissionError(const platform::Error& error) {
  return error.is(kImageManagerErrorDomain, kNoPermissionCode);
}

void KWImageManager::saveToCameraRoll(ImagePtr picture, SaveCallback completion) {
  // Both refusals call back before the method returns; a save that goes ahead answers from the
  // album's callback. The nil check comes first, so a missing picture is reported whatever the
  // permission.
  if (!picture) {
    if (completion) completion(std::nullopt, kNilParamError());
    return;
  }
  // The desktop album asks nobody: its access setting is the permission.
  if (!platform::photos::PhotoAlbum::savedPhotos().accessGranted()) {
    if (completion) completion(std::nullopt, kNoPermissionError());
    return;
  }
  writeImage(std::move(picture), std::move(completion));
}

// Checks neither the picture nor the permission; saveToCameraRoll does both before it comes here.
void KWImageManager::writeImage(ImagePtr picture, SaveCallback completion) {
  auto& album = platform::photos::PhotoAlbum::savedPhotos();
  album.saveImage(std::move(picture),
                  [completion = std::move(completion)](const std::optional<platform::Error>& error) {
                    if (!completion) return;
                    if (error) return completion(std::nullopt, error);
                    // The album is read again after the save and its last picture is taken as the
                    // new one. An empty list still counts as success, without a URL.
                    const auto pictures = platform::photos::PhotoAlbum::savedPhotos().pictures();
                    std::optional<std::string> url;
                    if (!pictures.empty()) url = "file://" + pictures.back().string();
                    completion(url, std::nullopt);
                  });
}

}  // namespace tolvan
