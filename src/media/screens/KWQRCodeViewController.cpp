/*
 * Asks the hub's QR code manager for the item's picture when the view loads, and lets that picture
 * decide what the screen can do: until it is there, the more button, saving and sharing return
 * without effect. It arrives through setQrcodeImage, which fills the image view and asks for a new
 * layout. The item and the description are read while the view loads, so they have to be set
 * before that. Callbacks hold the screen weakly, so an answer that comes after the screen is gone
 * does nothing. Save and share answers end in a HUD or an alert on this screen.
 */
#include "media/screens/KWQRCodeViewController.h"

#include <algorithm>

#include "hub/KWClientStream.h"
#include "media/KWQRCodeItem.h"
#include "media/KWQRCodeManager.h"
#include "media/model/ports/KWQRCodeFacebookShare.h"
#include "media/screens/KWQRCodeScreenServices.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBarButtonItem.h"
#include "ui/views/ViewHud.h"
#include "util/KWAnalyticsNames.h"
#include "util/KWAnalyticsService.h"

namespace tolvan {

using platform::ui::Rect;

KWQRCodeViewController::KWQRCodeViewController(KWScreenContext context) : context_(std::move(context)) {}

KWQRCodeViewController::~KWQRCodeViewController() = default;

// The name lookup answers an unknown share type with an empty name, which becomes no value here:
// type 0 gives "me_QR_code", type 2 gives nothing.
std::optional<std::string> KWQRCodeViewController::analyticsDescription() const {
  const auto name = analytics::qrCodeScreenName(shareType_);
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

void KWQRCodeViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  // The button's handler is kept by this screen's own navigation item, so a strong capture would
  // make the screen keep itself alive.
  auto weak = platform::weakSelf(this);
  auto more = KWBarButtonItem::barButtonItemImageMore(
      weak,
      [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapMoreButton();
      },
      2);
  if (more->customView()) more->customView()->setAccessibilityIdentifier(kMoreButtonID);
  navigationItem().setRightBarButtonItem(more);

  msgLabel_ = std::make_shared<platform::ui::Label>();
  // The text is copied into the label once; setDescriptionLabelText changes only the stored
  // string.
  msgLabel_->setText(descriptionLabelText_);
  msgLabel_->setFont(KWTheme::fontOfSize(15));
  msgLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  // Zero means no line limit, which lets a long description wrap within the width that
  // viewWillLayoutSubviews allows.
  msgLabel_->setNumberOfLines(0);
  view()->addSubview(msgLabel_);
  qrcodeImageView_ = std::make_shared<platform::ui::ImageView>();
  qrcodeImageView_->setFrame(Rect{0, 0, kCodeSide, kCodeSide});
  qrcodeImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  qrcodeImageView_->setAccessibilityIdentifier(kImageViewID);
  view()->addSubview(qrcodeImageView_);

  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<KWQRCodeManager>() : nullptr;
  // The image view must exist before this subscription: a picture the manager has kept can arrive
  // inside the subscribe call, still within viewDidLoad. Hiding the HUD then finds none to hide.
  if (manager && qrcodeItem_) {
    // A failure leaves the loading HUD and the actions off until the user leaves.
    manager->qrcodeImageForItem(qrcodeItem_)
        .subscribe(lifetime_, [weak](const std::shared_ptr<platform::ui::Image>& image) {
          auto self = weak.lock();
          if (!self) return;
          hudHideInView(*self->view());
          self->setQrcodeImage(image);
        });
  }
  configureTheme();
}

// The HUD waits for the appearance so that a picture delivered during loading shows none. It has
// no timeout because the picture's arrival is what takes it down.
void KWQRCodeViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  if (!qrcodeImage_) hudShowLoadingInViewWithoutTimeout(*view());
}

// The two checks let this run before the view is loaded, when there is no image view to fill and
// nothing to lay out.
void KWQRCodeViewController::setQrcodeImage(std::shared_ptr<platform::ui::Image> image) {
  qrcodeImage_ = std::move(image);
  if (qrcodeImageView_) qrcodeImageView_->setImage(qrcodeImage_);
  if (isViewLoaded()) view()->setNeedsLayout();
}

void KWQRCodeViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  // The code's centre lies at the screen's vertical middle whatever bars lie above the view.
  const double screenHeight = platform::ui::Screen::main().bounds().height();
  // This takes the view's bottom edge to be the screen's, so bars only shorten the view from
  // above. On a 667 point screen with 64 points of bars the view is 603 high: 603 - 333.5 - 106.5
  // = 163, and the centre lies at 64 + 163 + 106.5 = 333.5 on the screen.
  const double top = b.height() - screenHeight / 2 - kCodeSide / 2;
  qrcodeImageView_->setFrame(Rect{(b.width() - kCodeSide) / 2, top, kCodeSide, kCodeSide});
  // Leaves 30 points on each side, so a width of 375 gives 315; a view narrower than 60 gives 0
  // instead of a negative width. The height of 1e6 below stands for no height limit.
  const double limit = std::max(0.0, b.width() - 60);
  const auto fitted = msgLabel_->sizeThatFits({limit, 1e6});
  const double w = std::min(limit, fitted.width);
  // Centred between the view's top and the code: with top at 163 and a label 18 high, y is 72.5.
  msgLabel_->setFrame(Rect{(b.width() - w) / 2, (top - fitted.height) / 2, w, fitted.height});
}

