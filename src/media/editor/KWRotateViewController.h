#pragma once
// The editor's rotate and flip tool: the rotate bar under the picture turns
// or mirrors a working copy of the rotate transformation and shows the
// preview; OK commits the copy as one step, cancel drops it. A finger on the
// picture shows it without the rotation until it lifts.

#include "frameworks/imageeditor/Transformation/ZIERotateTransformation.h"
#include "media/editor/KWImageEditorTransformViewController.h"
#include "platform/foundation/Lifetime.h"

namespace tolvan {

class KWRotateBar;

class KWRotateViewController : public KWImageEditorTransformViewController, public ZIEImageViewDelegate {
 public:
  static constexpr double kRotateBarHeight = 100;

  KWRotateViewController(std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration,
                         std::shared_ptr<ZIEEditManager> editManager,
                         std::shared_ptr<ZIEImageRenderer> imageRenderer);
  std::string className() const override { return "KWRotateViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;
  void didTapOk() override { commitAndDismiss(transformation_); }
  void didTapCancel() override { dismissViewController(false); }
  void imageViewDidTouchDown(ZIEImageView&) override { showImageWithoutTransformation(); }
  void imageViewDidTouchUp(ZIEImageView&) override { showPreview(); }

  // 0 turn left, 1 turn right, 2 mirror vertically, 3 horizontally; others nothing.
  void applyRotation(int32_t value);
  void showLastImage();
  void showPreview();
  void showImageWithoutTransformation();

  const std::shared_ptr<ZIERotateTransformation>& transformation() const { return transformation_; }
  const std::shared_ptr<KWRotateBar>& rotateBar() const { return rotateBar_; }
  const std::shared_ptr<platform::ui::View>& rotateBarDivider() const { return rotateBarDivider_; }
  const std::shared_ptr<platform::ui::View>& toolbarDivider() const { return toolbarDivider_; }

 private:
  std::shared_ptr<ZIERotateTransformation> transformation_;
  std::shared_ptr<KWRotateBar> rotateBar_;
  std::shared_ptr<platform::ui::View> rotateBarDivider_;
  std::shared_ptr<platform::ui::View> toolbarDivider_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
