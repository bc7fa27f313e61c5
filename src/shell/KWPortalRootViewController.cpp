#include "shell/KWPortalRootViewController.h"

#include "live/pip/KWTVPIPRootController.h"
#include "live/pip/KWTVPIPView.h"
#include "live/pip/KWTVPIPViewController.h"
#include "platform/ui/Color.h"
#include "platform/ui/WeakSelf.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {

KWPortalRootViewController::KWPortalRootViewController(uint32_t gameID, KWReactGameDetailServices services)
    : reactVC_(KWViewController::make<KWReactGameDetailViewController>(gameID, std::move(services))),
      navController_(KWNavigationViewController::create(reactVC_)) {
  // The picture-in-picture player's status-bar requests reach this screen.
  setListenToStatusBarDelegate(true);
  addChildViewController(navController_);
}

KWPortalRootViewController::~KWPortalRootViewController() = default;

void KWPortalRootViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::clear());
  auto& child = *navController_->view();
  child.setFrame(view()->bounds());
  child.setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                            platform::ui::AutoresizingFlexibleHeight);
  view()->addSubview(navController_->view());
  navController_->didMoveToParentViewController(this);
}

void KWPortalRootViewController::configureTheme() {
  KWViewController::configureTheme();
  if (auto v = viewIfLoaded()) v->setBackgroundColor(platform::ui::Color::clear());
}

bool KWPortalRootViewController::isPIPInFullView() const {
  return pipRootVC_ && pipRootVC_->pipController()->pipView() &&
         pipRootVC_->pipController()->pipView()->state() == KWTVPIPViewStateFull;
}

void KWPortalRootViewController::presentPIPRootController(std::shared_ptr<KWTVPIPRootController> root,
                                                          std::function<void()> completion) {
  if (!root) return;
  if (pipRootVC_) {
    pipRootVC_->willMoveToParentViewController(nullptr);
    if (auto v = pipRootVC_->viewIfLoaded()) v->removeFromSuperview();
    pipRootVC_->removeFromParentViewController();
  }
  pipRootVC_ = root;
  addChildViewController(root);
  std::weak_ptr<KWTVPIPRootController> weakRoot = root;
  root->presentInView(*view(),
                      [weakRoot, weak = platform::ui::weakSelf(this), completion = std::move(completion)] {
                        auto r = weakRoot.lock();
                        auto me = weak.lock();
                        if (r && me) r->didMoveToParentViewController(me.get());
                        if (completion) completion();
                      });
}

void KWPortalRootViewController::dismissPIPRootController() {
  if (!pipRootVC_) return;
  auto root = pipRootVC_;
  root->dismissWithCompletion([weak = platform::ui::weakSelf(this), root] {
    root->removeFromParentViewController();
    auto me = weak.lock();
    if (me && me->pipRootVC_ == root) me->pipRootVC_.reset();
  });
}

platform::ui::StatusBarStyle KWPortalRootViewController::preferredStatusBarStyle() const {
  if (pipRootVC_ && pipRootVC_->navController()->topViewController() != pipRootVC_->pipController().get())
    return pipRootVC_->navController()->preferredStatusBarStyle();
  if (auto style = playerStatusBarStyle()) return *style;
  if (isPIPInFullView()) return pipRootVC_->navController()->preferredStatusBarStyle();
  return navController_->preferredStatusBarStyle();
}

}  // namespace tolvan
