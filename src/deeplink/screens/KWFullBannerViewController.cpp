/*
 * Shows a splash banner with a footer, a skip button and a countdown, and takes itself off the
 * navigation stack when done. Loading the view builds the parts and starts a one-second timer,
 * whose ticks pass through setTimeToLive; at zero that stops the timer and leaves. Skipping,
 * running out and being covered by another page all end in viewDidDisappear, which removes the
 * screen from the stack and reports the departure. The item should be set before the view loads,
 * because its duration is read only then.
 */
#include "deeplink/screens/KWFullBannerViewController.h"

#include <algorithm>

#include "deeplink/KWFullBannerManager.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"
#include "util/KWAnalyticsService.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// The picture takes 26/31 of the height; the footer the rest.
constexpr double kBannerHeightRatio = 0.8387096774193549;

// A tap, recorded by the analytics of the hub whose window shows the screen.
void logTap(const KWViewController& screen, const std::string& description) {
  if (auto analytics = screen.analytics()) analytics->logTapWithDesc(description);
}

// In the language of the screen it is shown on.
std::string skipTitle(const KWViewController& screen, int64_t seconds) {
  // The countdown's last step shows the plain title: 1 still gives the phrase with a number, 0 the
  // one without.
  if (seconds <= 0) return kwPhraseOf(&screen, "ky_label_skip");
  return formatPhrase(kwPhraseOf(&screen, "ky_label_skip_with_time_format"), {PhraseArg(seconds)});
}

}  // namespace

// --- Footer ---------------------------------------------------------------------------------------

KWFullBannerFooterView::KWFullBannerFooterView() {
  setBackgroundColor(platform::Color::whiteColor());
  container_ = std::make_shared<platform::ui::View>();
  addSubview(container_);
  zubLogo_ =
      std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named("loginLogo"));
  container_->addSubview(zubLogo_);
  poweredByLabel_ = std::make_shared<platform::ui::Label>();
  poweredByLabel_->setFont(KWTheme::lightFontOfSize(32));
  poweredByLabel_->setTextColor(platform::Color::red());
  poweredByLabel_->setText(formatPhrase("%@", {PhraseArg(kwPhraseOf(this, "ky_label_tolvan"))}));
  container_->addSubview(poweredByLabel_);
}

// Centres the logo and label as one row, 20 points above the bottom. The logo is 52 by 37 with a
// gap of 5, so the label starts at 57. With a label of 100 by 40 in a width of 375, the row is 157
// wide and 40 high, starts at x 109, and the logo sits 1.5 down in it.
void KWFullBannerFooterView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const auto label = poweredByLabel_->intrinsicContentSize();
  const double w = 52 + 5 + label.width;
  const double h = std::max(37.0, label.height);
  container_->setFrame(Rect{(b.size.width - w) / 2, b.size.height - 20 - h, w, h});
  zubLogo_->setFrame(Rect{0, (h - 37) / 2, 52, 37});
  poweredByLabel_->setFrame(Rect{57, (h - label.height) / 2, label.width, label.height});
}

// --- Screen ---------------------------------------------------------------------------------------

KWFullBannerViewController::~KWFullBannerViewController() {
  // The timer repeats, so it is stopped here if the screen dies before the count ends, as after a
  // skip.
  if (timer_) timer_->invalidate();
}

// Before the view loads there is no image view, so the item is only stored and viewDidLoad calls
// this again. Later calls change the picture and the tap's links but not the running countdown.
void KWFullBannerViewController::setBannerItem(const KWFullBannerItem& item) {
  item_ = item;
  if (banner_ && services_.imageForBannerURL) banner_->setImage(services_.imageForBannerURL(item_.bannerURL));
}

void KWFullBannerViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  banner_ = std::make_shared<platform::ui::ImageView>();
  banner_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  view()->addSubview(banner_);

  // A zero or negative duration falls back to 3 seconds. With 5 the title starts at 5 and the
  // screen leaves on the fifth tick.
  timeToLive_ = item_.duration > 0 ? item_.duration : 3;
  skipButton_ = std::make_shared<platform::ui::Button>();
  skipButton_->setTitleColor(platform::Color::whiteColor());
  skipButton_->titleLabel()->setFont(KWTheme::fontOfSize(14));
  skipButton_->setBackgroundColor(platform::Color::black().withAlpha(0.45));
  skipButton_->setContentEdgeInsets({7, 8, 7, 8});
  skipButton_->setClipsToBounds(true);
  skipButton_->setAccessibilityIdentifier("full_banner_skip");
  // The button, the tap recognizer and the timer all belong to this screen and keep their
  // handlers, so a strong capture would keep the screen alive for good.
  auto weak = platform::weakSelf(this);
  skipButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapSkip();
  });
  skipButton_->setTitle(skipTitle(*this, timeToLive_));
  view()->addSubview(skipButton_);

  footerView_ = std::make_shared<KWFullBannerFooterView>();
  view()->addSubview(footerView_);

  // The recognizer is on the whole view and not just the picture, so the footer area belongs to
  // the tap target too.
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTap();
  });
  view()->addGestureRecognizer(tap);

  setBannerItem(item_);
  // The count starts when the view loads, not when it appears, and goes on while another page is
  // on top.
  timer_ = platform::Timer::scheduled(std::chrono::seconds(1), true, [weak](platform::Timer&) {
    if (auto self = weak.lock()) self->setTimeToLive(self->timeToLive_ - 1);
  });
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

void KWFullBannerViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  // At a height of 667 the picture gets about 559.4 and the footer the remaining 107.6.
  const double bannerH = b.size.height * kBannerHeightRatio;
  banner_->setFrame(Rect{0, 0, b.size.width, bannerH});
  footerView_->setFrame(Rect{0, bannerH, b.size.width, b.size.height - bannerH});
  // The huge limits ask for the button's natural size. Its right edge stays 14 from the side, so
  // when the title gets shorter, as from 10 to 9, only the left edge moves.
  const auto size = skipButton_->sizeThatFits({1e6, 1e6});
  const double top = 24 + view()->safeAreaInsets().top;
  skipButton_->setFrame(Rect{b.size.width - 14 - size.width, top, size.width, size.height});
  // Half the shorter side gives fully rounded ends, whatever the width of the title.
  skipButton_->layer()->setCornerRadius(std::min(size.width, size.height) / 2);
}

void KWFullBannerViewController::setTimeToLive(int64_t seconds) {
  timeToLive_ = seconds;
  if (skipButton_) {
    skipButton_->setTitle(skipTitle(*this, seconds));
    // The new title may have another width, and the button's frame is set only during layout.
    view()->setNeedsLayout();
  }
  if (seconds > 0) return;
  // Stopped before leaving, so that no further tick can count below zero and try to leave again.
  if (timer_) timer_->invalidate();
  timer_.reset();
  auto* nav = navigationController();
  // A skip does not stop the timer, so if something still holds the popped screen, the count can
  // end with no navigation controller left.
  if (!nav) return;
  if (nav->visibleViewController() == this) {
    nav->popToRootViewController(false);
  } else {
    // A page opened from the banner is on top: leave quietly from beneath it.
    removeFromNavigationStack();
  }
}

void KWFullBannerViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  updateStatusBarAppearanceHidden(true, platform::ui::StatusBarAnimation::Slide);
}

// Undoes the hiding done in viewWillAppear, so the next page gets its status bar back.
void KWFullBannerViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  updateStatusBarAppearanceHidden(false, platform::ui::StatusBarAnimation::Slide);
}

// Also runs when a page is pushed over the banner, so going back from that page does not return
// here. The screen is removed before didLeave is called, so the callback finds a stack without the
// banner.
void KWFullBannerViewController::viewDidDisappear(bool animated) {
  KWViewController::viewDidDisappear(animated);
  removeFromNavigationStack();
  if (services_.didLeave) services_.didLeave();
}

void KWFullBannerViewController::didTapSkip() {
  logTap(*this, "ads_skip");
  if (auto* nav = navigationController()) nav->popToRootViewController(false);
}

// The tap is logged even when it opens nothing. The manager chooses between the deep link and the
// web link and may refuse both, which leaves the target empty. The screen does not close itself
// here: it goes when the opened page covers it or the count ends.
void KWFullBannerViewController::didTap() {
  logTap(*this, "ads_details");
  auto target = KWFullBannerManager::tapTarget(item_.deeplinkURL, item_.redirectURL);
  if (target && services_.openLink) services_.openLink(*target);
}

// Takes only this screen out and keeps the pages around it: portal, banner, page becomes portal,
// page. It can be reached twice during one departure, so a missing navigation controller or an
// entry already gone is a normal case and changes nothing.
void KWFullBannerViewController::removeFromNavigationStack() {
  auto* nav = navigationController();
  if (!nav) return;
  auto list = nav->viewControllers();
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& vc) { return vc.get() == this; });
  if (it == list.end()) return;
  list.erase(it);
  nav->setViewControllers(std::move(list), false);
}

}  // namespace tolvan
