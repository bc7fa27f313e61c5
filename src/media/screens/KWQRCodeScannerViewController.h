#pragma once
// The QR scanner: the camera's picture under a dimming mask with a clear
// 200-point scan box, a strip sweeping the box while it scans, a hint box
// and the link to the user's own code; the bar's album button reads a code
// from a picked photo instead. It interprets nothing: the first code the
// camera reads in a scan run (only once the screen has appeared) goes to the
// delegate once and scanning stops until it is started again (the prompt's
// OK, a new appearance, or a return to the foreground once a scan was under
// way when the app left it). The album road hands the text of the picked
// photo's code, or an empty text when it has none, whatever the run.
//
// The camera is the platform's stand-in (platform/media/CaptureDevice),
// looked at every half second while the session runs; without a camera, or
// with access refused, only the no-access view and the album button show.

#include <memory>
#include <optional>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "rx/Signal.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWClientStream;
class KWQRCodeScannerViewController;

class KWQRCodeScannerDelegate {
 public:
  virtual ~KWQRCodeScannerDelegate() = default;
  // `text` is the code's text (empty when a picked photo has no code).
  virtual void didDetectValidQRCode(const std::string& text, KWQRCodeScannerViewController& scanner) = 0;
  virtual void didTapQRCodeIcon(KWQRCodeScannerViewController&) {}
};

class KWQRCodeScannerViewController : public KWViewController {
 public:
  static constexpr double kScanInterval = 0.5;
  static constexpr double kBoxSide = 200;
  static constexpr double kStripSweep = 1.0;
  // A picked photo is read at most this large (its long side scaled down):
  // a code fills enough of any photo to survive it, and zxing's time grows
  // with the pixels.
  static constexpr double kMaxDetectSide = 2048;
  static constexpr const char* kMyCodeButtonID = "qrScanner.myCode";
  static constexpr const char* kAlbumButtonID = "qrScanner.album";
  static constexpr const char* kNoAccessViewID = "qrScanner.noAccess";
  // On the no-access view after a refusal: allows the camera here.
  static constexpr const char* kAllowCameraButtonID = "qrScanner.allowCamera";
  // What the camera sees, beneath everything.
  static constexpr const char* kPreviewID = "qrScanner.preview";

  // `hub`: where the album road finds the UI stack's picker (the QR code
  // screens' port); none: the album button does nothing.
  explicit KWQRCodeScannerViewController(KWScreenContext context = {});
  ~KWQRCodeScannerViewController() override;
  std::string className() const override { return "KWQRCodeScannerViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "scan_QR_code"; }

  void setDelegate(std::weak_ptr<KWQRCodeScannerDelegate> d) { delegate_ = std::move(d); }
  void setMyQRCodeLabelText(std::string text);
  void setQrcodeHintMessage(std::string text);
  // Shows the message; its OK starts scanning again.
  void promptMessage(const std::string& message);
  void startScan();
  void stopScan();
  bool isAnimating() const { return isAnimating_; }
  bool hasPermission() const { return hasPermission_; }
  bool isSessionRunning() const { return timer_ != nullptr; }
  // One look at the camera (the session's step).
  void scanOnce();
  void didTapAlbum();
  // The picked photo's code (the album road's step): its text, or empty.
  void detectInPickedImage(const std::shared_ptr<platform::ui::Image>& image);
  // The application's states: scanning stops in the background and resumes
  // on return while this screen is on top.
  void willResignActive();
  void didBecomeActive();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;

  platform::ui::Label& hintLabel() const { return *hintLabel_; }
  platform::ui::View& myCodeButton() const { return *tappableView_; }
  platform::ui::ImageView& myCodeIcon() const { return *qrcodeIcon_; }
  platform::ui::ImageView& scanStrip() const { return *scanStrip_; }
  platform::ui::View& noAccessView() const { return *noAccessView_; }
  const std::shared_ptr<platform::ui::ShapeLayer>& maskLayer() const { return maskLayer_; }
  // The scan box in the view's coordinates.
  platform::ui::Rect scanBoxFrame() const;

 private:
  void startSession();
  void stopSession();
  void setHasPermission(bool granted);
  void resetStrip();
  void animateStrip();
  void askForAccess();
  void buildMaskIfNeeded();
  void updateMask();

  KWScreenContext context_;
  std::weak_ptr<KWQRCodeScannerDelegate> delegate_;
  std::string myQRCodeLabelText_;
  std::string hint_;
  bool isAnimating_ = false;
  bool shouldResumeScanning_ = false;
  bool delegateCalled_ = false;
  bool hasPermission_ = false;
  bool hasCamera_ = false;
  bool accessAsked_ = false;
  bool animateDown_ = false;
  uint64_t stripPass_ = 0;
  std::shared_ptr<platform::Timer> timer_;
  // The platform application's active and inactive notifications.
  platform::Lifetime appEvents_;
  std::shared_ptr<platform::ui::ImageView> preview_;
  std::shared_ptr<platform::ui::View> containerView_;
  std::shared_ptr<platform::ui::ImageView> scanBox_;
  std::shared_ptr<platform::ui::ImageView> scanStrip_;
  std::shared_ptr<platform::ui::View> hintView_;
  std::shared_ptr<platform::ui::Label> hintLabel_;
  std::shared_ptr<platform::ui::View> tappableView_;
  std::shared_ptr<platform::ui::ImageView> qrcodeIcon_;
  std::shared_ptr<platform::ui::Label> qrcodeMsgLabel_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> linkTap_;
  std::shared_ptr<platform::ui::View> noAccessView_;
  std::shared_ptr<platform::ui::Button> allowCamera_;
  void didTapAllowCamera();
  std::shared_ptr<platform::ui::View> maskView_;
  std::shared_ptr<platform::ui::ShapeLayer> maskLayer_;
  rx::Subscription albumPick_;
  rx::Subscription albumRead_;
};

}  // namespace tolvan