// The label check allows a call before viewDidLoad has made the label; viewDidLoad calls this
// again at its end, so the label gets its colour in either case.
void KWQRCodeViewController::configureTheme() {
  KWViewController::configureTheme();
  if (msgLabel_) msgLabel_->setTextColor(kwAppThemeOf(context_)->common()->primaryLighterTextColor());
}

void KWQRCodeViewController::didTapMoreButton() {
  if (!qrcodeImage_) return;
  auto weak = platform::weakSelf(this);
  const auto language = kwLanguageOf(context_);
  auto sheet = KWActionViewController::create();
  sheet->addButtonWithTitle(language->localizedPhrase("ky_qrcode_save"), [weak] {
    if (auto self = weak.lock()) self->saveQRCode();
  });
  sheet->addButtonWithTitle(language->localizedPhrase("ky_qrcode_share_fb"), [weak] {
    if (auto self = weak.lock()) self->shareToFacebook();
  });
  sheet->addCancel();
  presentViewController(sheet, true);
}

void KWQRCodeViewController::saveQRCode() {
  if (!qrcodeImage_) return;
  auto weak = platform::weakSelf(this);
  // Every outcome goes through this one handler, including the case below where no port is found.
  // The port answers on the main loop, so the handler may touch views directly.
  auto done = [weak](KWPhotoSaveResult result) {
    auto self = weak.lock();
    if (!self) return;
    switch (result) {
      case KWPhotoSaveResult::NoPermission: {
        const auto language = kwLanguageOf(self->context_);
        auto alert =
            KWAlertViewController::alertWithTitle(language->localizedPhrase("ky_qrcode_save_no_access_title"),
                                                  language->localizedPhrase("ky_qrcode_save_no_access_msg"));
        alert->addOkButtonOnTap({});
        self->presentViewController(alert, true);
        break;
      }
      case KWPhotoSaveResult::Failed:
        hudShowErrorInView(*self->view(), kwPhraseOf(self->context_, "ky_qrcode_save_error"));
        break;
      case KWPhotoSaveResult::Saved:
        hudShowSuccessInView(*self->view(), kwPhraseOf(self->context_, "ky_qrcode_save_success"));
        break;
    }
  };
  auto services = screenServices();
  if (!services) return done(KWPhotoSaveResult::Failed);
  services->saveImageToPhotos(qrcodeImage_, done);
}

// The photo album, as the media feature provides it on this screen's hub.
std::shared_ptr<KWQRCodeScreenServices> KWQRCodeViewController::screenServices() const {
  // A hub that is gone gives null, which saveQRCode shows as a failed save.
  auto hub = context_.lockHub();
  return hub ? hub->ports().get<KWQRCodeScreenServices>() : nullptr;
}

void KWQRCodeViewController::shareToFacebook() {
  // The item is needed besides the picture because the shared links are built from the item; the
  // picture itself is not sent.
  if (!qrcodeImage_ || !qrcodeItem_) return;
  if (shareType_ == 0 || shareType_ == 1)
    if (auto hub = context_.lockHub())
      hub->analytics()->logTapWithDesc(shareType_ == 0 ? "me_QR_code_FBshare" : "group_QR_code_FBshare");
  hudShowLoadingInView(*view());
  auto weak = platform::weakSelf(this);
  // Used both for a missing port and for an error from the share. The loading HUD is removed
  // first, so the error HUD is not shown beside it.
  auto fail = [weak](const platform::Error&) {
    auto self = weak.lock();
    if (!self) return;
    hudHideInView(*self->view());
    hudShowErrorInView(*self->view(), kwPhraseOf(self->context_, "ky_qrcode_fb_share_fail"));
  };
  auto hub = context_.lockHub();
  // A hub without this port is an expected case here: the lookup result is tested and a null one
  // ends in the same failure HUD as a failed share.
  auto facebook = hub ? hub->ports().find<KWQRCodeFacebookShare>() : nullptr;
  if (!facebook) return fail(platform::Error{});
  facebook
      ->shareQRCodeToFacebook(KWQRCodeManager::qrcodeLinkForItem(*qrcodeItem_),
                              KWQRCodeManager::qrcodeCallbackLinkForItem(*qrcodeItem_), shareType_, *this)
      .subscribe(
          lifetime_,
          [weak](const rx::Unit&) {
            // Success only removes the loading HUD; this screen adds no message of its own.
            if (auto self = weak.lock()) hudHideInView(*self->view());
          },
          fail);
}

}  // namespace tolvan
