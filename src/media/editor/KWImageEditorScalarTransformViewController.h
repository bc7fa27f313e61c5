#pragma once
// A slider tool (brightness, saturation, contrast): the slider's −100 … 100
// maps linearly onto the transformation's range, its middle being the
// default value. A finger on the picture shows it without this tool's
// transformation until it lifts.

#include "frameworks/imageeditor/Transformation/ZIEImageTransformation.h"
#include "media/editor/KWImageEditorTransformViewController.h"
#include "platform/foundation/Lifetime.h"

namespace tolvan {

class KWImageEditorScalarTransformViewController : public KWImageEditorTransformViewController,
                                                   public ZIEImageViewDelegate {
 public:
  KWImageEditorScalarTransformViewController(
      std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration,
      std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer,
      std::shared_ptr<ZIEScalarTransformation> transformation);
  std::string className() const override { return "KWImageEditorScalarTransformViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void didTapOk() override { commitAndDismiss(transformation_); }
  void didTapCancel() override { dismissViewController(false); }
  void imageViewDidTouchDown(ZIEImageView&) override { showImageWithoutTransformation(); }
  void imageViewDidTouchUp(ZIEImageView&) override { showPreview(); }

  const std::shared_ptr<ZIEScalarTransformation>& transformation() const { return transformation_; }
  // The slider's position for the transformation's value, and back.
  static double sliderValueForTransformation(const ZIEScalarTransformation& t);
  double transformValueFromSlider() const;

  void syncSliderWithTransformation();
  void showCommittedImage();
  void showPreview();
  void showImageWithoutTransformation();

 private:
  void setUpSignals();

  std::shared_ptr<ZIEScalarTransformation> transformation_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
