/*
 * Lays the screenshots and a QR strip out in one scroll view, above a fixed panel of share
 * buttons, and renders that scroll content into the picture that is shared. create adds the
 * buttons and starts the QR code's subscription; viewDidLoad then builds the hierarchy and sets
 * the content size, the constraints and the colours, in that order. The content size is the common
 * measure: the constraints take their width from it and share takes the picture's frame from it. A
 * tap on a button reaches share, which composes the picture once and passes it to the share
 * manager.
 */
#include "sharing/screens/ScreenShotShareViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "sharing/KWShareManager.h"
#include "sharing/screens/KWSharingScreenServices.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeShare.h"
#include "ui/views/KWViewAdditions.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;
using platform::ui::View;

std::shared_ptr<ScreenShotShareViewController> ScreenShotShareViewController::create(
    KWScreenContext context, std::vector<std::shared_ptr<platform::ui::Image>> screenshotArr,
    uint32_t gameID) {
  auto screen = KWViewController::make<ScreenShotShareViewController>(std::move(context),
                                                                      std::move(screenshotArr), gameID);
  // The buttons and the subscription are stored in the screen, so their callbacks hold it weakly;
  // a strong pointer would be a cycle. The buttons must be in place before the view loads, because
  // viewDidLoad adds and constrains the ones it finds.
  std::weak_ptr<ScreenShotShareViewController> weak = screen;
  const auto& shareTheme = *kwAppThemeOf(screen->context_)->share();
  for (const auto& [platform, title, icon] :
       {std::tuple{KWShareItemPlatformChat, "ky_lbl_tolvan_chat", shareTheme.imgTolvan()},
        std::tuple{KWShareItemPlatformFacebook, "ky_cate_name_fb", shareTheme.imgFB()},
        std::tuple{KWShareItemPlatformSaveImage, "ky_action_photos_save_phone", shareTheme.imgDownload()}}) {
    screen->shareBtns_.push_back(KWShareButton::create(platform, kwPhraseOf(screen->context_, title), icon,
                                                       [weak](KWShareItemPlatform p) {
                                                         if (auto self = weak.lock()) self->share(p);
                                                       }));
  }
  auto services = screen->context_.port<KWSharingScreenServices>();
  if (services) {
    screen->qrSubscription_ = services->appQRCode().subscribe(
        [weak](const std::shared_ptr<platform::ui::Image>& image) {
          // qrCode_ exists from the constructor on, so an image can be set whether or not the view
          // has loaded. A null image or an error leaves the white square.
          if (auto self = weak.lock(); self && image) self->qrCode_->setImage(image);
        },
        [](const rx::Error&) {});
  }
  return screen;
}

ScreenShotShareViewController::ScreenShotShareViewController(
    KWScreenContext context, std::vector<std::shared_ptr<platform::ui::Image>> screenshotArr, uint32_t gameID)
    : context_(std::move(context)),
      scrollView_(std::make_shared<platform::ui::ScrollView>()),
      qrCodeView_(std::make_shared<View>()),
      qrCodeDivider_(std::make_shared<View>()),
      qrCode_(std::make_shared<platform::ui::ImageView>()),
      qrCodeContent_(std::make_shared<View>()),
      lblQRCodeTop_(std::make_shared<platform::ui::Label>()),
      lblQRCodeMiddle_(std::make_shared<platform::ui::Label>()),
      lblQRCodeBottom_(std::make_shared<platform::ui::Label>()),
      shareContainer_(std::make_shared<View>()),
      shareDivider_(std::make_shared<View>()),
      btnContainer_(std::make_shared<View>()),
      lblShare_(std::make_shared<platform::ui::Label>()),
      gameID_(gameID) {
  for (const auto& image : screenshotArr) {
    auto view = std::make_shared<platform::ui::ImageView>(image);
    view->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    screenshotArr_.push_back(view);
    const auto size = image ? image->size() : platform::ui::Size{0, 0};
    // Height per unit of width, at the same index as the image's view: 1080 × 2160 gives 2. A null
    // image or a zero width gives 0, which avoids the division and makes the row zero points high.
    HWRatioArr_.push_back(size.width > 0 ? size.height / size.width : 0);
  }
  setTitlePhrase("ky_share_screenshot");
}

void ScreenShotShareViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto root = view();
  root->addSubview(scrollView_);
  scrollView_->addSubview(qrCodeView_);
  qrCodeView_->addSubview(qrCodeDivider_);
  qrCodeView_->addSubview(qrCode_);
  qrCodeView_->addSubview(qrCodeContent_);
  for (const auto& label : {lblQRCodeTop_, lblQRCodeMiddle_, lblQRCodeBottom_})
    qrCodeContent_->addSubview(label);
  for (const auto& shot : screenshotArr_) scrollView_->addSubview(shot);
  root->addSubview(shareContainer_);
  shareContainer_->addSubview(lblShare_);
  shareContainer_->addSubview(btnContainer_);
  for (const auto& button : shareBtns_) btnContainer_->addSubview(button);
  shareContainer_->addSubview(shareDivider_);

  // The root may have no width yet, and then the main screen's stands in; a width of 0 would give
  // the screenshots no height.
  const double width =
      root->bounds().width() > 0 ? root->bounds().width() : platform::ui::Screen::main().bounds().width();
  double height = kQRCodeViewHeight;
  // At 400 points wide, ratios of 2 and 0.5 give 130 + 800 + 200 = 1130. This must come before
  // buildConstraints, which reads the width back from the content size.
  for (double ratio : HWRatioArr_) height += width * ratio;
  scrollView_->setContentSize({width, height});

  lblQRCodeTop_->setFont(KWTheme::fontOfSize(12));
  lblQRCodeTop_->setText(kwPhraseOf(context_, "ky_share_source"));
  lblQRCodeMiddle_->setFont(KWTheme::boldFontOfSize(20));
  lblQRCodeMiddle_->setText(kwPhraseOf(context_, "ky_tolvan_mobile"));
  lblQRCodeBottom_->setFont(KWTheme::fontOfSize(12));
  lblQRCodeBottom_->setText(kwPhraseOf(context_, "ky_qr_instruction"));
  lblShare_->setFont(KWTheme::fontOfSize(16));
  lblShare_->setText(kwPhraseOf(context_, "ky_lbl_share_to"));
  // The label keeps the height of its text, so btnContainer_, pinned between it and the panel's
  // bottom, takes the rest: with a 20-point label, 200 - 34 - 20 = 146 points.
  lblShare_->setContentHuggingPriority(1000, platform::ui::LayoutAxis::Vertical);
  qrCode_->layer()->setBorderWidth(KWTheme::pixel());
  buildConstraints();
  configureTheme();
}

// Sets colours and leaves text, fonts and constraints alone, so it can run again for another theme
// without a new layout.
void ScreenShotShareViewController::configureTheme() {
  KWViewController::configureTheme();
  const auto& common = *kwAppThemeOf(context_)->common();
  lblQRCodeTop_->setTextColor(common.primaryLighterTextColor());
  lblQRCodeMiddle_->setTextColor(common.primaryTextColor());
  lblQRCodeBottom_->setTextColor(common.primaryLighterTextColor());
  lblShare_->setTextColor(common.primaryTextColor());
  qrCodeView_->setBackgroundColor(common.tableGapColor());
  qrCodeDivider_->setBackgroundColor(common.cellSeparatorColor());
  qrCode_->setBackgroundColor(platform::ui::Color::whiteColor());
  qrCode_->layer()->setBorderColor(common.separatorColor());
  shareDivider_->setBackgroundColor(common.separatorColor());
}

