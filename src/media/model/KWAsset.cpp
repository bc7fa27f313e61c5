#include "media/model/KWAsset.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"

namespace tolvan {

KWAsset::KWAsset(platform::photos::PhotoLibraryAsset asset, platform::photos::PhotoLibrary& library)
    : asset_(std::move(asset)), library_(&library) {}

rx::SignalProducer<KWVideoMedia> KWAsset::avAsset() const {
  if (!isVideo()) return rx::SignalProducer<KWVideoMedia>::empty();
  auto* library = library_;
  auto identifier = asset_.identifier;
  return rx::SignalProducer<KWVideoMedia>::create([library, identifier](const rx::Emitter<KWVideoMedia>& o) {
    // The length is read again from the file, as the player would.
    library->perform([library, identifier, o] {
      auto file = library->resolve(identifier);
      std::optional<KWVideoMedia> media;
      if (file)
        if (auto video = platform::photos::readVideoFile(*file, false))
          media = KWVideoMedia{*file, video->info.duration};
      platform::dispatchMain([o, media] {
        if (media) o.sendValue(*media);
        o.sendCompleted();
      });
    });
    return rx::Disposable();
  });
}

rx::SignalProducer<KWAsset::ImagePtr> KWAsset::picture(platform::ui::Size target, bool fill) const {
  auto* library = library_;
  auto asset = asset_;
  return rx::SignalProducer<ImagePtr>::create([library, asset, target, fill](const rx::Emitter<ImagePtr>& o) {
    library->requestImage(asset, target, fill, [o](ImagePtr image) {
      o.sendValue(image);
      o.sendCompleted();
    });
    return rx::Disposable();
  });
}

rx::SignalProducer<KWAsset::ImagePtr> KWAsset::highQualityThumb() const {
  return picture({kHighQualitySide, kHighQualitySide}, false);
}

rx::SignalProducer<KWAsset::ImagePtr> KWAsset::fullResolutionImage() const {
  return picture({0, 0}, false);
}

void KWAsset::loadThumbnail(ThumbnailBlock block) const {
  if (!block) return;
  library_->requestImage(
      asset_, {kThumbnailSide, kThumbnailSide}, true,
      [block = std::move(block), id = asset_.identifier](ImagePtr image) { block(image, id); });
}

}  // namespace tolvan
