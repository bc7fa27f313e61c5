/*
 * Gives comment screens their own navigation bar, created on first use, added on load and resized
 * to the view's width and the status bar's height on each layout pass or status bar change.
 */
#include "comments/compose/KWCommentsBaseViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {

KWCommentsBaseViewController::KWCommentsBaseViewController() = default;

const std::shared_ptr<KWThemedNavigationBar>& KWCommentsBaseViewController::navBar() {
  if (!navBar_) navBar_ = KWThemedNavigationBar::create();
  return navBar_;
}

// The top inset comes from the key window, else from the difference between the bar's two heights,
// else it is 20. A 44-point bar under an inset of 47 would give 91.
double KWCommentsBaseViewController::navBarHeight() const {
  double top = 0;
  if (auto* window = platform::ui::Window::keyWindow()) top = window->safeAreaInsets().top;
  if (top <= 0)
    top = KWThemedNavigationBar::requiredHeight() - KWThemedNavigationBar::requiredHeightWithoutStatusBar();
  if (top <= 0) top = 20;
  return KWThemedNavigationBar::requiredHeightWithoutStatusBar() + top;
}

void KWCommentsBaseViewController::configureNavBarConstraints() {
  // Callers may come before the view is loaded; viewDidLoad places the bar then.
  if (!navBar_ || !isViewLoaded()) return;
  navBar_->setFrame({0, 0, view()->bounds().width(), navBarHeight()});
}

void KWCommentsBaseViewController::didUpdateStatusBarFrame() {
  configureNavBarConstraints();
  if (isViewLoaded()) view()->layoutIfNeeded();
}

void KWCommentsBaseViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->addSubview(navBar());
  configureNavBarConstraints();
}

void KWCommentsBaseViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  auto* nav = navigationController();
  // A back button needs a screen to go back to, so the root of a stack gets none.
  if (nav && nav->viewControllers().size() >= 2) {
    auto weak = platform::weakSelf(this);
    navBar()->addBackButton([weak] {
      if (auto self = weak.lock()) self->backTapped();
    });
  }
}

void KWCommentsBaseViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  configureNavBarConstraints();
}

void KWCommentsBaseViewController::backTapped() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

}  // namespace tolvan
