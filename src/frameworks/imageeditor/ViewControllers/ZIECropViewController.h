#pragma once
// The crop tool: the picture, rotated and adjusted but without its crop,
// blur or filter, pans and zooms under a fixed square as wide as the
// screen, between two dimming bars, with a rule-of-thirds grid on top. OK
// commits the part of the picture under the square.

#include "frameworks/imageeditor/Controls/ZIEOkCancelBar.h"
#include "frameworks/imageeditor/Controls/ZIEZoomScrollView.h"
#include "frameworks/imageeditor/Transformation/ZIECropTransformation.h"
#include "frameworks/imageeditor/ViewControllers/ZIETransformationViewControllerBase.h"

namespace tolvan {

class ZIE_EXPORT ZIECropViewController : public ZIETransformationViewControllerBase,
                                         public ZIEOkCancelBarDelegate {
 public:
  ZIECropViewController(std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
                        std::shared_ptr<ZIEEditManager> editManager,
                        std::shared_ptr<ZIEImageRenderer> imageRenderer);
  std::string className() const override { return "ZIECropViewController"; }

  void viewDidLoad() override;
  void resetZoomScrollViewLayout();
  void showUncroppedImage();
  void syncZoomScrollViewWithTransformation();

  void okCancelBarDidPressOkButton(ZIEOkCancelBar&) override;
  void okCancelBarDidPressCancelButton(ZIEOkCancelBar&) override { close(); }

  // The work area between the title band and the bottom bar, the height d of
  // each dimming bar, and the square on screen.
  platform::ui::Rect workArea();
  double barHeight();
  platform::ui::Rect squareRect();

  const std::shared_ptr<ZIECropTransformation>& transformation() const { return transformation_; }
  const std::shared_ptr<ZIEZoomScrollView>& zoomScrollView() const { return zoomScrollView_; }
  const std::shared_ptr<ZIEOkCancelBar>& okCancelBar() const { return okCancelBar_; }
  const std::shared_ptr<platform::ui::View>& blackBarTop() const { return blackBarTop_; }
  const std::shared_ptr<platform::ui::View>& blackBarBottom() const { return blackBarBottom_; }
  const ZIERenderFormulaPtr& renderFormula() const { return renderFormula_; }

 private:
  void setupSubviews();

  std::shared_ptr<ZIECropTransformation> transformation_;
  std::shared_ptr<ZIEZoomScrollView> zoomScrollView_;
  std::shared_ptr<ZIEOkCancelBar> okCancelBar_;
  std::shared_ptr<platform::ui::View> blackBarTop_;
  std::shared_ptr<platform::ui::View> blackBarBottom_;
  ZIERenderFormulaPtr renderFormula_;
};

}  // namespace tolvan
