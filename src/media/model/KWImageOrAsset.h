#pragma once
// A picture to send: an image held in memory (with the address it came
// from, when it was downloaded), a photo-library asset (`KWAsset`, which
// reads its own pictures), or an asset named only by its identifier (a
// saved draft), whose picture the caller's loader reads.
//
// Also the size bound of pictures before an upload and the aspect-fit
// resizing that keeps to it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "rx/SignalProducer.h"

namespace tolvan {

class KWAsset;

class KWImageOrAsset {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  // The photo library's full-resolution picture of an asset; null when it has none.
  using AssetLoader = std::function<rx::SignalProducer<ImagePtr>(const std::string& assetIdentifier)>;

  KWImageOrAsset() = default;
  static KWImageOrAsset withImage(ImagePtr image);
  static KWImageOrAsset withImage(ImagePtr image, std::string downloadURL);
  static KWImageOrAsset withAsset(std::string assetIdentifier);
  static KWImageOrAsset withKWAsset(std::shared_ptr<KWAsset> asset);

  const ImagePtr& image() const { return image_; }
  const std::optional<std::string>& downloadURL() const { return downloadURL_; }
  // The asset's identifier, of a `KWAsset` or named alone.
  const std::optional<std::string>& assetIdentifier() const { return assetIdentifier_; }
  const std::shared_ptr<KWAsset>& kwAsset() const { return kwAsset_; }
  // The image's size in points, else the asset's pixel size; zero with neither.
  platform::ui::Size dimensions() const;

  // The held image at once; else the `KWAsset`'s picture, else the named
  // asset's picture through `loader`; nullopt (no producer) when the item
  // holds neither, or names an asset and there is no loader.
  std::optional<rx::SignalProducer<ImagePtr>> fullResolutionImage(const AssetLoader& loader = {}) const;
  // The held image at once, else the asset's preview-sized picture.
  std::optional<rx::SignalProducer<ImagePtr>> highQualityThumb() const;

 private:
  ImagePtr image_;
  std::optional<std::string> downloadURL_;
  std::optional<std::string> assetIdentifier_;
  std::shared_ptr<KWAsset> kwAsset_;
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
