#pragma once
// The system camera's photo screen, stood in for: what the camera stand-in
// (CaptureDevice) sees now, full screen on black, with a shutter button
// that takes that picture and a cancel button. As the system's camera does,
// it asks for the camera once on show when nobody has yet; refused, it shows
// that it has no access and no shutter. It reports to its owner and never
// dismisses itself. Main loop only.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

namespace platform::media {

class CameraCaptureViewController : public ui::ViewController {
 public:
  static constexpr const char* kShutterButtonID = "CameraCaptureViewController.shutter";
  static constexpr const char* kCancelButtonID = "CameraCaptureViewController.cancel";
  static constexpr const char* kNoAccessLabelID = "CameraCaptureViewController.noAccess";

  struct Observer {
    std::function<void(std::shared_ptr<ui::Image> photo)> didTakePhoto;
    std::function<void()> didCancel;
  };

  CameraCaptureViewController();
  std::string className() const override { return "CameraCaptureViewController"; }
  void setObserver(Observer observer) { observer_ = std::move(observer); }
  bool prefersStatusBarHidden() const override { return true; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void takePhoto();
  void cancel();

 private:
  Observer observer_;
  std::shared_ptr<ui::ImageView> preview_;
  std::shared_ptr<ui::Button> shutter_;
  std::shared_ptr<ui::Button> cancel_;
  std::shared_ptr<ui::Label> noAccess_;
  bool accessAsked_ = false;

  void showAccess(bool granted);
};

}  // namespace platform::media