void ScreenShotShareViewController::buildConstraints() {
  View* root = view().get();
  const double width = scrollView_->contentSize().width;
  const double pixel = KWTheme::pixel();
  for (size_t i = 0; i < screenshotArr_.size(); ++i) {
    screenshotArr_[i]->makeConstraints([&](ConstraintMaker& make) {
      make.leading().trailing().equalTo(root);
      // The same product as in the content height, so the rows and the strip together end where
      // the scroll content does.
      make.height().equalTo(width * HWRatioArr_[i]);
      if (i == 0)
        make.top().equalTo(anchors(scrollView_).top());
      else
        make.top().equalTo(anchors(screenshotArr_[i - 1]).bottom());
    });
  }
  // The scroll view's content size is set from the same numbers; its
  // subviews are placed in content coordinates from its top.
  qrCodeView_->makeConstraints([&](ConstraintMaker& make) {
    // With no screenshots the strip moves up to the top; back() on an empty vector would be
    // undefined.
    if (!screenshotArr_.empty())
      make.top().equalTo(anchors(screenshotArr_.back()).bottom());
    else
      make.top().equalTo(anchors(scrollView_).top());
    make.height().equalTo(kQRCodeViewHeight);
    make.leading().trailing().equalTo(root);
  });
  qrCodeDivider_->makeConstraints([&](ConstraintMaker& make) {
    make.top().leading().trailing().equalTo(qrCodeView_);
    make.height().equalTo(pixel);
  });
  qrCode_->makeConstraints([&](ConstraintMaker& make) {
    make.width().equalTo(kQRSide);
    make.height().equalTo(kQRSide);
    make.centerY().equalTo(qrCodeView_);
    make.leading().equalTo(anchors(qrCodeView_).leading()).offset(15);
  });
  // No height is set here: the labels are chained from its top to its bottom and give it one, and
  // the centring then holds for the three lines as a block. In a 375-point strip the text area
  // runs from 15 + 90 + 14 = 119 to 361.
  qrCodeContent_->makeConstraints([&](ConstraintMaker& make) {
    make.centerY().equalTo(qrCodeView_);
    make.leading().equalTo(anchors(qrCode_).trailing()).offset(14);
    make.trailing().equalTo(anchors(qrCodeView_).trailing()).offset(-14);
  });
  lblQRCodeTop_->makeConstraints(
      [&](ConstraintMaker& make) { make.top().leading().trailing().equalTo(qrCodeContent_); });
  lblQRCodeMiddle_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(lblQRCodeTop_).bottom());
    make.leading().trailing().equalTo(qrCodeContent_);
  });
  lblQRCodeBottom_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(lblQRCodeMiddle_).bottom()).offset(11);
    make.leading().trailing().bottom().equalTo(qrCodeContent_);
  });
  scrollView_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().equalTo(root);
    make.top().equalTo(anchors(root).safeAreaTop());
    make.bottom().equalTo(anchors(shareContainer_).top());
  });
  shareContainer_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().equalTo(root);
    make.bottom().equalTo(anchors(root).safeAreaBottom());
    make.height().equalTo(kShareContainerHeight);
  });
  shareDivider_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().top().trailing().equalTo(shareContainer_);
    make.height().equalTo(pixel);
  });
  lblShare_->makeConstraints([&](ConstraintMaker& make) {
    make.centerX().equalTo(shareContainer_);
    make.top().equalTo(anchors(shareContainer_).top()).offset(34);
  });
  btnContainer_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(anchors(lblShare_).bottom());
    make.leading().bottom().trailing().equalTo(shareContainer_);
  });
  // A button starts where the one before it ends and has the same width; with 18-point margins at
  // both ends this splits the panel evenly, (375 - 36) / 3 = 113 points for three buttons on a
  // 375-point width.
  for (size_t i = 0; i < shareBtns_.size(); ++i) {
    shareBtns_[i]->makeConstraints([&](ConstraintMaker& make) {
      make.centerY().equalTo(btnContainer_);
      if (i == 0) {
        make.leading().equalTo(anchors(btnContainer_).leading()).offset(18);
      } else {
        make.leading().equalTo(anchors(shareBtns_[i - 1]).trailing());
        make.width().equalTo(anchors(shareBtns_[i - 1]).width());
      }
      if (i + 1 == shareBtns_.size()) make.trailing().equalTo(anchors(btnContainer_).trailing()).offset(-18);
    });
  }
}

void ScreenShotShareViewController::share(KWShareItemPlatform platform) {
  // Composed on the first tap and reused for the other targets, so later changes to the content
  // don't reach it. The frame is the whole content, not the visible part. At 3 pixels per point a
  // 400-point width is 1200 pixels, and the limit of 16,777,216 pixels is reached at about 4660
  // points of height.
  if (!shareImg_) {
    const auto content = scrollView_->contentSize();
    shareImg_ = kw_screenshotWithFrame(*scrollView_, {{0, 0}, content}, kMaxShareImagePixels);
  }
  auto services = context_.port<KWSharingScreenServices>();
  auto manager = services ? services->shareManager() : nullptr;
  if (!manager) return;
  // The screen may be closed before the answer comes, so it is held weakly and the message is then
  // skipped; the subscription is detached and doesn't depend on the screen. Of the three targets
  // only a save is confirmed here.
  std::weak_ptr<ScreenShotShareViewController> weak = platform::weakSelf(this);
  manager->shareImage(KWShareImageItem(shareImg_, platform, gameID_))
      .subscribe(
          [weak, platform](const rx::Unit&) {
            auto self = weak.lock();
            if (self && platform == KWShareItemPlatformSaveImage)
              hudShowSuccessInView(*self->view(), kwPhraseOf(self->context_, "hud_saved_to_phone"));
          },
          [](const rx::Error&) {})
      .detach();
}

}  // namespace tolvan
