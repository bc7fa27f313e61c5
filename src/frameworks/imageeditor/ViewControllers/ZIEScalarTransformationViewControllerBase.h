#pragma once
// The slider screens: the preview in the image band, a slider from −100 to
// 100 in the middle bar (0 is the transformation's default), OK and Cancel
// at the bottom. A finger held on the picture shows it without this kind of
// adjustment.

#include "frameworks/imageeditor/Controls/ZIEImageView.h"
#include "frameworks/imageeditor/Controls/ZIEOkCancelBar.h"
#include "frameworks/imageeditor/Controls/ZIESlider.h"
#include "frameworks/imageeditor/ViewControllers/ZIETransformationViewControllerBase.h"

namespace tolvan {

// The slider's relative position mapped onto the transformation's range.
ZIE_EXPORT double ZIEScalarTransformationValueFromSlider(const ZIESlider& slider,
                                                         const ZIEScalarTransformation& transformation);

class ZIE_EXPORT ZIEScalarTransformationViewControllerBase : public ZIETransformationViewControllerBase,
                                                             public ZIEImageViewDelegate,
                                                             public ZIESliderDelegate,
                                                             public ZIEOkCancelBarDelegate {
 public:
  ZIEScalarTransformationViewControllerBase(
      std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
      std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer,
      ZIEClass cls);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void syncSliderWithTransformation();
  void showLastImage();
  void showPreview();
  void showImageWithoutTransformation();

  void imageViewDidTouchDown(ZIEImageView&) override { showImageWithoutTransformation(); }
  void imageViewDidTouchUp(ZIEImageView&) override { showPreview(); }
  void sliderDidChangeValue(ZIESlider& slider, double value) override;
  void okCancelBarDidPressOkButton(ZIEOkCancelBar&) override { commitAndClose(transformation_); }
  void okCancelBarDidPressCancelButton(ZIEOkCancelBar&) override { close(); }

  const std::shared_ptr<ZIEScalarTransformation>& transformation() const { return transformation_; }
  const std::shared_ptr<ZIEImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<ZIESlider>& slider() const { return slider_; }
  const std::shared_ptr<ZIEOkCancelBar>& okCancelBar() const { return okCancelBar_; }

 private:
  void setupSubviews();
  std::shared_ptr<ZIEScalarTransformation> transformation_;
  std::shared_ptr<ZIEImageView> imageView_;
  std::shared_ptr<ZIESlider> slider_;
  std::shared_ptr<ZIEOkCancelBar> okCancelBar_;
};

}  // namespace tolvan
