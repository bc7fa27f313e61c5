/*
 * Looks for a QR code in camera frames taken on a timer and hands the text to its delegate. Access
 * to the camera gates the scanning, and `isAnimating_` marks a run, shown by the moving strip.
 * Loading builds the views, viewWillAppear starts the timer, and viewDidAppear or a later grant of
 * access begins the run; a find, a prompt, leaving the screen or the app going inactive ends it. A
 * picture picked from the album reaches the same delegate call, with an empty text when no code is
 * read.
 */
#include "media/screens/KWQRCodeScannerViewController.h"

#include <algorithm>
#include <chrono>

#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "media/KWQRCodeDetector.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "media/screens/KWQRCodeScreenServices.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/media/CaptureDevice.h"
#include "platform/ui/ApplicationActivity.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "rx/Scheduler.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBarButtonItem.h"
#include "util/KWLog.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Rect;

namespace {

// The cast cuts off any part below a millisecond: 1.5 gives 1500 ms, 0.0159 gives 15 ms.
std::chrono::milliseconds millis(double seconds) {
  return std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
}

// Zero lines means no limit, so long translations wrap. The link's label overrides this with one
// line.
std::shared_ptr<platform::ui::Label> makeLabel(double fontSize, const Color& color) {
  auto label = std::make_shared<platform::ui::Label>();
  label->setFont(KWTheme::fontOfSize(fontSize));
  label->setTextColor(color);
  label->setNumberOfLines(0);
  label->setTextAlignment(platform::ui::TextAlignment::Center);
  return label;
}

}  // namespace

// The hint is looked up through `context_`, since the parameter has been moved from by then; this
// needs `context_` declared ahead of `hint_`.
KWQRCodeScannerViewController::KWQRCodeScannerViewController(KWScreenContext context)
    : context_(std::move(context)), hint_(kwPhraseOf(context_, "ky_lbl_qr_code_chat_hint")) {
  setTitlePhrase("ky_title_qr_code");
}

// A repeating timer would otherwise stay scheduled if the screen is released without
// viewWillDisappear having stopped it.
KWQRCodeScannerViewController::~KWQRCodeScannerViewController() {
  if (timer_) timer_->invalidate();
}

// May be called before the view is loaded: the text is kept and viewDidLoad puts it into the
// label. An empty text hides the icon beside it as well.
void KWQRCodeScannerViewController::setMyQRCodeLabelText(std::string text) {
  myQRCodeLabelText_ = std::move(text);
  if (qrcodeMsgLabel_) qrcodeMsgLabel_->setText(myQRCodeLabelText_);
  if (qrcodeIcon_) qrcodeIcon_->setHidden(myQRCodeLabelText_.empty());
}

void KWQRCodeScannerViewController::setQrcodeHintMessage(std::string text) {
  hint_ = std::move(text);
  if (hintLabel_) hintLabel_->setText(hint_);
}

void KWQRCodeScannerViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  // The buttons belong to this screen and keep their handlers, so a strong capture would make a
  // cycle and the screen would not be released.
  auto weak = platform::weakSelf(this);
  platform::ui::observeApplicationActivity(appEvents_, weak, &KWQRCodeScannerViewController::didBecomeActive,
                                           &KWQRCodeScannerViewController::willResignActive);
  view()->setBackgroundColor(Color::black());
  const auto language = kwLanguageOf(context_);

  auto album = KWBarButtonItem::barButtonItemTitle(
      language->localizedPhrase("ky_right_item_album"), weak,
      [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapAlbum();
      },
      2);
  if (album->customView()) album->customView()->setAccessibilityIdentifier(kAlbumButtonID);
  navigationItem().setRightBarButtonItem(album);

  // Made before the camera check, so a device without a camera still has this view to show.
  noAccessView_ = std::make_shared<platform::ui::View>();
  noAccessView_->setAccessibilityIdentifier(kNoAccessViewID);
  noAccessView_->setBackgroundColor(Color::white(0.1));
  // What is missing is the camera: the words say so (the photo picker's
  // words would tell a person to allow their photos).
  auto title = makeLabel(17, Color::whiteColor());
  title->setText(language->localizedPhrase("ky_camera_no_access"));
  noAccessView_->addSubview(title);
  allowCamera_ = platform::ui::Button::make();
  allowCamera_->setAccessibilityIdentifier(kAllowCameraButtonID);
  allowCamera_->setTitle(language->localizedPhrase("ky_bt_allow_access"));
  allowCamera_->setTitleColor(Color::fromRGBHex(0x31d5db));
  allowCamera_->titleLabel()->setFont(KWTheme::boldFontOfSize(15));
  allowCamera_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapAllowCamera();
  });
  noAccessView_->addSubview(allowCamera_);
  view()->addSubview(noAccessView_);

  hasCamera_ = platform::media::CaptureDevice::shared().isAvailable();
  // From here on the views exist only with a camera. Without one `containerView_`, `preview_`,
  // `scanStrip_` and the labels stay null, which the later methods test for.
  if (!hasCamera_) {
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWQRCodeScannerViewController"), "viewDidLoad", 4, "No Input");
    return;
  }

  // The camera's picture lies beneath everything, like a preview layer.
  preview_ = std::make_shared<platform::ui::ImageView>();
  preview_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  preview_->setClipsToBounds(true);
  preview_->setAccessibilityIdentifier(kPreviewID);
  view()->insertSubview(preview_, 0);

  containerView_ = std::make_shared<platform::ui::View>();
  view()->addSubview(containerView_);
  auto& assets = platform::ui::ImageAssets::shared();
  scanBox_ = std::make_shared<platform::ui::ImageView>(assets.named("scan_box"));
  scanStrip_ = std::make_shared<platform::ui::ImageView>(assets.named("scan_strip"));
  containerView_->addSubview(scanBox_);
  containerView_->addSubview(scanStrip_);

  hintView_ = std::make_shared<platform::ui::View>();
  hintView_->setBackgroundColor(Color::black());
  hintView_->layer()->setCornerRadius(5);
  hintView_->setClipsToBounds(true);
  hintLabel_ = makeLabel(11, Color::fromRGBHex(0xffffff));
  hintLabel_->setText(hint_);
  hintView_->addSubview(hintLabel_);
  containerView_->addSubview(hintView_);

  tappableView_ = std::make_shared<platform::ui::View>();
  tappableView_->setUserInteractionEnabled(true);
  tappableView_->setAccessibilityIdentifier(kMyCodeButtonID);
  qrcodeIcon_ = std::make_shared<platform::ui::ImageView>(assets.named("icon_QR_code_turq"));
  qrcodeIcon_->setHidden(myQRCodeLabelText_.empty());
  qrcodeMsgLabel_ = makeLabel(15, Color::fromRGBHex(0x31d5db));
  qrcodeMsgLabel_->setNumberOfLines(1);
  qrcodeMsgLabel_->setTextAlignment(platform::ui::TextAlignment::Left);
  qrcodeMsgLabel_->setText(myQRCodeLabelText_);
  tappableView_->addSubview(qrcodeIcon_);
  tappableView_->addSubview(qrcodeMsgLabel_);
  linkTap_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  linkTap_->addTarget<KWQRCodeScannerViewController>(
      platform::sharedSelf(this), [](KWQRCodeScannerViewController& me, platform::ui::GestureRecognizer& g) {
        if (g.state() != platform::ui::GestureRecognizer::State::Ended) return;
        if (auto d = me.delegate_.lock()) d->didTapQRCodeIcon(me);
      });
  tappableView_->addGestureRecognizer(linkTap_);
  containerView_->addSubview(tappableView_);

  // Shows the no-access view until an answer says otherwise. It has to follow the adding of the
  // subviews, which it walks through, and come before askForAccess, whose answer may arrive at
  // once and must win.
  setHasPermission(false);
  // A known answer is had at once; a question waits for the screen to be on
  // show (viewDidAppear): the app asks with an alert over the front-most
  // screen, which a push still under way would not let in.
  if (platform::media::CaptureDevice::shared().authorizationStatus() !=
      platform::media::CaptureAuthorizationStatus::NotDetermined)
    askForAccess();
  isAnimating_ = false;
  scanStrip_->setHidden(true);
  view()->setNeedsLayout();
}

