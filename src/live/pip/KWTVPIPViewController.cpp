#include "live/pip/KWTVPIPViewController.h"

#include "live/pip/KWTVPIPEnvironment.h"
#include "live/pip/KWTVPIPView.h"

namespace tolvan {

namespace {
std::function<bool(const platform::ui::ViewController&)>& inStack() {
  static std::function<bool(const platform::ui::ViewController&)> test;
  return test;
}
}  // namespace

void KWTVPIPViewController::setIsViewControllerInStack(
    std::function<bool(const platform::ui::ViewController&)> test) {
  inStack() = std::move(test);
}

KWTVPIPViewController::KWTVPIPViewController(std::shared_ptr<KWTVPipViewProvider> provider,
                                             std::weak_ptr<KWTVPIPViewDelegate> delegate, uint32_t type)
    : provider_(std::move(provider)), delegate_(std::move(delegate)), type_(type) {}

void KWTVPIPViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::clear());
  pipView_ = KWTVPIPView::create(provider_, delegate_, type_);
  pipView_->setFrame(view()->bounds());
  view()->addSubview(pipView_);
}

void KWTVPIPViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  if (pipView_) pipView_->setFrame(view()->bounds());
}

void KWTVPIPViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  const auto& env = KWTVPIPEnvironment::current();
  if (env.notifyPIPVideoNeedsStatusBarHide && pipView_)
    env.notifyPIPVideoNeedsStatusBarHide(pipView_->statusBarHidden() ? 1 : 2);
}

void KWTVPIPViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  const auto& env = KWTVPIPEnvironment::current();
  if (env.notifyPIPVideoNeedsStatusBarHide && (!inStack() || inStack()(*this)))
    env.notifyPIPVideoNeedsStatusBarHide(0);
}

void KWTVPIPViewController::configureTheme() {
  KWViewController::configureTheme();
  if (auto v = viewIfLoaded()) v->setBackgroundColor(platform::ui::Color::clear());
  if (pipView_) pipView_->configureTheme();
}

}  // namespace tolvan
