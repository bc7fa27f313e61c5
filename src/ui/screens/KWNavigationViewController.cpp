/*
 * Keeps a stack of screens together with a map of pictures, keyed by the covered screen, that the
 * swipe-back shows beneath the moving one. Pushing or replacing the stack fills the map before the
 * base class changes the stack; the pops drop entries that no longer lie under another screen. A
 * pan passes gestureRecognizerShouldBegin, then didPanView looks up the picture of the screen
 * below and drives animationView_. Only when that reports a pop does the real stack change,
 * through popViewController without animation.
 */
#include "ui/screens/KWNavigationViewController.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/ViewRenderer.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWNavigationAnimationView.h"
#include "ui/screens/KWViewController.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeNavigationBar.h"
#include "ui/views/KWNavigationBar.h"

namespace tolvan {

using platform::ui::Point;
using platform::ui::View;
using platform::ui::ViewController;
using Stack = std::vector<std::shared_ptr<ViewController>>;

std::shared_ptr<KWNavigationViewController> KWNavigationViewController::create(
    std::shared_ptr<ViewController> root) {
  return make<KWNavigationViewController>(std::move(root));
}

void KWNavigationViewController::setUp(const std::shared_ptr<KWNavigationViewController>& nav,
                                       std::shared_ptr<ViewController> root) {
  // With a null root the stack stays empty, and the first screen pushed becomes the root with its
  // bottom bar kept.
  if (root) nav->setViewControllers({std::move(root)}, false);
  kwRegisterThemeable(nav.get(), nav);
}

KWNavigationViewController::KWNavigationViewController(ConstructionKey) {}
KWNavigationViewController::~KWNavigationViewController() = default;

std::shared_ptr<platform::ui::NavigationBar> KWNavigationViewController::makeNavigationBar() {
  return KWNavigationBar::create();
}

void KWNavigationViewController::viewDidLoad() {
  NavigationController::viewDidLoad();
  navigationBar().setShadowImage(nullptr);
  // The swipe-back below tells the screen it pops (a draft kept on the
  // way): the plain edge swipe would pop it without a word.
  setInteractivePopAllowed(false);
  swipeBack_ = std::make_shared<platform::ui::PanGestureRecognizer>();
  swipeBack_->setDelegate(platform::sharedSelf(this));
  // The action holds only a weak reference: this controller owns the recognizer, and a strong one
  // would keep both alive for good.
  auto weak = platform::weakSelf(this);
  swipeBack_->addAction([weak](platform::ui::GestureRecognizer& g) {
    if (auto self = weak.lock()) self->didPanView(g);
  });
  animationView_ = std::make_shared<KWNavigationAnimationView>();
  view()->addSubview(animationView_);
  view()->addGestureRecognizer(swipeBack_);
  configureTheme();
}

platform::ui::TextAttributes KWNavigationViewController::navigationBarTitleTextAttributes(
    const KWAppTheme& theme) {
  platform::ui::TextAttributes a;
  a.foregroundColor = theme.navBar()->titleColor();
  a.font = KWTheme::fontOfSize(20);
  return a;
}

void KWNavigationViewController::configureTheme() {
  // Theming before the view is loaded is skipped; viewDidLoad calls this again once the view
  // exists.
  if (!isViewLoaded()) return;
  const auto theme = kwAppThemeOf(this);
  navigationBar().setBackgroundImage(KWTheme::imageForColor(theme->navBar()->backgroundColor()));
  auto attributes = navigationBarTitleTextAttributes(*theme);
  // Both optionals are dereferenced unchecked, so navigationBarTitleTextAttributes has to keep
  // setting font and colour.
  navigationBar().setTitleTextAttributes(*attributes.font, *attributes.foregroundColor);
}

void KWNavigationViewController::setNavigationBarHidden(bool hidden, bool animated) {
  // While the controller is itself being presented, the bar changes at once, whatever the caller
  // asked.
  NavigationController::setNavigationBarHidden(hidden, animated && !isBeingPresented());
}

std::vector<std::string> KWNavigationViewController::redDotIDsToObserve() const {
  std::vector<std::string> ids;
  for (const auto& vc : viewControllers()) {
    if (auto* dotted = dynamic_cast<const KWRedDotable*>(vc.get())) {
      auto more = dotted->redDotIDsToObserve();
      ids.insert(ids.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
  }
  return ids;
}

bool KWNavigationViewController::shouldSetUpBarHidingForVC(ViewController& vc) const {
  // Only a screen adopting the interface can refuse; its hidesBottomBarWhenPushed is then left as
  // the screen set it.
  if (auto* hiding = dynamic_cast<KWViewControllerBottomBarHiding*>(&vc)) {
    return hiding->allowOverridingHidesBottomBarWhenPushed();
  }
  return true;
}

std::shared_ptr<View> KWNavigationViewController::snapshotView(View& view) {
  // Null means no picture could be made; the callers then store nothing, and didPanView has
  // nothing to swipe back to.
  if (view.bounds().size.isEmpty()) return nullptr;
  auto image = platform::ui::ViewRenderer::render(view, 1);
  if (!image) return nullptr;
  auto snapshot = std::make_shared<platform::ui::ImageView>(image);
  snapshot->setFrame(view.bounds());
  return snapshot;
}

void KWNavigationViewController::addSnapShotIfNeed(ViewController& pushed, ViewController& covered) {
  auto* screen = dynamic_cast<KWViewController*>(&pushed);
  if (!screen || !screen->allowPanToPopGesture()) return;
  // A picture already held for the covered screen is kept, not taken again.
  if (snapshotViews_.count(&covered)) return;
  if (auto snapshot = snapshotView(*view())) snapshotViews_[&covered] = snapshot;
}

void KWNavigationViewController::pushViewController(const std::shared_ptr<ViewController>& vc,
                                                    bool animated) {
  // Both steps need the stack as it was before the push: an empty one marks the new screen as
  // root, and the view still shows the screen about to be covered.
  if (shouldSetUpBarHidingForVC(*vc)) vc->setHidesBottomBarWhenPushed(!viewControllers().empty());
  if (!viewControllers().empty()) addSnapShotIfNeed(*vc, *viewControllers().back());
  NavigationController::pushViewController(vc, animated);
}

std::shared_ptr<ViewController> KWNavigationViewController::popViewController(bool animated) {
  const auto& stack = viewControllers();
  // The screen about to be uncovered needs its picture no longer. With A, B, C stacked, popping C
  // drops B's picture and keeps A's. The size check also keeps the index from wrapping below zero.
  if (stack.size() > 1) snapshotViews_.erase(stack[stack.size() - 2].get());
  return NavigationController::popViewController(animated);
}

Stack KWNavigationViewController::popToRootViewController(bool animated) {
  snapshotViews_.clear();
  return NavigationController::popToRootViewController(animated);
}

Stack KWNavigationViewController::popToViewController(const ViewController* vc, bool animated) {
  auto popped = NavigationController::popToViewController(vc, animated);
  // Only a screen still under another is swiped back to: the pictures of
  // those gone (a whole window's worth each) go with them.
  const auto& stack = viewControllers();
  // Runs after the base pop, on the shortened stack, and leaves the top out of the search. Popping
  // A, B, C, D to B keeps A's picture only.
  std::erase_if(snapshotViews_, [&stack](const auto& entry) {
    return stack.size() < 2 || std::none_of(stack.begin(), stack.end() - 1,
                                            [&](const auto& c) { return c.get() == entry.first; });
  });
  return popped;
}

void KWNavigationViewController::setViewControllers(Stack vcs, bool animated) {
  for (size_t i = 1; i < vcs.size(); ++i) {
    if (shouldSetUpBarHidingForVC(*vcs[i])) vcs[i]->setHidesBottomBarWhenPushed(true);
  }
  std::map<const ViewController*, std::shared_ptr<View>> next;
  // Each pass pairs a screen with the one below it; the upper one decides whether a picture is
  // wanted, the lower one is the key.
  for (size_t i = 1; i < vcs.size(); ++i) {
    auto* screen = dynamic_cast<KWViewController*>(vcs[i].get());
    if (!screen || !screen->allowPanToPopGesture()) continue;
    const ViewController* below = vcs[i - 1].get();
    auto old = snapshotViews_.find(below);
    // A stored picture is preferred because it shows the whole navigation view, bar included; a
    // new one can only show the lower screen's own view.
    if (old != snapshotViews_.end()) {
      next[below] = old->second;
    } else if (auto snapshot = snapshotView(*vcs[i - 1]->view())) {
      next[below] = snapshot;
    }
  }
  // Swapping the whole map drops the pictures of screens that are not covered in the new stack.
  snapshotViews_ = std::move(next);
  NavigationController::setViewControllers(std::move(vcs), animated);
}

platform::ui::StatusBarStyle KWNavigationViewController::preferredStatusBarStyle() const {
  if (auto* top = topViewController()) {
    auto* screen = dynamic_cast<KWViewController*>(top);
    // A top screen of another class, or one that overrides the style, decides for itself;
    // otherwise the bar's colour does.
    if (!screen || screen->overridesStatusBarStyle()) return top->preferredStatusBarStyle();
  }
  const auto& image = const_cast<KWNavigationViewController*>(this)->navigationBar().backgroundImage();
  if (!image) return platform::ui::StatusBarStyle::Default;
  const auto c = image->colorAt(0, 0);
  // Weighted brightness: with components from 0 to 1, pure red gives 0.299 and light content, pure
  // green 0.587 and the default style.
  const double luminance = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
  return luminance < 0.5 ? platform::ui::StatusBarStyle::LightContent : platform::ui::StatusBarStyle::Default;
}

bool KWNavigationViewController::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
  if (&recognizer != swipeBack_.get()) return true;
  if (viewControllers().size() <= 1) return false;
  auto* top = dynamic_cast<KWViewController*>(topViewController());
  if (!top || !top->allowPanToPopGesture()) return false;
  const Point location = recognizer.locationInView(view().get());
  // Touches in the bottom 50 points are left alone: in a view 800 high, y = 751 is refused and 750
  // accepted.
  if (location.y > view()->bounds().height() - 50) return false;
  const Point t = swipeBack_->translationInView(view().get());
  // The movement must be at least as much sideways as vertical, and not leftward: (30, 10) begins,
  // (10, 30) and (-30, 10) do not.
  return std::fabs(t.x) >= std::fabs(t.y) && t.x >= 0;
}

void KWNavigationViewController::didPanView(platform::ui::GestureRecognizer& recognizer) {
  const auto& stack = viewControllers();
  if (stack.size() <= 1) return;
  // The same key that popViewController erases: the screen just below the top.
  auto stored = snapshotViews_.find(stack[stack.size() - 2].get());
  if (stored == snapshotViews_.end()) return;
  const Point location = recognizer.locationInView(view().get());
  using State = platform::ui::GestureRecognizer::State;
  switch (recognizer.state()) {
    case State::Began:
      if (animationView_->state() == 0) {
        // Taken while animationView_ is still hidden, so the picture shows the screen itself. If
        // it is null, the animation stays idle and the rest of the pan has no effect.
        auto current = snapshotView(*view());
        view()->bringSubviewToFront(animationView_.get());
        animationView_->startWithCurrentView(current, stored->second);
        animationView_->updateOffset(location);
      }
      break;
    case State::Ended:
    // A cancelled pan is settled like a released one, by the distance covered.
    case State::Cancelled:
      if (animationView_->state() == 1) {
        auto weak = platform::weakSelf(this);
        animationView_->completeAnimation([weak](bool pop) {
          auto self = weak.lock();
          if (!self || !pop) return;
          // The screen is told while it is still on top, before the pop removes it. The pop is not
          // animated since the slide has already been played.
          if (auto* child = dynamic_cast<KWNavigationChildViewController*>(self->topViewController())) {
            child->navigationControllerDidPanToPopVC(*self);
          }
          (void)self->popViewController(false);
        });
      }
      break;
    default:
      if (animationView_->state() == 1) animationView_->updateOffset(location);
      break;
  }
}

}  // namespace tolvan
