#pragma once
// The editor's crop tool: the picture as edited so far but uncropped
// (without blur or filter either), a crop rectangle over it (its frame is
// the rule-of-thirds view's, in the root view) whose four edges and whole
// body can be dragged, and the rest veiled by the hole view. A ratio of 0
// is a free rectangle; any other keeps width = height × ratio. OK writes
// the rectangle, in pixels of the shown picture with a bottom-left origin,
// into the crop transformation and commits it; cancel commits nothing.

#include "frameworks/imageeditor/Transformation/ZIECropTransformation.h"
#include "media/editor/KWImageEditorTransformViewController.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"

namespace tolvan {

class KWCropHoleView;
class ZIERuleOfThirdsView;

class KWCropViewController : public KWImageEditorTransformViewController,
                             public platform::ui::GestureRecognizerDelegate {
 public:
  static constexpr double kMinSide = 50;
  static constexpr double kInitialInset = 10;
  static constexpr double kEdgeZone = 30;

  KWCropViewController(std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration,
                       std::shared_ptr<ZIEEditManager> editManager,
                       std::shared_ptr<ZIEImageRenderer> imageRenderer, double widthToHeightCropRatio);
  ~KWCropViewController() override;
  std::string className() const override { return "KWCropViewController"; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;
  void didTapOk() override;
  void didTapCancel() override { dismissViewController(false); }

  void manuallyLayoutSubviews();
  void relayoutAndDraw();
  void showUncroppedImage();
  void panVerticallyWithY(double y, bool fromTop);
  void panHorizontallyWithX(double x, bool fromLeft);
  void didPanTranslate(platform::ui::GestureRecognizer& pan);
  platform::ui::Rect restrictCandidateFrame(platform::ui::Rect candidate) const;
  platform::ui::Rect restrictCandidateFrameMaintainingSize(platform::ui::Rect candidate) const;
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;

  const std::shared_ptr<ZIECropTransformation>& transformation() const { return transformation_; }
  double widthToHeightCropRatio() const { return ratio_; }
  int state() const { return state_; }
  // The crop rectangle in the root view's coordinates.
  platform::ui::Rect cropRect() const;
  const std::shared_ptr<platform::ui::ImageView>& cropImageView() const { return cropImageView_; }
  const std::shared_ptr<KWCropHoleView>& holeView() const { return holeView_; }
  const std::shared_ptr<ZIERuleOfThirdsView>& ruleOfThirdsView() const { return ruleOfThirdsView_; }
  const std::shared_ptr<platform::ui::View>& toolBarDivider() const { return toolBarDivider_; }

 private:
  void setCropFrame(const platform::ui::Rect& r);
  std::shared_ptr<platform::ui::PanGestureRecognizer> addPan(
      void (*action)(KWCropViewController&, platform::ui::GestureRecognizer&));

  std::shared_ptr<ZIECropTransformation> transformation_;
  double ratio_ = 0;
  int state_ = 0;
  ZIERenderFormulaPtr renderFormula_;
  std::shared_ptr<platform::ui::ImageView> cropImageView_;
  std::shared_ptr<KWCropHoleView> holeView_;
  std::shared_ptr<ZIERuleOfThirdsView> ruleOfThirdsView_;
  std::shared_ptr<platform::ui::View> topBorder_, leftBorder_, bottomBorder_, rightBorder_;
  std::shared_ptr<platform::ui::PanGestureRecognizer> topPan_, leftPan_, bottomPan_, rightPan_, translatePan_;
  platform::ui::Point originalCenter_;
  std::shared_ptr<platform::ui::View> toolBarDivider_;
};

}  // namespace tolvan
