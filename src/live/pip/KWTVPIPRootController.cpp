/*
 * Puts the window's view controller inside a navigation controller and adds that as a child
 * filling its own clear view. Presentation grows the view from the trigger rectangle to the host's
 * bounds, and dismissal fades it and takes it out. Both drive the appearance callbacks by hand and
 * hold the controller weakly across the animation.
 */
#include "live/pip/KWTVPIPRootController.h"

#include "platform/foundation/WeakSelf.h"

#include "live/pip/KWTVPIPViewController.h"
#include "platform/ui/Window.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {

KWTVPIPRootController::KWTVPIPRootController(std::shared_ptr<KWTVPipViewProvider> provider,
                                             std::weak_ptr<KWTVPIPViewDelegate> delegate,
                                             platform::ui::Rect triggerRect, uint32_t type,
                                             std::shared_ptr<const KWTVPIPEnvironment> environment)
    : triggerRect_(triggerRect),
      type_(type),
      pipController_(KWViewController::make<KWTVPIPViewController>(std::move(provider), std::move(delegate),
                                                                   type, std::move(environment))) {
  navController_ = KWNavigationViewController::create(pipController_);
  // The child is registered here, but its view is added and the move completed in viewDidLoad,
  // once there is a view to hold it.
  addChildViewController(navController_);
}

KWTVPIPRootController::~KWTVPIPRootController() = default;

const std::shared_ptr<KWTVPipViewProvider>& KWTVPIPRootController::provider() const {
  return pipController_->provider();
}

void KWTVPIPRootController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::clear());
  // See-through down to the window: the minimised player floats over the portal.
  navController_->view()->setBackgroundColor(platform::ui::Color::clear());
  navController_->view()->setFrame(view()->bounds());
  view()->addSubview(navController_->view());
  navController_->didMoveToParentViewController(this);
}

void KWTVPIPRootController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  navController_->view()->setFrame(view()->bounds());
}

void KWTVPIPRootController::configureTheme() {
  KWViewController::configureTheme();
  // A theme change must not load the view early, and the clear backgrounds are put back after the
  // base class has themed the screen.
  if (auto v = viewIfLoaded()) {
    v->setBackgroundColor(platform::ui::Color::clear());
    navController_->view()->setBackgroundColor(platform::ui::Color::clear());
  }
}

void KWTVPIPRootController::presentInView(platform::ui::View& host, std::function<void()> completion) {
  // The trigger rectangle is in the app window's coordinates.
  platform::ui::Rect start = triggerRect_;
  // Only the origin is converted, the size stays. If the host's superview sits at (0, 20) in the
  // window, an origin of (10, 120) becomes (10, 100). Without a window or superview the rectangle
  // is used as given.
  if (auto* window = host.window(); window && host.superview())
    start.origin = host.superview()->convertPointFrom(triggerRect_.origin, window);
  view()->setFrame(start);
  navController_->view()->setFrame(view()->bounds());
  // Shown over a screen that is on screen already: the appearance is this
  // controller's to drive.
  beginAppearanceTransition(true, false);
  host.addSubview(view());
  endAppearanceTransition();
  auto weak = platform::weakSelf(this);
  const auto target = host.bounds();
  platform::ui::View::animate(
      transitionDuration,
      [weak, target] {
        auto s = weak.lock();
        if (!s) return;
        s->view()->setFrame(target);
        // The child view is resized in the same animation block so that it grows together with its
        // parent.
        s->navController_->view()->setFrame(s->view()->bounds());
      },
      [completion = std::move(completion)](bool) {
        if (completion) completion();
      });
}

void KWTVPIPRootController::dismissWithCompletion(std::function<void()> completion) {
  auto v = viewIfLoaded();
  // A view that was not loaded has nothing to fade, yet the caller still gets its completion.
  if (!v) {
    if (completion) completion();
    return;
  }
  v->setAlpha(1);
  std::weak_ptr<platform::ui::View> weakView = v;
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(
      transitionDuration,
      [weakView] {
        if (auto view = weakView.lock()) view->setAlpha(0);
      },
      [weak, weakView, completion = std::move(completion)](bool) {
        auto s = weak.lock();
        // The removal sits between the begin and end of the disappearance. The view is held on its
        // own weak pointer, so it is removed even if the controller has gone, and the completion
        // runs either way.
        if (s) s->beginAppearanceTransition(false, false);
        if (auto view = weakView.lock()) view->removeFromSuperview();
        if (s) s->endAppearanceTransition();
        if (completion) completion();
      });
}

}  // namespace tolvan
