#pragma once
// The heavier blur: an integer Gaussian computed on the CPU with a separable
// kernel that grows with the picture, composed with the sharp picture
// through a disc drawn from the bundle's "circle" picture around `point`
// (pixels from the top left; (0, 0) becomes the centre on the first full
// render). One instance renders on one thread at a time (a lock keeps it so).

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "frameworks/imageeditor/Transformation/ZIEImageTransformation.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class ZIE_EXPORT ZIEBeautifulBlurTransformation : public ZIEPositionalTransformation {
  ZIE_TRANSFORMATION_CLASS(ZIEBeautifulBlurTransformation)
 public:
  int64_t type() const override { return ZIETransformationTypeBlur; }
  double sortOrder() const override { return 2.0; }
  // The input unchanged when it cannot be drawn into a bitmap.
  CIImage resultFromImage(const CIImage& image, ZIEImageMetadata& metadata) override;
  CIImage quickResultFromImage(const CIImage& image, ZIEImageMetadata& metadata) override;

  // The kernel for a picture whose shorter side is `shorterSide` pixels:
  // odd size, centre weight 255.
  static std::vector<int16_t> kernelForShorterSide(double shorterSide);

  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  ImagePtr circleBlurImage(const ImagePtr& sharp, const ImagePtr& blurred);
  static ImagePtr blurImage(const ImagePtr& sharp, const ImagePtr& blurred, const ImagePtr& mask);
  // The image painted where the mask is dark (an image mask's inverse coverage).
  static ImagePtr image(const ImagePtr& image, const ImagePtr& maskedImage);
  CIImage backgroundForSize(platform::ui::Size size);
  static ImagePtr imageForUIColor(const platform::ui::Color& color, platform::ui::Size size);
  // How many white backgrounds are cached (for tests).
  size_t cachedBackgroundCount() const;

 private:
  mutable std::mutex mutex_;
  std::mutex renderMutex_;
  std::map<std::pair<double, double>, CIImage> cache_;
};

}  // namespace tolvan
