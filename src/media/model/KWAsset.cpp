#include "media/model/KWAsset.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

KWAsset::KWAsset(platform::photos::PhotoLibraryAsset asset, platform::photos::PhotoLibrary& library)
    : asset_(std::move(asset)), library_(&library) {}

double KWAsset::screenSizedSide() {
  const auto& screen = platform::ui::Screen::main();
  const auto b = screen.bounds();
  return std::max(b.width(), b.height()) * screen.scale();
}

rx::SignalProducer<KWVideoMedia> KWAsset::avAsset() const {
  if (!isVideo())
    return rx::SignalProducer<KWVideoMedia>::error(
        KWErrorUtility::nilResultErrorWithDescription("Not a video"));
  auto* library = library_;
  auto identifier = asset_.identifier;
  return rx::SignalProducer<KWVideoMedia>::create([library, identifier](const rx::Emitter<KWVideoMedia>& o) {
    // The length is read again from the file, as the player would.
    library->perform([library, identifier, o] {
      auto file = library->fileForIdentifier(identifier);
      std::optional<KWVideoMedia> media;
      if (file)
        if (auto video = platform::photos::readVideoFile(*file, false))
          media = KWVideoMedia{*file, video->info.duration};
      platform::dispatchMain([o, media] {
        if (!media) return o.sendFailed(KWErrorUtility::nilResultErrorWithDescription("Not a video"));
        o.sendValue(*media);
        o.sendCompleted();
      });
    });
    return rx::Disposable();
  });
}

rx::SignalProducer<KWAsset::ImagePtr> KWAsset::picture(double side) const {
  auto* library = library_;
  auto asset = asset_;
  // The phone's aspect fill: the smaller side reaches the target, nothing is
  // cut off, and a picture smaller than the target stays as it is.
  platform::ui::Size target{side, side};
  if (asset.pixelWidth > 0 && asset.pixelHeight > 0) {
    const double factor = std::min(1.0, std::max(side / asset.pixelWidth, side / asset.pixelHeight));
    target = {std::max(1.0, std::round(asset.pixelWidth * factor)),
              std::max(1.0, std::round(asset.pixelHeight * factor))};
  }
  return rx::SignalProducer<ImagePtr>::create([library, asset, target](const rx::Emitter<ImagePtr>& o) {
    library->requestImage(asset, target, false, [o](ImagePtr image) {
      if (!image) return o.sendFailed(KWErrorUtility::nilResultError());
      o.sendValue(image);
      o.sendCompleted();
    });
    return rx::Disposable();
  });
}

rx::SignalProducer<KWAsset::ImagePtr> KWAsset::highQualityThumb() const {
  return picture(kHighQualitySide);
}

rx::SignalProducer<KWAsset::ImagePtr> KWAsset::fullResolutionImage() const {
  // Taken when the request is made, as the screen may change later.
  return picture(screenSizedSide());
}

void KWAsset::loadThumbnail(ThumbnailBlock block) const {
  if (!block) return;
  const platform::ui::Size target{kThumbnailSide, kThumbnailSide};
  // One the library made a moment ago comes at once: a grid that reloads
  // hands its cells other assets, and each would show a blank until then.
  if (auto kept = library_->cachedImage(asset_, target, true)) return block(kept, asset_.identifier);
  library_->requestImage(
      asset_, target, true,
      [block = std::move(block), id = asset_.identifier](ImagePtr image) { block(image, id); });
}

}  // namespace tolvan
