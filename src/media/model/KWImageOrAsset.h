#pragma once
// A picture to send: an image held in memory (with the address it came
// from, when it was downloaded), or a photo-library asset named by its
// identifier. `fullResolutionImage` reads the asset through the loader the
// caller passes (the photo library lives above this target).
//
// Also the size bound of pictures before an upload and the aspect-fit
// resizing that keeps to it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"
#include "rx/SignalProducer.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWImageOrAsset {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  // The photo library's full-resolution picture of an asset; null when it has none.
  using AssetLoader = std::function<rx::SignalProducer<ImagePtr>(const std::string& assetIdentifier)>;

  KWImageOrAsset() = default;
  static KWImageOrAsset withImage(ImagePtr image);
  static KWImageOrAsset withImage(ImagePtr image, std::string downloadURL);
  static KWImageOrAsset withAsset(std::string assetIdentifier);

  const ImagePtr& image() const { return image_; }
  const std::optional<std::string>& downloadURL() const { return downloadURL_; }
  const std::optional<std::string>& assetIdentifier() const { return assetIdentifier_; }

  // The held image at once; else the asset's picture through `loader`;
  // nullopt (no producer) when the item holds neither, or holds only an
  // asset and there is no loader.
  std::optional<rx::SignalProducer<ImagePtr>> fullResolutionImage(const AssetLoader& loader) const;

 private:
  ImagePtr image_;
  std::optional<std::string> downloadURL_;
  std::optional<std::string> assetIdentifier_;
};

// The bound of a picture of `size` before an upload: within 640 x 960 it is
// the size itself; otherwise by the ratio width / height: below 0.5 a width
// of 640 (unbounded height) when wider than 640, below 2/3 a height of 960,
// up to 2 a width of 640, above 2 a height of 640 when taller than 640.
// Unbounded is the largest finite double. A side that is not a positive
// finite number leaves the size as it is.
platform::ui::Size kwOptimalTransferSizeForSize(platform::ui::Size size);

// `image` scaled to fit `bound` with its proportions kept (aspect fit); an
// image already within it comes back as it is; null for a null image.
std::shared_ptr<platform::ui::Image> kwResizeImageToFit(const std::shared_ptr<platform::ui::Image>& image,
                                                        platform::ui::Size bound);

}  // namespace tolvan
