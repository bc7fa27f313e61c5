/*
 * Runs a simple camera screen: a preview, a shutter button, a cancel button and a label for
 * missing access. Loading the view starts the shared capture device and wires the buttons, and the
 * first appearance asks for permission. The answer goes to showAccess(), which switches the screen
 * between its two states. Taps end in the observer's callbacks, and the controller does not close
 * itself.
 */
#include "platform/media/CameraCaptureViewController.h"

#include "platform/foundation/PhraseLookup.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/media/CaptureDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace platform::media {

CameraCaptureViewController::CameraCaptureViewController()
    : preview_(std::make_shared<ui::ImageView>()),
      shutter_(ui::Button::make()),
      cancel_(ui::Button::make()),
      noAccess_(std::make_shared<ui::Label>()) {}

void CameraCaptureViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->setBackgroundColor(Color::black());
  preview_->setContentMode(ui::ContentMode::ScaleAspectFit);
  // The camera starts looking as the screen opens.
  CaptureDevice::shared().startRunning();
  noAccess_->setAccessibilityIdentifier(kNoAccessLabelID);
  noAccess_->setText(phraseOr("ky_camera_no_access", "No Access to the Camera"));
  noAccess_->setTextColor(Color::whiteColor());
  noAccess_->setTextAlignment(ui::TextAlignment::Center);
  noAccess_->setNumberOfLines(0);
  shutter_->setAccessibilityIdentifier(kShutterButtonID);
  shutter_->setBackgroundColor(Color::whiteColor());
  // Half of the 64-point side set in viewDidLayoutSubviews(), which makes the button a circle;
  // change both together.
  shutter_->layer()->setCornerRadius(32);
  shutter_->layer()->setBorderWidth(4);
  shutter_->layer()->setBorderColor(Color::gray());
  cancel_->setAccessibilityIdentifier(kCancelButtonID);
  cancel_->setTitle(phraseOr("ky_label_cancel", "Cancel"));
  cancel_->setTitleColor(Color::whiteColor());
  // The controller owns the buttons, so a strong reference in their handlers would form a cycle
  // and keep it alive.
  auto weak = platform::weakSelf(this);
  shutter_->addTarget(weak, ui::ControlEventTouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->takePhoto();
  });
  cancel_->addTarget(weak, ui::ControlEventTouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->cancel();
  });
  view()->addSubview(preview_);
  view()->addSubview(noAccess_);
  view()->addSubview(shutter_);
  view()->addSubview(cancel_);
  // Nothing is shown before the camera may be used.
  showAccess(CaptureDevice::shared().authorizationStatus() == CaptureAuthorizationStatus::Authorized);
  noAccess_->setHidden(CaptureDevice::shared().authorizationStatus() ==
                       CaptureAuthorizationStatus::NotDetermined);
}

void CameraCaptureViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // Asked once the screen is on show: the question is an alert over it.
  if (accessAsked_) return;
  // Set before the request, so appearing again while the answer is pending does not ask twice.
  accessAsked_ = true;
  auto weak = platform::weakSelf(this);
  CaptureDevice::shared().requestAccess([weak](bool granted) {
    if (auto self = weak.lock()) self->showAccess(granted);
  });
}

void CameraCaptureViewController::showAccess(bool granted) {
  // Takes a single frame, so the preview is a still image until the next call.
  preview_->setImage(granted ? CaptureDevice::shared().captureFrame() : nullptr);
  shutter_->setHidden(!granted);
  noAccess_->setHidden(granted);
}

void CameraCaptureViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  const auto b = view()->bounds();
  // Leaves a 120-point strip for the buttons. In a 375 x 667 view the preview is 547 high, and
  // shutter and cancel are both centred at y = 607.
  preview_->setFrame({0, 0, b.width(), b.height() - 120});
  shutter_->setFrame({(b.width() - 64) / 2, b.height() - 92, 64, 64});
  cancel_->setFrame({15, b.height() - 80, 80, 40});
  noAccess_->setFrame({30, (b.height() - 120) / 2 - 30, b.width() - 60, 60});
}

void CameraCaptureViewController::takePhoto() {
  // The picture of the moment of the tap, as a camera takes it; none
  // without access.
  if (shutter_->isHidden()) return;
  auto photo = CaptureDevice::shared().captureFrame();
  // Without a frame the observer hears a cancel, so it still gets an answer to the tap.
  if (!photo) return cancel();
  if (observer_.didTakePhoto) observer_.didTakePhoto(std::move(photo));
}

void CameraCaptureViewController::cancel() {
  // Either callback may be left unset, in which case the event is dropped.
  if (observer_.didCancel) observer_.didCancel();
}

}  // namespace platform::media
