#pragma once
// A picture that pans and pinch-zooms so that it always covers a target
// area of the view (the crop square). Every new picture, target area, frame
// or device orientation returns it to the fill scale, the least scale at
// which it covers the target; the most is 5 (or the fill scale itself, for
// a picture too small to cover the target at 5).

#include <memory>

#include "frameworks/imageeditor/ZIEExport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

namespace tolvan {

class ZIE_EXPORT ZIEZoomScrollView : public platform::ui::ScrollView,
                                     public platform::ui::ScrollViewDelegate {
 public:
  static constexpr double kMaximumZoomScale = 5.0;
  // Posted when the device turns; the view fits its picture again.
  static constexpr const char* kDeviceOrientationDidChangeNotification =
      "UIDeviceOrientationDidChangeNotification";

  // Makes the view its own scroll delegate and starts observing the device
  // orientation (until the view is freed).
  static std::shared_ptr<ZIEZoomScrollView> make(const platform::ui::Rect& frame);
  explicit ZIEZoomScrollView(const platform::ui::Rect& frame);
  std::string className() const override { return "ZIEZoomScrollView"; }

  const std::shared_ptr<platform::ui::Image>& image() const { return image_; }
  void setImage(std::shared_ptr<platform::ui::Image> image);
  const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
  // Relative to the view's frame; the bounds until a caller sets one.
  const platform::ui::Rect& targetArea() const { return targetArea_; }
  void setTargetArea(const platform::ui::Rect& area);
  bool targetAreaManuallySet() const { return targetAreaManuallySet_; }
  bool zoomEnabled() const { return zoomEnabled_; }
  // Takes effect at the next fitting.
  void setZoomEnabled(bool enabled) { zoomEnabled_ = enabled; }

  // A new frame refits the picture. This hides View::setFrame; a frame that
  // changes through the base (the superview resizing it) is refitted at the
  // next layout.
  void setFrame(const platform::ui::Rect& frame);
  void layoutSubviews() override;

  void configureImage();
  void setMinMaxScale();
  void centerImageView();
  // The part of the picture under the target area, in the picture's units
  // (top-left origin). Callers place the target area at the insets' corner.
  platform::ui::Rect targetRectOfOriginalImage() const;
  platform::ui::Rect zoomRectForScale(float scale, platform::ui::Point center) const;
  // No double-tap recognizer of its own: a caller that sees one forwards it.
  void doubleTappedAtPoint(platform::ui::Point p) { handleDoubleTapFromPoint(p); }
  void handleDoubleTapFromPoint(platform::ui::Point p);
  void resetZoomAnimated(bool animated);

  platform::ui::View* viewForZoomingInScrollView(platform::ui::ScrollView&) override {
    return imageView_.get();
  }
  void scrollViewDidZoom(platform::ui::ScrollView&) override { centerImageView(); }

 private:
  void didChangeOrientation() { configureImage(); }

  std::shared_ptr<platform::ui::Image> image_;
  std::shared_ptr<platform::ui::ImageView> imageView_;
  platform::ui::Rect targetArea_;
  bool zoomEnabled_ = true;
  bool targetAreaManuallySet_ = false;
  platform::ui::Rect fittedFrame_;
  platform::Subscription orientationObserver_;
};

}  // namespace tolvan
