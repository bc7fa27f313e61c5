/*
 * Wraps the player screen in a navigation controller and shows it inside a host view. The
 * constructor builds both and gives the delegate to the player's view; viewDidLoad embeds the
 * navigation controller as a child. presentInView and dismissWithCompletion add and remove the
 * whole view, each within a begin and end of an appearance transition.
 */
#include "ui/placeholders/KWTVPIPRootController.h"

#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {

KWTVPIPRootController::KWTVPIPRootController(std::shared_ptr<KWTVPIPProvider> provider,
                                             std::weak_ptr<KWTVPIPViewDelegate> delegate,
                                             platform::ui::Rect triggerRect, int64_t type)
    : KWPlaceholderViewController("KWTVPIPRootController", "Live"),
      provider_(std::move(provider)),
      triggerRect_(triggerRect),
      type_(type),
      pipController_(KWViewController::make<KWTVPIPViewController>()) {
  pipController_->pipView()->setDelegate(std::move(delegate));
  navController_ = KWNavigationViewController::create(pipController_);
}

KWTVPIPRootController::~KWTVPIPRootController() = default;

void KWTVPIPRootController::viewDidLoad() {
  KWPlaceholderViewController::viewDidLoad();
  // Containment has a fixed order: add the child, then its view, then tell the child it has moved.
  addChildViewController(navController_);
  navController_->view()->setFrame(view()->bounds());
  navController_->view()->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                                              platform::ui::AutoresizingFlexibleHeight);
  view()->addSubview(navController_->view());
  navController_->didMoveToParentViewController(this);
}

void KWTVPIPRootController::presentInView(platform::ui::View& host, std::function<void()> completion) {
  view()->setFrame(host.bounds());
  // Shown over a screen that is on screen already: the appearance is this
  // controller's to drive.
  beginAppearanceTransition(true, false);
  host.addSubview(view());
  endAppearanceTransition();
  if (completion) completion();
}

void KWTVPIPRootController::dismissWithCompletion(std::function<void()> completion) {
  beginAppearanceTransition(false, false);
  // Uses viewIfLoaded because view() would load the screen just to remove it. The completion is
  // called either way.
  if (auto v = viewIfLoaded()) v->removeFromSuperview();
  endAppearanceTransition();
  if (completion) completion();
}

}  // namespace tolvan
