#include "live/pip/KWTVPIPViewController.h"

#include "live/pip/KWTVPIPEnvironment.h"
#include "live/pip/KWTVPIPView.h"

namespace tolvan {

KWTVPIPViewController::KWTVPIPViewController(std::shared_ptr<KWTVPipViewProvider> provider,
                                             std::weak_ptr<KWTVPIPViewDelegate> delegate, uint32_t type,
                                             std::shared_ptr<const KWTVPIPEnvironment> environment)
    : provider_(std::move(provider)),
      delegate_(std::move(delegate)),
      type_(type),
      env_(environment ? std::move(environment) : std::make_shared<const KWTVPIPEnvironment>()) {}

void KWTVPIPViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::clear());
  pipView_ = KWTVPIPView::create(provider_, delegate_, type_, env_);
  pipView_->setFrame(view()->bounds());
  view()->addSubview(pipView_);
}

void KWTVPIPViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  if (pipView_) pipView_->setFrame(view()->bounds());
}

void KWTVPIPViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  const auto& env = *env_;
  if (env.notifyPIPVideoNeedsStatusBarHide && pipView_)
    env.notifyPIPVideoNeedsStatusBarHide(pipView_->statusBarHidden() ? 1 : 2);
}

void KWTVPIPViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  const auto& env = *env_;
  if (env.notifyPIPVideoNeedsStatusBarHide &&
      (!env.isViewControllerInStack || env.isViewControllerInStack(*this)))
    env.notifyPIPVideoNeedsStatusBarHide(0);
}

void KWTVPIPViewController::configureTheme() {
  KWViewController::configureTheme();
  if (auto v = viewIfLoaded()) v->setBackgroundColor(platform::ui::Color::clear());
  if (pipView_) pipView_->configureTheme();
}

}  // namespace tolvan
