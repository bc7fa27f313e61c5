#include "deeplink/screens/KWPopupBannerViewController.h"

#include "deeplink/KWFullBannerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WeakSelf.h"
#include "ui/views/KWTransformAnimator.h"
#include "util/KWAnalyticsService.h"

namespace tolvan {

using platform::ui::Rect;

namespace {
// A tap, recorded by the analytics of the hub whose window shows the banner.
void popupBannerViewControllerLogTap(const KWViewController& screen, const std::string& description) {
  if (auto analytics = screen.analytics()) analytics->logTapWithDesc(description);
}
}  // namespace

std::shared_ptr<KWPopupBannerViewController> KWPopupBannerViewController::initWithPopupBanner(
    KWPopupBannerItem item, Services services) {
  auto screen = KWViewController::make<KWPopupBannerViewController>(std::move(item), std::move(services));
  screen->setTransitioningDelegate(screen);
  return screen;
}

KWPopupBannerViewController::KWPopupBannerViewController(KWPopupBannerItem item, Services services)
    : item_(std::move(item)),
      services_(std::move(services)),
      animator_(std::make_shared<KWTransformAnimator>()) {
  // Custom: the portal stays beneath the dimmed card.
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
  setTransformAnimator(animator_);
}

void KWPopupBannerViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(platform::Color::black().withAlpha(0.35));
  container_ = std::make_shared<platform::ui::View>();
  view()->addSubview(container_);

  auto weak = platform::ui::weakSelf(this);
  banner_ = std::make_shared<platform::ui::ImageView>();
  banner_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  banner_->setUserInteractionEnabled(true);
  if (services_.imageForBannerURL) banner_->setImage(services_.imageForBannerURL(item_.bannerURL));
  auto pictureTap = std::make_shared<platform::ui::TapGestureRecognizer>();
  pictureTap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->tappedPicture();
  });
  banner_->addGestureRecognizer(pictureTap);
  container_->addSubview(banner_);

  btnClose_ = std::make_shared<platform::ui::Button>();
  btnClose_->setBackgroundImage(platform::ui::ImageAssets::shared().named("homepage_nav_ic_popup_close"));
  btnClose_->setAccessibilityIdentifier("popup_banner_close");
  btnClose_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->dismiss();
  });
  container_->addSubview(btnClose_);

  auto dimTap = std::make_shared<platform::ui::TapGestureRecognizer>();
  dimTap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->dismiss();
  });
  view()->addGestureRecognizer(dimTap);
  animator_->setTransformView(container_);
}

void KWPopupBannerViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  const double width = b.size.width - 24;
  const double bannerH = width * 1.14;
  const auto close = btnClose_->currentBackgroundImage() ? btnClose_->currentBackgroundImage()->size()
                                                         : platform::ui::Size{};
  const double height = bannerH + close.height;
  container_->setFrame(Rect{12, (b.size.height - height) / 2, width, height});
  banner_->setFrame(Rect{0, 0, width, bannerH});
  btnClose_->setFrame(Rect{(width - close.width) / 2, bannerH, close.width, close.height});
}

void KWPopupBannerViewController::dismiss() {
  popupBannerViewControllerLogTap(*this, "popup_ads_skip");
  dismissViewController(true);
}

void KWPopupBannerViewController::tappedPicture() {
  popupBannerViewControllerLogTap(*this, "popup_ads_details");
  if (item_.redirectURL.empty()) return;
  dismissViewController(true);
  // A link that is not a web page or the app's own deep link closes the card and opens nothing.
  auto target = KWFullBannerManager::tapTarget("", item_.redirectURL);
  if (target && services_.openLink) services_.openLink(*target);
}

}  // namespace tolvan
