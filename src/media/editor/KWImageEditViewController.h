#pragma once
// Frames a photo for a fixed shape (an avatar, a cover): the photo lies in
// a zoom view, a target frame with the target size's aspect ratio is drawn
// over it, and OK cuts out the part of the photo under the frame (at the
// photo's own resolution, on the image manager's image queue). No bar, no
// status bar. The delegate hears once per screen: the picture, or null for
// cancel; the screen never closes itself.

#include <cstdint>
#include <memory>

#include "hub/KWScreenContext.h"
#include "media/editor/KWImageEditFooterView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWGridView;
class KWImageEditViewController;
class KWZoomScrollView;

class KWImageEditProtocol {
 public:
  virtual ~KWImageEditProtocol() = default;
  // Null: cancelled.
  virtual void imageEditVCDidFinishEditing(KWImageEditViewController& screen,
                                           std::shared_ptr<platform::ui::Image> image) = 0;
};

class KWImageEditViewController : public KWViewController, public KWImageEditFooterViewProtocol {
 public:
  static constexpr double kFooterHeight = 60;

  explicit KWImageEditViewController(KWScreenContext context);
  std::string className() const override { return "KWImageEditViewController"; }

  const std::shared_ptr<platform::ui::Image>& image() const { return image_; }
  void setImage(std::shared_ptr<platform::ui::Image> image) { image_ = std::move(image); }
  platform::ui::Size targetSize() const { return targetSize_; }
  void setTargetSize(platform::ui::Size size) { targetSize_ = size; }
  bool zoomEnabled() const { return zoomEnabled_; }
  void setZoomEnabled(bool v) { zoomEnabled_ = v; }
  void setHorizontalGridLines(int64_t n) { horizontalGridLines_ = n; }
  void setVerticalGridLines(int64_t n) { verticalGridLines_ = n; }
  void setGridLineWidth(int64_t w) { gridLineWidth_ = w; }
  void setGridLineColor(const platform::ui::Color& c) { gridLineColor_ = c; }
  void setDelegate(std::weak_ptr<KWImageEditProtocol> d) { delegate_ = std::move(d); }

  bool showNavigationBar() const override { return false; }
  bool prefersStatusBarHidden() const override { return true; }
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void didDoubleTap(platform::ui::GestureRecognizer& tap);
  void didTapCancelBtn(platform::ui::Button& button) override;
  void didTapConfirmBtn(platform::ui::Button& button) override;

  // The target frame for a view of `size`, the footer taken off.
  static platform::ui::Rect targetFrame(platform::ui::Size targetSize, platform::ui::Rect imageArea);

  const std::shared_ptr<KWZoomScrollView>& imageView() const { return imageView_; }
  const std::shared_ptr<KWImageEditFooterView>& footerView() const { return footerView_; }
  const std::shared_ptr<KWGridView>& gridView() const { return gridView_; }
  bool isFinished() const { return finished_; }

 private:
  void finish(std::shared_ptr<platform::ui::Image> image);

  KWScreenContext context_;
  std::shared_ptr<platform::ui::Image> image_;
  platform::ui::Size targetSize_{100, 100};
  bool zoomEnabled_ = true;
  int64_t horizontalGridLines_ = 0;
  int64_t verticalGridLines_ = 0;
  int64_t gridLineWidth_ = 5;
  platform::ui::Color gridLineColor_ = platform::ui::Color::white(1).withAlpha(0.5);
  std::weak_ptr<KWImageEditProtocol> delegate_;
  std::shared_ptr<KWZoomScrollView> imageView_;
  std::shared_ptr<KWImageEditFooterView> footerView_;
  std::shared_ptr<KWGridView> gridView_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> doubleTap_;
  // Set by the first OK or cancel: a crop under way takes no second one.
  bool finished_ = false;
};

}  // namespace tolvan