// Works only from a refusal; an open question is left to askForAccess. The status is changed
// before setHasPermission, which reads it to decide whether this button is still shown.
void KWQRCodeScannerViewController::didTapAllowCamera() {
  auto& camera = platform::media::CaptureDevice::shared();
  if (camera.authorizationStatus() != platform::media::CaptureAuthorizationStatus::Denied) return;
  // The person allows here what they refused before: a desktop has no
  // system settings page to send them to.
  camera.setAuthorizationStatus(platform::media::CaptureAuthorizationStatus::Authorized);
  setHasPermission(true);
  if (hasViewAppeard()) startScan();
}

// Swaps the two faces of the screen: granted hides the no-access view and shows the other
// subviews, refused does the reverse. Subviews added later are not covered until the next call.
void KWQRCodeScannerViewController::setHasPermission(bool granted) {
  hasPermission_ = granted;
  // Only a refusal can be undone here; restricted is the device's rule.
  if (allowCamera_)
    allowCamera_->setHidden(platform::media::CaptureDevice::shared().authorizationStatus() !=
                            platform::media::CaptureAuthorizationStatus::Denied);
  // The camera's picture and the dimming mask stand for layers: untouched.
  for (const auto& subview : view()->subviews()) {
    if (subview == preview_ || subview == maskView_) continue;
    subview->setHidden(subview == noAccessView_ ? granted : !granted);
  }
}

// The box's frame is in the container's coordinates, so it is converted to the view's for the
// mask. Without a camera the result is an empty rectangle.
Rect KWQRCodeScannerViewController::scanBoxFrame() const {
  if (!scanBox_ || !containerView_) return {};
  return containerView_->convertRect(scanBox_->frame(), viewIfLoaded().get());
}

void KWQRCodeScannerViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const Rect b = view()->bounds();
  // The whole view: the bar (with the album button) stays above it.
  noAccessView_->setFrame(b);
  // These are the title and the allow button, in the order they were added, stacked 10 apart. In a
  // view 667 high the first starts at 293.5; if it is 20 high, the button starts at 323.5.
  const auto& labels = noAccessView_->subviews();
  // Leaves 30 on each side; the lower bound keeps the width from going negative in a view narrower
  // than 60.
  const double textWidth = std::max(0.0, b.width() - 60);
  double y = noAccessView_->bounds().height() / 2 - 40;
  for (const auto& label : labels) {
    const double h = std::max(label->sizeThatFits({textWidth, 0}).height, label == allowCamera_ ? 36.0 : 0.0);
    label->setFrame({30, y, textWidth, h});
    y += h + 10;
  }
  if (!containerView_) return;
  preview_->setFrame(b);
  // The box, the hint 20 below it and the link 20 below the hint, all in a
  // container 200 wide, centred in the view.
  const double hintWidth = kBoxSide - 10;
  const double hintTextHeight = hintLabel_->sizeThatFits({hintWidth, 0}).height;
  const Rect hint{0, kBoxSide + 20, kBoxSide, hintTextHeight + 10};
  const double linkHeight = std::max(qrcodeMsgLabel_->sizeThatFits({kBoxSide, 0}).height, 10.0);
  // The 19 is the icon's 10 and a gap of 9. A text 81 wide makes a link 100 wide, placed at x 50
  // in the 200 wide container; a longer text is held to 181.
  const double labelWidth = std::min(qrcodeMsgLabel_->sizeThatFits({kBoxSide - 19, 0}).width, kBoxSide - 19);
  const double linkWidth = labelWidth + 19;
  const Rect link{(kBoxSide - linkWidth) / 2, hint.maxY() + 20, linkWidth, linkHeight};
  const double height = link.maxY();
  // The container's height is known only after its contents were measured. With a hint text 14
  // high and a link 18 high it is 200 + 20 + 24 + 20 + 18 = 282, so in a view 667 high it starts
  // at 192.5.
  containerView_->setFrame({(b.width() - kBoxSide) / 2, (b.height() - height) / 2, kBoxSide, height});
  scanBox_->setFrame({0, 0, kBoxSide, kBoxSide});
  hintView_->setFrame(hint);
  hintLabel_->setFrame({5, 5, hintWidth, hintTextHeight});
  tappableView_->setFrame(link);
  qrcodeIcon_->setFrame({0, (linkHeight - 10) / 2, 10, 10});
  qrcodeMsgLabel_->setFrame({19, 0, labelWidth, linkHeight});
  // During a run the animation owns the strip's frame, and a layout pass would make it jump back
  // to the top.
  if (!isAnimating_) resetStrip();
  // Comes last because the hole in the mask follows the box, whose place was set just above.
  if (maskLayer_) updateMask();
}

