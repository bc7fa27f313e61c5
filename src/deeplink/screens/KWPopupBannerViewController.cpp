/*
 * Puts a banner card over a dimmed ground and lets touches through where part of the window is
 * kept clear. The factory builds the screen and makes it its own transitioning delegate. loadView
 * installs a root view that can refuse touches, viewDidLoad fills it and hands the card to the
 * animator, and the layout step places ground and card and tells the root view which area to
 * refuse. The close button and the dimmed ground both end in dismiss, while a tap on the picture
 * may also open a link.
 */
#include "deeplink/screens/KWPopupBannerViewController.h"

#include <algorithm>

#include "deeplink/KWFullBannerManager.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWTransformAnimator.h"
#include "util/KWAnalyticsService.h"

namespace tolvan {

using platform::ui::Rect;

namespace {
// A tap, recorded by the analytics of the hub whose window shows the banner.
void popupBannerViewControllerLogTap(const KWViewController& screen, const std::string& description) {
  // Without an analytics service the tap goes unrecorded and the caller carries on.
  if (auto analytics = screen.analytics()) analytics->logTapWithDesc(description);
}

// The screen's view: touches in the area kept clear go to what lies under it.
class KWPopupBannerRootView : public platform::ui::View {
 public:
  using platform::ui::View::View;
  void setKeptClear(Rect clear) { keptClear_ = clear; }
  // A point in the kept-clear area counts as outside, so hit testing passes over this view and its
  // subviews. The test comes first because that area lies within the view's own bounds.
  bool pointInside(platform::ui::Point p) const override {
    if (!keptClear_.isNull() && keptClear_.contains(p)) return false;
    return platform::ui::View::pointInside(p);
  }

 private:
  // Null until the first layout sets it; until then no point is refused here.
  Rect keptClear_ = Rect::null();
};
}  // namespace

std::shared_ptr<KWPopupBannerViewController> KWPopupBannerViewController::initWithPopupBanner(
    KWPopupBannerItem item, Services services) {
  auto screen = KWViewController::make<KWPopupBannerViewController>(std::move(item), std::move(services));
  // Done here and not in the constructor, where no shared pointer to the screen exists yet.
  screen->setTransitioningDelegate(screen);
  return screen;
}

KWPopupBannerViewController::KWPopupBannerViewController(KWPopupBannerItem item, Services services)
    : item_(std::move(item)),
      services_(std::move(services)),
      animator_(std::make_shared<KWTransformAnimator>()) {
  // Custom: the portal stays beneath the dimmed card.
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
  // viewDidLoad later gives this same animator its view, since the card does not exist yet.
  setTransformAnimator(animator_);
}

void KWPopupBannerViewController::loadView() {
  auto v = std::make_shared<KWPopupBannerRootView>(platform::ui::Screen::main().bounds());
  v->setBackgroundColor(platform::Color::clear());
  setView(v);
}

void KWPopupBannerViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(platform::Color::clear());
  // The dimmed ground: the window but what is kept clear (laid out below).
  ground_ = std::make_shared<platform::ui::View>();
  ground_->setBackgroundColor(platform::Color::black().withAlpha(0.35));
  view()->addSubview(ground_);
  container_ = std::make_shared<platform::ui::View>();
  view()->addSubview(container_);

  // The screen owns the views that hold these handlers, so a strong capture would keep the screen
  // alive through its own buttons and recognizers.
  auto weak = platform::weakSelf(this);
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
  btnClose_->setAccessibilityLabel(kwPhraseOf(this, "ky_drawer_close"));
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
  // The subscription is a member, so its handler holds the screen weakly too. It only asks for a
  // new layout; the layout then reads the kept-clear area afresh.
  if (services_.keptClearChanged)
    keptClearWatch_ = services_.keptClearChanged().subscribeNext([weak](const rx::Unit&) {
      auto self = weak.lock();
      if (self && self->isViewLoaded()) self->view()->setNeedsLayout();
    });
}

void KWPopupBannerViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  // A bar kept clear at the foot (the portal's tabs) shortens the dimmed
  // ground, and the card is centred over what is left.
  Rect clear = services_.keptClear ? services_.keptClear() : Rect::null();
  // The service answers in window coordinates. Cutting the area to the view's bounds leaves
  // nothing to keep clear when the two do not overlap.
  if (!clear.isNull()) clear = view()->convertRectFrom(clear, nullptr).intersection(b);
  // The cast relies on loadView having installed this root view type.
  static_cast<KWPopupBannerRootView*>(view().get())->setKeptClear(clear);
  const double groundH = clear.isNull() || clear.isEmpty() ? b.size.height : std::max(0.0, clear.minY());
  ground_->setFrame(Rect{0, 0, b.size.width, groundH});
  const double width = b.size.width - 24;
  // Without a button image both its sides are 0, and the card is the picture alone.
  const double close =
      btnClose_->currentBackgroundImage() ? btnClose_->currentBackgroundImage()->size().height : 0;
  // The card keeps its shape; on a short ground it is made smaller to fit.
  const double cardW = std::min(width, std::max(0.0, (groundH - 24 - close) / 1.14));
  // With a 375 wide view, a 288 high ground and a 36 high button, the width offered is 351, but
  // (288 - 24 - 36) / 1.14 gives 200. The picture is then 200 by 228 and the card 264 high, with
  // 12 free above and below.
  const double bannerH = cardW * 1.14;
  const double height = bannerH + close;
  const double closeW =
      btnClose_->currentBackgroundImage() ? btnClose_->currentBackgroundImage()->size().width : 0;
  container_->setFrame(Rect{(b.size.width - cardW) / 2, (groundH - height) / 2, cardW, height});
  banner_->setFrame(Rect{0, 0, cardW, bannerH});
  btnClose_->setFrame(Rect{(cardW - closeW) / 2, bannerH, closeW, close});
}

// Shared by the close button and the dimmed ground, so both are logged under the same description.
void KWPopupBannerViewController::dismiss() {
  popupBannerViewControllerLogTap(*this, "popup_ads_skip");
  dismissViewController(true);
}

// The tap is logged before the link is looked at, so taps on a banner without a link are counted
// too.
void KWPopupBannerViewController::tappedPicture() {
  popupBannerViewControllerLogTap(*this, "popup_ads_details");
  if (item_.redirectURL.empty()) return;
  dismissViewController(true);
  // A link that is not a web page or the app's own deep link closes the card and opens nothing.
  auto target = KWFullBannerManager::tapTarget("", item_.redirectURL);
  if (target && services_.openLink) services_.openLink(*target);
}

}  // namespace tolvan
