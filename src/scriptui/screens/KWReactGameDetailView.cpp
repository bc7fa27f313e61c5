/*
 * Hosts the script root view of one game's portal and rebuilds it on demand. Both factories
 * construct the view and then call start, which builds the first root view, subscribes to bridge
 * replacements and registers for the theme. A replacement runs setUpRootView again with the same
 * game or link, so the root view and spinner pointers change during this view's life and may be
 * null.
 */
#include "scriptui/screens/KWReactGameDetailView.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/script/ScriptRootView.h"
#include "platform/ui/Layer.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/screens/KWReactErrorView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeHud.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWLoadingHUDView.h"
#include "util/KWLog.h"

namespace tolvan {

namespace {
// The spinner's box: its common size and 50 points more each way.
constexpr double kLoadingMargin = 50;
}  // namespace

std::shared_ptr<KWReactGameDetailView> KWReactGameDetailView::initWithGameID(
    uint32_t gameID, std::string module, std::weak_ptr<KWReactManager> react) {
  auto view =
      std::make_shared<KWReactGameDetailView>(gameID, std::nullopt, std::move(module), std::move(react));
  // Runs after make_shared, not in the constructor, because start takes weak and shared pointers
  // to the view and these need an owner.
  view->start();
  return view;
}

std::shared_ptr<KWReactGameDetailView> KWReactGameDetailView::initWithDeeplink(
    const KWPortalPageLink& deeplink, std::string module, std::weak_ptr<KWReactManager> react) {
  auto view =
      std::make_shared<KWReactGameDetailView>(deeplink.gameID, deeplink, std::move(module), std::move(react));
  view->start();
  return view;
}

KWReactGameDetailView::KWReactGameDetailView(uint32_t gameID, std::optional<KWPortalPageLink> deeplink,
                                             std::string module, std::weak_ptr<KWReactManager> react)
    : gameID_(gameID), deeplink_(std::move(deeplink)), module_(std::move(module)), react_(std::move(react)) {}

KWReactGameDetailView::~KWReactGameDetailView() {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWReactGameDetailView"), "dealloc", KWLogLevelInfo,
                       "%@ deallocing", std::string("KWReactGameDetailView"));
}

void KWReactGameDetailView::start() {
  setUpRootView();
  if (auto react = react_.lock()) {
    // The view owns the subscription, so the callback holds the view weakly; a strong pointer here
    // would keep both alive for good.
    auto weak = platform::weakSelf(this);
    bridgeUpdates_ = react->didUpdateReactBridge().subscribe([weak](const rx::Unit&) {
      if (auto self = weak.lock()) self->setUpRootView();
    });
  }
  kwRegisterThemeable(this, platform::sharedSelf(this));
  configureTheme();
}

void KWReactGameDetailView::setUpRootView() {
  // The old root view and spinner go before the manager is locked. If the manager is gone, the
  // view therefore stays empty and both accessors return null, rather than showing a root view on
  // a replaced bridge.
  if (rootView_) rootView_->removeFromSuperview();
  rootView_.reset();
  loadingHud_.reset();
  auto react = react_.lock();
  if (!react) return;
  auto props = deeplink_ ? react->initialPropsForGameDetailWithDeeplink(*deeplink_)
                         : react->initialPropsForGameDetailWithGameID(gameID_);
  rootView_ = platform::script::ScriptRootView::make(react->reactBridge(), module_, std::move(props));
  rootView_->setFailureViewMaker(&KWReactErrorView::make);
  // With "me" set there is no spinner, so loadingHud_ stays null and the layout and theme code
  // skip it.
  if (!(deeplink_ && deeplink_->me)) {
    const auto size = KWLoadingHUDView::commonSize();
    loadingHud_ = std::make_shared<KWLoadingHUDView>(platform::ui::Rect{0, 0, size.width, size.height});
    auto box = std::make_shared<platform::ui::View>();
    box->setFrame(platform::ui::Rect{0, 0, size.width + kLoadingMargin, size.height + kLoadingMargin});
    box->setBackgroundColor(kwAppThemeOf(this)->hud()->colorLoadingBG());
    box->layer()->setCornerRadius(4);
    box->setClipsToBounds(true);
    box->addSubview(loadingHud_);
    rootView_->setLoadingView(box);
  }
  rootView_->setFrame(bounds());
  addSubview(rootView_);
  // The new root view has no colours yet, and a bridge replacement brings no theme change of its
  // own, so the theme is applied here each time.
  configureTheme();
  setNeedsLayout();
}

void KWReactGameDetailView::layoutSubviews() {
  platform::ui::View::layoutSubviews();
  if (!rootView_) return;
  rootView_->setFrame(bounds());
  // The root view may have no loading view any more while loadingHud_ is still held, so both are
  // checked.
  if (loadingHud_ && rootView_->loadingView()) {
    const auto box = rootView_->loadingView()->bounds();
    const auto size = loadingHud_->frame().size;
    // Centres the spinner in its box: the 50 points of margin leave 25 on each side.
    loadingHud_->setFrame(platform::ui::Rect{(box.size.width - size.width) / 2,
                                             (box.size.height - size.height) / 2, size.width, size.height});
  }
}

void KWReactGameDetailView::configureTheme() {
  if (!rootView_) return;
  const auto theme = kwAppThemeOf(this);
  rootView_->setBackgroundColor(theme->common()->bgColor());
  if (loadingHud_ && rootView_->loadingView())
    rootView_->loadingView()->setBackgroundColor(theme->hud()->colorLoadingBG());
}

}  // namespace tolvan