// The timer starts ahead of the run, so with access granted the preview already has a picture
// while the screen is coming in.
void KWQRCodeScannerViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  if (hasCamera_) startSession();
}

// With access known from viewDidLoad the run starts here, as the earlier answer came before the
// screen was on show. With the question still open, askForAccess puts it now and its answer starts
// the run.
void KWQRCodeScannerViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  delegateCalled_ = false;
  if (hasPermission_) startScan();
  buildMaskIfNeeded();
  askForAccess();
}

void KWQRCodeScannerViewController::askForAccess() {
  if (!hasCamera_ || accessAsked_) return;
  // Set before the request, so appearing again while the question is open does not ask twice.
  accessAsked_ = true;
  auto weak = platform::weakSelf(this);
  platform::media::CaptureDevice::shared().requestAccess([weak](bool granted) {
    auto self = weak.lock();
    if (!self) return;
    self->setHasPermission(granted);
    // An answer that comes before the screen is on show only records the permission; viewDidAppear
    // then starts the run.
    if (granted && self->hasViewAppeard()) self->startScan();
  });
}

// This ends the timer too, so a covered screen takes no frames; coming back starts both again
// through the appearance methods.
void KWQRCodeScannerViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  stopScan();
}

// Made once, at the first appearance. Both the layer and its view must exist before
// layoutIfNeeded, since that layout pass may already call updateMask; the call after it then uses
// the box's settled place.
void KWQRCodeScannerViewController::buildMaskIfNeeded() {
  if (maskLayer_) return;
  maskLayer_ = std::make_shared<platform::ui::ShapeLayer>();
  maskLayer_->evenOddFill = true;
  maskLayer_->fillColor = Color::black();
  maskLayer_->setOpacity(0.3);
  // On top of everything, letting every touch through.
  maskView_ = std::make_shared<platform::ui::View>();
  maskView_->setBackgroundColor(Color::clear());
  maskView_->setUserInteractionEnabled(false);
  maskView_->layer()->addSublayer(maskLayer_);
  view()->addSubview(maskView_);
  view()->layoutIfNeeded();
  updateMask();
}

void KWQRCodeScannerViewController::updateMask() {
  // Everything but the box is darkened: the view's bounds and the box's
  // frame, filled with the even-odd rule.
  auto path = platform::ui::Path::rect(view()->bounds());
  // A point inside the box lies in both rectangles, an even count, and stays clear; a point
  // outside it lies in one and is darkened.
  path.append(platform::ui::Path::rect(scanBoxFrame()));
  maskLayer_->path = path;
  maskView_->setFrame(view()->bounds());
  maskLayer_->setFrame(view()->bounds());
}

