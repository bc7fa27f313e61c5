#pragma once
// The QR scanner: while it is shown it looks at the camera's picture every
// half second and reports the first code it reads to its delegate, then
// stops until the prompt it is asked to show is dismissed (or scanning is
// restarted). Its button opens the user's own code. The camera is the
// platform's stand-in (platform/media/CaptureDevice); without one the
// screen says so.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Timer.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWQRCodeScannerViewController;

class KWQRCodeScannerDelegate {
 public:
  virtual ~KWQRCodeScannerDelegate() = default;
  // `text` is the code's text (empty for a code without one).
  virtual void didDetectValidQRCode(const std::string& text, KWQRCodeScannerViewController& scanner) = 0;
  virtual void didTapQRCodeIcon(KWQRCodeScannerViewController&) {}
};

class KWQRCodeScannerViewController : public KWViewController {
 public:
  static constexpr double kScanInterval = 0.5;
  static constexpr double kPreviewSide = 240;
  static constexpr const char* kMyCodeButtonID = "qrScanner.myCode";

  KWQRCodeScannerViewController();
  ~KWQRCodeScannerViewController() override;
  std::string className() const override { return "KWQRCodeScannerViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "qr_code_scanner"; }

  void setDelegate(std::weak_ptr<KWQRCodeScannerDelegate> d) { delegate_ = std::move(d); }
  void setMyQRCodeLabelText(std::string text);
  void setQrcodeHintMessage(std::string text);
  // Shows the message; scanning goes on once it is dismissed.
  void promptMessage(const std::string& message);
  void startScanning();
  void stopScanning();
  bool isScanning() const { return scanning_; }
  // One look at the camera (the timer's step).
  void scanOnce();

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

  platform::ui::Label& hintLabel() const { return *hintLabel_; }
  platform::ui::Button& myCodeButton() const { return *myCodeButton_; }

 private:
  std::weak_ptr<KWQRCodeScannerDelegate> delegate_;
  std::string myQRCodeLabelText_;
  std::string hint_;
  bool scanning_ = false;
  std::shared_ptr<platform::Timer> timer_;
  std::shared_ptr<platform::ui::ImageView> preview_;
  std::shared_ptr<platform::ui::Label> noCameraLabel_;
  std::shared_ptr<platform::ui::Label> hintLabel_;
  std::shared_ptr<platform::ui::Button> myCodeButton_;
};

}  // namespace tolvan
