/*
 * Starts each maker from an empty item and fills only its own source; queries try the held image
 * first and the `KWAsset` next, and only the full-resolution one goes on to a bare identifier. The
 * two free functions work as a pair: the first picks a bound from a picture's size, the second
 * scales the picture down to it and never enlarges.
 */
#include "media/model/KWImageOrAsset.h"

#include <cmath>
#include <limits>

#include "media/model/KWAsset.h"
#include "platform/ui/Image.h"

namespace tolvan {

KWImageOrAsset KWImageOrAsset::withImage(ImagePtr image) {
  KWImageOrAsset item;
  item.image_ = std::move(image);
  return item;
}

KWImageOrAsset KWImageOrAsset::withImage(ImagePtr image, std::string downloadURL) {
  KWImageOrAsset item = withImage(std::move(image));
  item.downloadURL_ = std::move(downloadURL);
  return item;
}

KWImageOrAsset KWImageOrAsset::withAsset(std::string assetIdentifier) {
  KWImageOrAsset item;
  item.assetIdentifier_ = std::move(assetIdentifier);
  return item;
}

KWImageOrAsset KWImageOrAsset::withKWAsset(std::shared_ptr<KWAsset> asset) {
  KWImageOrAsset item;
  if (!asset) return item;
  // Read before the move below empties `asset`.
  item.assetIdentifier_ = asset->identifier();
  item.kwAsset_ = std::move(asset);
  return item;
}

platform::ui::Size KWImageOrAsset::dimensions() const {
  if (image_) return image_->size();
  if (kwAsset_) return kwAsset_->dimensions();
  return {0, 0};
}

std::optional<rx::SignalProducer<KWImageOrAsset::ImagePtr>> KWImageOrAsset::highQualityThumb() const {
  if (image_) return rx::SignalProducer<ImagePtr>::value(image_);
  if (kwAsset_) return kwAsset_->highQualityThumb();
  return std::nullopt;
}

std::optional<rx::SignalProducer<KWImageOrAsset::ImagePtr>> KWImageOrAsset::fullResolutionImage(
    const AssetLoader& loader) const {
  if (image_) return rx::SignalProducer<ImagePtr>::value(image_);
  if (kwAsset_) return kwAsset_->fullResolutionImage();
  // Calling an empty std::function throws, so the loader is tested along with the identifier.
  if (assetIdentifier_ && loader) return loader(*assetIdentifier_);
  return std::nullopt;
}

platform::ui::Size kwOptimalTransferSizeForSize(platform::ui::Size size) {
  constexpr double kWidth = 640, kHeight = 960;
  constexpr double kUnbounded = std::numeric_limits<double>::max();
  const double w = size.width, h = size.height;
  if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) return size;
  if (w <= kWidth && h <= kHeight) return size;
  const double ratio = w / h;
  if (ratio < 0.5) return w > kWidth ? platform::ui::Size{kWidth, kUnbounded} : size;
  // 1000 x 1600 has ratio 0.625, so the height is bound to 960 and the fit gives 600 x 960.
  if (ratio < 2.0 / 3.0) return {kUnbounded, kHeight};
  if (ratio <= 2) return {kWidth, kUnbounded};
  return h > kWidth ? platform::ui::Size{kUnbounded, kWidth} : size;
}

std::shared_ptr<platform::ui::Image> kwResizeImageToFit(const std::shared_ptr<platform::ui::Image>& image,
                                                        platform::ui::Size bound) {
  if (!image) return nullptr;
  const platform::ui::Size size = image->size();
  if (size.width <= 0 || size.height <= 0 || bound.width <= 0 || bound.height <= 0) return image;
  // An unbounded side gives a huge quotient, so the other side decides the factor.
  const double factor = std::min(bound.width / size.width, bound.height / size.height);
  if (!(factor < 1)) return image;
  // Keeps a thin picture at least 1 high: 10000 x 3 within 100 x 100 has factor 0.01, and 0.03
  // would round to 0.
  platform::ui::Size target{std::max(1.0, std::round(size.width * factor)),
                            std::max(1.0, std::round(size.height * factor))};
  return image->resized(target);
}

}  // namespace tolvan