// Called by viewWillAppear and again by startScan; the check keeps the second call from adding
// another timer.
void KWQRCodeScannerViewController::startSession() {
  if (timer_) return;
  timer_ = platform::Timer::scheduledWeak<KWQRCodeScannerViewController>(
      platform::sharedSelf(this), millis(kScanInterval), true,
      [](KWQRCodeScannerViewController& me, platform::Timer&) { me.scanOnce(); });
}

// The pointer is cleared as well as invalidated: a null `timer_` lets startSession make a new one
// and makes scanOnce return.
void KWQRCodeScannerViewController::stopSession() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

// Calling it during a run changes nothing, so the several places that may start one need not agree
// among themselves. Access is not tested here: scanOnce does that for each frame.
void KWQRCodeScannerViewController::startScan() {
  if (isAnimating_ || !hasCamera_) return;
  delegateCalled_ = false;
  // Each run looks afresh: the camera stand-in starts over with what it is
  // pointed at first.
  platform::media::CaptureDevice::shared().startRunning();
  startSession();
  if (preview_) preview_->setFrame(view()->bounds());
  resetStrip();
  // Must be set before animateStrip, which returns at once when no run is under way.
  isAnimating_ = true;
  if (scanStrip_) scanStrip_->setHidden(false);
  animateStrip();
}

void KWQRCodeScannerViewController::stopScan() {
  stopSession();
  isAnimating_ = false;
  // Makes the strip's waiting timer out of date. If pass 5 is waiting, a stop gives 6 and a quick
  // restart 7, so the old timer finds 7 and ends; with `isAnimating_` alone it would go on beside
  // the new one.
  ++stripPass_;
  if (scanStrip_) {
    scanStrip_->setHidden(true);
    scanStrip_->layer()->removeAllAnimations();
  }
}

// Puts the strip at the top edge, so the next pass has to go down. The height comes from the
// picture, or is 4 when there is none.
void KWQRCodeScannerViewController::resetStrip() {
  if (!scanStrip_) return;
  const double h = scanStrip_->image() ? scanStrip_->image()->size().height : 4;
  scanStrip_->setFrame({0, 0, kBoxSide, h});
  animateDown_ = true;
}

void KWQRCodeScannerViewController::animateStrip() {
  if (!isAnimating_ || !scanStrip_) return;
  const double h = scanStrip_->frame().height();
  // The strip's top edge stops one strip height above the box's lower edge: a strip 4 high in a
  // box of 200 goes to 196, and the next pass brings it back to 0.
  const double top = animateDown_ ? kBoxSide - h : 0;
  animateDown_ = !animateDown_;
  auto strip = scanStrip_;
  platform::ui::View::animate(
      kStripSweep,
      [strip, top, h] {
        strip->setFrame({0, top, kBoxSide, h});
      },
      {}, 0, 3);
  // The next pass follows on the clock, one sweep later, while this run lasts.
  const uint64_t pass = ++stripPass_;
  std::weak_ptr<KWQRCodeScannerViewController> weak = platform::weakSelf(this);
  platform::Timer::scheduled(millis(kStripSweep), false, [weak, pass](platform::Timer&) {
    auto self = weak.lock();
    // Only the timer of the latest pass goes on, so there is one chain of passes at a time; the
    // weak reference lets the screen go in between.
    if (self && self->stripPass_ == pass) self->animateStrip();
  });
}

