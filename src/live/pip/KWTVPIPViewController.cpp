/*
 * Hands the constructor's arguments to a window view made at load time, then keeps that view
 * filling the controller's bounds. Status-bar requests go out through the environment as the
 * controller comes and goes.
 */
#include "live/pip/KWTVPIPViewController.h"

#include "live/pip/KWTVPIPEnvironment.h"
#include "live/pip/KWTVPIPView.h"
#include "platform/foundation/DebugChecks.h"

namespace tolvan {

KWTVPIPViewController::KWTVPIPViewController(std::shared_ptr<KWTVPipViewProvider> provider,
                                             std::weak_ptr<KWTVPIPViewDelegate> delegate, uint32_t type,
                                             std::shared_ptr<const KWTVPIPEnvironment> environment)
    : provider_(std::move(provider)),
      delegate_(std::move(delegate)),
      type_(type),
      env_(std::move(environment)) {
  // Tests the member, since the parameter has been moved from and is null by now.
  TOLVAN_DEBUG_CHECK(env_ != nullptr,
                     "a picture-in-picture window is made with its hub's KWTVPIPEnvironment");
}

void KWTVPIPViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::clear());
  pipView_ = KWTVPIPView::create(provider_, delegate_, type_, env_);
  pipView_->setFrame(view()->bounds());
  view()->addSubview(pipView_);
}

void KWTVPIPViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  // Null until viewDidLoad has made the window view.
  if (pipView_) pipView_->setFrame(view()->bounds());
}

void KWTVPIPViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  // 1 asks for a hidden status bar, 2 for a visible one.
  if (env_ && pipView_) env_->notifyPIPVideoNeedsStatusBarHide(pipView_->statusBarHidden() ? 1 : 2);
}

void KWTVPIPViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  // 0 resets the request. A controller already out of the stack sends nothing here; the window
  // view's dismissal makes its own reset.
  if (env_ && env_->isViewControllerInStack(*this)) env_->notifyPIPVideoNeedsStatusBarHide(0);
}

void KWTVPIPViewController::configureTheme() {
  KWViewController::configureTheme();
  // Using view() here could load the view early, and create the window with it.
  if (auto v = viewIfLoaded()) v->setBackgroundColor(platform::ui::Color::clear());
  if (pipView_) pipView_->configureTheme();
}

}  // namespace tolvan
