#pragma once
// The blur tool: a tap puts the centre of the sharp area where the picture
// is touched, a one-finger drag moves it, a pinch moves and sizes it. Quick
// previews follow a finger; the full-quality preview comes when it stops.
// The point stays on the picture and the size factor within 0.1 … 10, so a
// drag off the picture or a pinch to nothing never stores a degenerate area.

#include <vector>
#include "frameworks/imageeditor/Transformation/ZIEBlurTransformation.h"
#include "media/editor/KWImageEditorTransformViewController.h"

#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Touch.h"

namespace tolvan {

class KWBlurViewController : public KWImageEditorTransformViewController,
                             public platform::ui::GestureRecognizerDelegate {
 public:
  static constexpr double kMinScale = 0.1;
  static constexpr double kMaxScale = 10;

  KWBlurViewController(std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration,
                       std::shared_ptr<ZIEEditManager> editManager,
                       std::shared_ptr<ZIEImageRenderer> imageRenderer);
  std::string className() const override { return "KWBlurViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void didTapOk() override { commitAndDismiss(transformation_); }
  void didTapCancel() override { dismissViewController(false); }

  void didTapImageView(platform::ui::GestureRecognizer& tap);
  void didPanImageView(platform::ui::GestureRecognizer& pan);
  void didPinchImageView(platform::ui::GestureRecognizer& pinch);
  bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer&,
                                     platform::ui::GestureRecognizer&) override {
    return true;
  }

  void showLastImage();
  void showPreview();
  void showHighQualityPreview();

  const std::shared_ptr<ZIEBlurTransformation>& transformation() const { return transformation_; }

 private:
  void setupGestures();
  // The touch as fractions of the image view's frame, kept within 0 … 1.
  platform::ui::Point picturePoint(const platform::ui::GestureRecognizer& recognizer) const;

  std::shared_ptr<ZIEBlurTransformation> transformation_;
  std::shared_ptr<platform::ui::PanGestureRecognizer> panGesture_;
  std::shared_ptr<platform::ui::PinchGestureRecognizer> pinchGesture_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tapGesture_;
  // The fingers of the latest pinch: a finger left over when the pinch ends
  // does not go on to drag the area (it stays until the finger lifts).
  std::vector<std::weak_ptr<platform::ui::Touch>> pinchTouches_;
};

}  // namespace tolvan