void KWQRCodeScannerViewController::scanOnce() {
  // Without access the camera gives nothing, as a refused session does.
  if (!timer_ || !hasPermission_) return;
  auto frame = platform::media::CaptureDevice::shared().captureFrame();
  // Set even when the frame is null, which clears the preview instead of leaving an old picture
  // standing.
  if (preview_) preview_->setImage(frame);
  if (!frame) return;
  auto text = KWQRCodeDetector::detectFromImage(*frame);
  if (!text) return;
  // One delivery per run, and none before the screen is on show (the
  // session already runs after viewWillAppear).
  auto delegate = delegate_.lock();
  if (!delegate || delegateCalled_ || !hasViewAppeard()) return;
  // Stopped before the delegate is told, since the delegate may prompt or open another screen, and
  // a stop afterwards could undo a scan it has started again. The flag is set first for the same
  // reason: startScan clears it.
  stopScan();
  delegateCalled_ = true;
  delegate->didDetectValidQRCode(*text, *this);
}

// A cancelled or empty pick ends quietly, while a picture that was chosen but cannot be read goes
// on as null, so the delegate is still told.
void KWQRCodeScannerViewController::didTapAlbum() {
  auto services = kwHubProvider<KWQRCodeScreenServices>(context_.lockHub());
  if (!services) return;
  KWCameraImageSelectOpts opts;
  opts.resourceType = 0;
  opts.limit = 1;
  auto weak = platform::weakSelf(this);
  albumPick_ = services->pickImages(opts).take(1).subscribe([weak](const std::vector<KWImageOrAsset>& items) {
    auto self = weak.lock();
    if (!self || !self->delegate_.lock() || items.empty()) return;
    auto full = items.front().fullResolutionImage();
    if (!full) return self->detectInPickedImage(nullptr);
    // The library's read runs as long as the screen holds it.
    self->albumRead_ = full->start({.value =
                                        [weak](const std::shared_ptr<platform::ui::Image>& image) {
                                          if (auto s = weak.lock()) s->detectInPickedImage(image);
                                        },
                                    .failed =
                                        [weak](const platform::Error&) {
                                          if (auto s = weak.lock()) s->detectInPickedImage(nullptr);
                                        },
                                    .completed = {},
                                    .interrupted = {}});
  });
}

// Takes the place of a camera frame for a picked picture. The delegate is told in each case, with
// an empty text for no picture, a failed resize or no code.
void KWQRCodeScannerViewController::detectInPickedImage(const std::shared_ptr<platform::ui::Image>& image) {
  std::optional<std::string> text;
  if (image) {
    auto readable = image;
    const auto size = image->size();
    // Measured in pixels, not points: 1000 × 500 points at scale 2 has a long side of 2000.
    const double longSide = std::max(size.width * image->scale(), size.height * image->scale());
    if (longSide > kMaxDetectSide) {
      // One factor for both sides keeps the proportions. A picture twice as long as the limit gets
      // 0.5, and since the scale is passed on unchanged, its long side comes out at the limit in
      // pixels.
      const double f = kMaxDetectSide / longSide;
      readable = image->resized({size.width * f, size.height * f}, image->scale());
    }
    if (readable) text = KWQRCodeDetector::detectFromImage(*readable);
  }
  if (auto d = delegate_.lock()) d->didDetectValidQRCode(text.value_or(""), *this);
}

void KWQRCodeScannerViewController::willResignActive() {
  if (!isAnimating_) return;
  shouldResumeScanning_ = true;
  stopScan();
}

void KWQRCodeScannerViewController::didBecomeActive() {
  auto* nav = navigationController();
  // A screen covered by another in its stack does not start here; it begins its run in
  // viewDidAppear when it is back on top.
  if (!nav || nav->topViewController() != this || !shouldResumeScanning_) return;
  startScan();
}

// The scan is stopped first, so no second code is delivered beneath the alert. OK starts a fresh
// run, which also clears `delegateCalled_`, so the same code can be reported again.
void KWQRCodeScannerViewController::promptMessage(const std::string& message) {
  stopScan();
  auto alert = KWAlertViewController::alertWithMessage(message);
  auto weak = platform::weakSelf(this);
  alert->addOkButtonOnTap([weak] {
    if (auto self = weak.lock()) self->startScan();
  });
  presentViewController(alert, true);
}

}  // namespace tolvan
