/*
 * Ties the image view, the button bar and the OK/Cancel bar to one rotation by acting as the
 * delegate of all three. A touch on the picture asks for it without the rotation and lifting the
 * finger asks for the preview again, while a button press changes the rotation first. OK passes
 * the same object to the base for committing; Cancel just closes.
 */
#pragma once
// The rotate tool: quarter turns and mirrors of a working copy of the
// rotation, each followed by a fresh preview.

#include "frameworks/imageeditor/Controls/ZIEImageView.h"
#include "frameworks/imageeditor/Controls/ZIEOkCancelBar.h"
#include "frameworks/imageeditor/Controls/ZIERotateButtonsBar.h"
#include "frameworks/imageeditor/Transformation/ZIERotateTransformation.h"
#include "frameworks/imageeditor/ViewControllers/ZIETransformationViewControllerBase.h"

namespace tolvan {

class ZIE_EXPORT ZIERotateViewController : public ZIETransformationViewControllerBase,
                                           public ZIEImageViewDelegate,
                                           public ZIERotateButtonsBarDelegate,
                                           public ZIEOkCancelBarDelegate {
 public:
  ZIERotateViewController(std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
                          std::shared_ptr<ZIEEditManager> editManager,
                          std::shared_ptr<ZIEImageRenderer> imageRenderer);
  std::string className() const override { return "ZIERotateViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void showLastImage();
  void showPreview();
  void showImageWithoutTransformation();

  void imageViewDidTouchDown(ZIEImageView&) override { showImageWithoutTransformation(); }
  void imageViewDidTouchUp(ZIEImageView&) override { showPreview(); }
  void rotateButtonsBarDidPressRotateCW(ZIERotateButtonsBar&) override;
  void rotateButtonsBarDidPressRotateCCW(ZIERotateButtonsBar&) override;
  void rotateButtonsBarDidPressFlipVertical(ZIERotateButtonsBar&) override;
  void rotateButtonsBarDidPressFlipHorizontal(ZIERotateButtonsBar&) override;
  // The object committed is the one the buttons have been changing, so turns and flips made since
  // the screen opened are in it.
  void okCancelBarDidPressOkButton(ZIEOkCancelBar&) override { commitAndClose(transformation_); }
  void okCancelBarDidPressCancelButton(ZIEOkCancelBar&) override { close(); }

  // Available from construction on, unlike the view accessors below.
  const std::shared_ptr<ZIERotateTransformation>& transformation() const { return transformation_; }
  // The three view accessors return null until viewDidLoad has run, because setupSubviews creates
  // the objects behind them.
  const std::shared_ptr<ZIEImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<ZIERotateButtonsBar>& rotateButtonsBar() const { return rotateButtonsBar_; }
  const std::shared_ptr<ZIEOkCancelBar>& okCancelBar() const { return okCancelBar_; }

 private:
  void setupSubviews();
  // Shared with the edit manager's calls, which receive this pointer for previews and for the
  // commit; it is set once, in the constructor.
  std::shared_ptr<ZIERotateTransformation> transformation_;
  std::shared_ptr<ZIEImageView> imageView_;
  std::shared_ptr<ZIERotateButtonsBar> rotateButtonsBar_;
  std::shared_ptr<ZIEOkCancelBar> okCancelBar_;
};

}  // namespace tolvan
