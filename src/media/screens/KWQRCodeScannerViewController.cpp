#include "media/screens/KWQRCodeScannerViewController.h"

#include <algorithm>
#include <chrono>

#include "media/KWQRCodeDetector.h"
#include "platform/media/CaptureDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/WeakSelf.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {

using platform::ui::Rect;

KWQRCodeScannerViewController::KWQRCodeScannerViewController() {
  setTitle(localizedPhraseForKey("ky_title_qr_code"));
}

KWQRCodeScannerViewController::~KWQRCodeScannerViewController() {
  if (timer_) timer_->invalidate();
}

void KWQRCodeScannerViewController::setMyQRCodeLabelText(std::string text) {
  myQRCodeLabelText_ = std::move(text);
  if (myCodeButton_) myCodeButton_->setTitle(myQRCodeLabelText_);
}

void KWQRCodeScannerViewController::setQrcodeHintMessage(std::string text) {
  hint_ = std::move(text);
  if (hintLabel_) hintLabel_->setText(hint_);
}

void KWQRCodeScannerViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  preview_ = std::make_shared<platform::ui::ImageView>();
  preview_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  view()->addSubview(preview_);
  noCameraLabel_ = std::make_shared<platform::ui::Label>();
  noCameraLabel_->setFont(KWTheme::fontOfSize(14));
  noCameraLabel_->setNumberOfLines(0);
  noCameraLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  noCameraLabel_->setText(localizedPhraseForKey("ky_qr_code_no_camera"));
  // Said only when there is no camera, from the first look on.
  noCameraLabel_->setHidden(platform::media::CaptureDevice::shared().isAvailable());
  view()->addSubview(noCameraLabel_);
  hintLabel_ = std::make_shared<platform::ui::Label>();
  hintLabel_->setFont(KWTheme::fontOfSize(14));
  hintLabel_->setNumberOfLines(0);
  hintLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  hintLabel_->setText(hint_);
  view()->addSubview(hintLabel_);
  myCodeButton_ = platform::ui::Button::make();
  myCodeButton_->setTitle(myQRCodeLabelText_);
  myCodeButton_->setAccessibilityIdentifier(kMyCodeButtonID);
  auto weak = platform::ui::weakSelf(this);
  myCodeButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    auto self = weak.lock();
    auto d = self ? self->delegate_.lock() : nullptr;
    if (d) d->didTapQRCodeIcon(*self);
  });
  view()->addSubview(myCodeButton_);
  configureTheme();
}

void KWQRCodeScannerViewController::configureTheme() {
  KWViewController::configureTheme();
  if (!isViewLoaded() || !hintLabel_) return;
  view()->setBackgroundColor(platform::ui::Color::white(0.1));
  preview_->setBackgroundColor(platform::ui::Color::black());
  for (const auto& label : {noCameraLabel_, hintLabel_})
    label->setTextColor(platform::ui::Color::whiteColor());
  myCodeButton_->setTitleColor(platform::ui::Color::whiteColor());
}

void KWQRCodeScannerViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const Rect b = view()->bounds();
  const Rect square{(b.width() - kPreviewSide) / 2, 60, kPreviewSide, kPreviewSide};
  preview_->setFrame(square);
  noCameraLabel_->setFrame({square.x() + 10, square.y(), square.width() - 20, square.height()});
  const double width = std::max(0.0, b.width() - 40);
  const double hintHeight = hintLabel_->sizeThatFits({width, 0}).height;
  hintLabel_->setFrame({20, square.maxY() + 20, width, hintHeight});
  myCodeButton_->setFrame({20, hintLabel_->frame().maxY() + 20, width, 44});
}

void KWQRCodeScannerViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  startScanning();
}

void KWQRCodeScannerViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  stopScanning();
}

void KWQRCodeScannerViewController::startScanning() {
  scanning_ = true;
  if (timer_ && timer_->isValid()) return;
  auto self = std::static_pointer_cast<KWQRCodeScannerViewController>(shared());
  timer_ = platform::Timer::scheduledWeak<KWQRCodeScannerViewController>(
      self, std::chrono::milliseconds(static_cast<int>(kScanInterval * 1000)), true,
      [](KWQRCodeScannerViewController& me, platform::Timer&) { me.scanOnce(); });
}

void KWQRCodeScannerViewController::stopScanning() {
  scanning_ = false;
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void KWQRCodeScannerViewController::scanOnce() {
  auto& camera = platform::media::CaptureDevice::shared();
  if (noCameraLabel_) noCameraLabel_->setHidden(camera.isAvailable());
  if (!scanning_) return;
  auto frame = camera.captureFrame();
  if (preview_) preview_->setImage(frame);
  if (!frame) return;
  auto text = KWQRCodeDetector::detectFromImage(*frame);
  if (!text) return;
  // One report until scanning starts again.
  stopScanning();
  if (auto d = delegate_.lock()) d->didDetectValidQRCode(*text, *this);
}

void KWQRCodeScannerViewController::promptMessage(const std::string& message) {
  stopScanning();
  auto alert = KWAlertViewController::alertWithMessage(message);
  auto weak = platform::ui::weakSelf(this);
  alert->addOkButtonOnTap([weak] {
    if (auto self = weak.lock()) self->startScanning();
  });
  presentViewController(alert, true);
}

}  // namespace tolvan
