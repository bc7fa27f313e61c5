#pragma once
// The blur tool: a tap puts the sharp area's centre where the picture is
// touched, a drag moves it, a pinch moves and sizes it. Quick previews while
// a finger moves, the full-quality preview at rest.

#include "frameworks/imageeditor/Controls/ZIEImageView.h"
#include "frameworks/imageeditor/Controls/ZIEOkCancelBar.h"
#include "frameworks/imageeditor/Transformation/ZIEBlurTransformation.h"
#include "frameworks/imageeditor/ViewControllers/ZIETransformationViewControllerBase.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"

namespace tolvan {

class ZIE_EXPORT ZIEBlurViewController : public ZIETransformationViewControllerBase,
                                         public ZIEOkCancelBarDelegate,
                                         public platform::ui::GestureRecognizerDelegate {
 public:
  // The sharp area's size factor is kept within these bounds, so a pinch to
  // nothing (or to an enormous spread) never stores a degenerate area.
  static constexpr double kMinScale = 0.1;
  static constexpr double kMaxScale = 10;

  ZIEBlurViewController(std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
                        std::shared_ptr<ZIEEditManager> editManager,
                        std::shared_ptr<ZIEImageRenderer> imageRenderer);
  std::string className() const override { return "ZIEBlurViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void showLastImage();
  void showHighQualityPreview();
  void showPreview();

  void didTapImageView(platform::ui::GestureRecognizer& tap);
  void didPanImageView(platform::ui::GestureRecognizer& pan);
  void didPinchImageView(platform::ui::GestureRecognizer& pinch);
  bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer&,
                                     platform::ui::GestureRecognizer&) override {
    return true;
  }
  void okCancelBarDidPressOkButton(ZIEOkCancelBar&) override { commitAndClose(transformation_); }
  void okCancelBarDidPressCancelButton(ZIEOkCancelBar&) override { close(); }

  const std::shared_ptr<ZIEBlurTransformation>& transformation() const { return transformation_; }
  const std::shared_ptr<ZIEImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<ZIEOkCancelBar>& okCancelBar() const { return okCancelBar_; }

 private:
  void setupSubviews();
  void setupGestures();
  // A location in the image view as fractions of its frame, within 0 … 1.
  platform::ui::Point picturePoint(const platform::ui::GestureRecognizer& recognizer) const;

  std::shared_ptr<ZIEBlurTransformation> transformation_;
  std::shared_ptr<ZIEImageView> imageView_;
  std::shared_ptr<ZIEOkCancelBar> okCancelBar_;
  std::shared_ptr<platform::ui::PanGestureRecognizer> panGesture_;
  std::shared_ptr<platform::ui::PinchGestureRecognizer> pinchGesture_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tapGesture_;
};

}  // namespace tolvan
