/*
 * Gives a comment screen a themed bar pinned to its top edge and sized for the current safe area.
 * Loading adds and constrains the bar, each appearance checks the navigation stack for a screen to
 * go back to, and didUpdateStatusBarFrame measures the height again.
 */
#include "comments/screens/KWCommentsBaseViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {

KWCommentsBaseViewController::KWCommentsBaseViewController(KWScreenContext context)
    : context_(std::move(context)) {}

const std::shared_ptr<KWThemedNavigationBar>& KWCommentsBaseViewController::navBar() {
  // Built on first use, so callers before and after viewDidLoad share one bar.
  if (!navBar_) navBar_ = KWThemedNavigationBar::create(nullptr);
  return navBar_;
}

double KWCommentsBaseViewController::navBarHeight() const {
  double top = 0;
  if (auto* window = platform::ui::Application::shared().keyWindow()) top = window->safeAreaInsets().top;
  // Without an inset the status bar's height stands in, and a hidden or zero-height one counts as
  // 20: a 44-point bar is then 64 high, against 91 with an inset of 47.
  if (top <= 0) {
    top = platform::ui::Application::shared().isStatusBarHidden()
              ? 0
              : platform::ui::Screen::main().statusBarHeight();
    if (top == 0) top = 20;
  }
  return KWThemedNavigationBar::requiredHeightWithoutStatusBar() + top;
}

void KWCommentsBaseViewController::configureNavBarConstraints() {
  auto bar = navBar();
  auto root = view();
  const double height = navBarHeight();
  bar->remakeConstraints([&](platform::ui::ConstraintMaker& make) {
    make.top().leading().trailing().equalTo(root);
    make.height().equalTo(height);
  });
}

void KWCommentsBaseViewController::didUpdateStatusBarFrame() {
  configureNavBarConstraints();
  view()->layoutIfNeeded();
}

void KWCommentsBaseViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->addSubview(navBar());
  // Must follow addSubview: a constraint to the root needs the bar in its tree.
  configureNavBarConstraints();
}

void KWCommentsBaseViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  auto* nav = navigationController();
  if (nav && nav->viewControllers().size() >= 2) {
    auto weak = platform::weakSelf(this);
    // The weak capture keeps the bar's callback from holding the controller that owns the bar.
    navBar()->addBackButton([weak] {
      if (auto self = weak.lock()) self->didTapNavBack();
    });
  }
}

void KWCommentsBaseViewController::didTapNavBack() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

}  // namespace tolvan
