#pragma once
// One photo-library asset (a picture or a video of platform/photos), as the
// picker, the review screen and the uploads hold it: its identifier, kind,
// length and pixel size, and its pictures, read on the library's queue and
// delivered on the main loop: the grid's 256-pixel thumbnail, a 512-pixel
// preview and a screen-sized picture (never the whole file, which bounds
// memory when several photos are picked). A preview or screen-sized picture
// the library cannot give fails with the nil-result error; a thumbnail that
// cannot be made is a null picture.

#include <functional>
#include <memory>
#include <string>

#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "rx/SignalProducer.h"

namespace tolvan {

// The playable media of a video: its file and its length in seconds.
struct KWVideoMedia {
  std::filesystem::path file;
  double duration = 0;
};

class KWAsset : public std::enable_shared_from_this<KWAsset> {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  using ThumbnailBlock = std::function<void(const ImagePtr& image, const std::string& identifier)>;
  // The thumbnail's side in pixels (the grid cells and album posters).
  static constexpr double kThumbnailSide = 256;
  // The preview's target side in pixels.
  static constexpr double kHighQualitySide = 512;
  // The screen-sized picture's target side: the main screen's longer side in pixels.
  static double screenSizedSide();

  explicit KWAsset(platform::photos::PhotoLibraryAsset asset,
                   platform::photos::PhotoLibrary& library = platform::photos::PhotoLibrary::shared());

  const std::string& identifier() const { return asset_.identifier; }
  bool isVideo() const { return asset_.mediaType == platform::photos::PhotoLibraryMediaType::Video; }
  // Seconds; 0 for a picture.
  double videoDuration() const { return asset_.duration; }
  // In pixels; zero when the file could not be read.
  platform::ui::Size dimensions() const {
    return {static_cast<double>(asset_.pixelWidth), static_cast<double>(asset_.pixelHeight)};
  }
  const platform::photos::PhotoLibraryAsset& libraryAsset() const { return asset_; }

  // A video's media on the main loop; anything else fails with the
  // nil-result error "Not a video", as does a video the library no longer has.
  rx::SignalProducer<KWVideoMedia> avAsset() const;
  // One picture each, covering the target with its proportions kept (never
  // larger than the picture), then completion; the nil-result error when
  // there is none.
  rx::SignalProducer<ImagePtr> highQualityThumb() const;
  rx::SignalProducer<ImagePtr> fullResolutionImage() const;
  // The 256 x 256 aspect-fill thumbnail, handed to `block` with this
  // asset's identifier on the main loop (once here; callers must allow for
  // more than one delivery): at once, inside this call, when the library
  // still keeps the one it made before.
  void loadThumbnail(ThumbnailBlock block) const;

 private:
  rx::SignalProducer<ImagePtr> picture(double side) const;

  platform::photos::PhotoLibraryAsset asset_;
  platform::photos::PhotoLibrary* library_;
};

}  // namespace tolvan
