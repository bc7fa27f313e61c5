#pragma once
// A scroll view that shows one image to pinch-zoom and pan: the minimum zoom
// fits the whole image (cut to four decimals), the maximum is the larger of
// minimum + 3 and 5; a double tap (the owner's recognizer) zooms in four
// times around the tapped point or back out. An optional target area (a crop
// square) limits where the image may be panned and tells which part of the
// full-size image lies inside it. Setting the image, the frame or the target
// area re-configures the view and resets its zoom.

#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/ScrollView.h"

namespace tolvan {

class KWZoomScrollView;

// A page of the paged image viewer.
class KWPagedScrollViewItem {
 public:
  virtual ~KWPagedScrollViewItem() = default;
  virtual KWZoomScrollView* zoomScrollView() = 0;
};

class KWZoomScrollView : public platform::ui::ScrollView,
                         public platform::ui::ScrollViewDelegate,
                         public KWPagedScrollViewItem {
 public:
  static constexpr double kDoubleTapFactor = 4;

  static std::shared_ptr<KWZoomScrollView> create(const platform::ui::Rect& frame);
  explicit KWZoomScrollView(const platform::ui::Rect& frame);  // for make_shared; use create()
  ~KWZoomScrollView() override;
  std::string className() const override { return "KWZoomScrollView"; }

  const std::shared_ptr<platform::ui::Image>& image() const { return image_; }
  void setImage(std::shared_ptr<platform::ui::Image> image);
  const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
  bool zoomEnabled() const { return zoomEnabled_; }
  void setZoomEnabled(bool enabled);
  const platform::ui::Rect& targetArea() const { return targetArea_; }
  void setTargetArea(const platform::ui::Rect& area);
  bool targetAreaManuallySet() const { return targetAreaManuallySet_; }
  void setViewFrame(const platform::ui::Rect& frame);

  void configureImage();
  void setMinMaxScale();
  double calculateMinimumZoomScale() const;
  void centerImageView();
  void handleDoubleTapFromPoint(platform::ui::Point point);
  platform::ui::Rect zoomRectForScale(float scale, platform::ui::Point center) const;
  void resetZoomAnimated(bool animated);
  platform::ui::Rect targetRectOfOriginalImage() const;
  KWZoomScrollView* zoomScrollView() override { return this; }

  void layoutSubviews() override;
  platform::ui::View* viewForZoomingInScrollView(platform::ui::ScrollView&) override;
  void scrollViewDidZoom(platform::ui::ScrollView&) override;

 private:
  std::shared_ptr<platform::ui::Image> image_;
  std::shared_ptr<platform::ui::ImageView> imageView_;
  bool zoomEnabled_ = true;
  platform::ui::Rect targetArea_;
  bool targetAreaManuallySet_ = false;
};

}  // namespace tolvan
