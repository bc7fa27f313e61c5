/*
 * Keeps a stack of child controllers and shows the top one's view in a content view with a
 * navigation bar over it. Pushes, pops and whole replacements work out the new stack and hand it
 * to changeStack, which swaps the stack at once, keeps the rest of the work in transition_ and
 * starts the animation, if any. finishTransition then takes out the old view, ends the appearance
 * calls and settles the parent links. Before the view is loaded only the stack changes, and
 * loadView later shows its top.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewControllerTransitioning.h"

namespace platform::ui {

// What a stack change still has to settle when it ends. It holds the controllers strongly, so
// those already off the stack live on until finishTransition is done with them.
struct NavigationController::Transition {
  std::shared_ptr<ViewController> from;
  std::shared_ptr<ViewController> to;
  std::vector<std::shared_ptr<ViewController>> added;
  std::vector<std::shared_ptr<ViewController>> removed;
  bool animated = false;
  // Whether appearance calls are sent for this change. It is fixed at the start, so that each
  // begin call gets its matching end call.
  bool live = false;
  // Set only when an animator runs; while it is null, finishTransition is called directly.
  std::shared_ptr<TransitionContext> context;
};

namespace {
bool navigationControllerContains(const std::vector<std::shared_ptr<ViewController>>& v,
                                  const ViewController* c) {
  return std::any_of(v.begin(), v.end(), [c](const auto& x) { return x.get() == c; });
}
}  // namespace

NavigationController::NavigationController() = default;

// Only stores the root; loadView makes it a child and places its view.
NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
  if (root) stack_.push_back(std::move(root));
}

NavigationController::~NavigationController() = default;

void NavigationController::loadView() {
  auto v = std::make_shared<View>(Screen::main().bounds());
  v->setBackgroundColor(Color::whiteColor());
  content_ = std::make_shared<View>(v->bounds());
  content_->setClipsToBounds(true);
  v->addSubview(content_);
  // navigationBar() may have made the bar before the view was loaded. That bar is used again, so
  // what was set on it is kept.
  v->addSubview(bar_ ? bar_ : (bar_ = makeNavigationBar()));
  bar_->setBackAction([this] { popViewController(true); });
  edgePan_ = std::make_shared<ScreenEdgePanGestureRecognizer>();
  edgePan_->setEdges(RectEdgeLeft);
  edgePan_->addAction([this](GestureRecognizer&) { handleEdgePan(); });
  v->addGestureRecognizer(edgePan_);
  setView(v);
  // The root given at creation is shown without a transition.
  if (!stack_.empty()) {
    // All controllers on the stack become children, but only the top one's view is asked for here.
    for (auto& c : stack_) addChildViewController(c);
    shown_ = stack_.back();
    auto& cv = shown_->view();
    cv->setFrame(content_->bounds());
    cv->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    content_->addSubview(cv);
    for (auto& c : stack_) c->didMoveToParentViewController(this);
  }
  updateBar();
  layoutContent();
}

NavigationBar& NavigationController::navigationBar() {
  if (!bar_) bar_ = makeNavigationBar();
  return *bar_;
}

std::shared_ptr<NavigationBar> NavigationController::makeNavigationBar() {
  return std::make_shared<NavigationBar>();
}

ScreenEdgePanGestureRecognizer& NavigationController::interactivePopGestureRecognizer() {
  loadViewIfNeeded();
  return *edgePan_;
}

ViewController* NavigationController::visibleViewController() const {
  if (auto p = presentedViewController()) return p.get();
  return topViewController();
}

// Offers the shown child only between transitions; during one, changeStack and finishTransition
// make the appearance calls themselves.
std::vector<ViewController*> NavigationController::childrenForAppearance() const {
  if (shown_ && !transition_) return {shown_.get()};
  return {};
}

uint32_t NavigationController::supportedInterfaceOrientations() const {
  if (auto* top = topViewController()) return top->supportedInterfaceOrientations();
  return ViewController::supportedInterfaceOrientations();
}

// Silently ignores null, a controller already on the stack and one that has another parent.
void NavigationController::pushViewController(const std::shared_ptr<ViewController>& vc, bool animated) {
  TOLVAN_ASSERT_MAIN();
  if (!vc || navigationControllerContains(stack_, vc.get()) ||
      (vc->parentViewController() && vc->parentViewController() != this))
    return;
  auto next = stack_;
  next.push_back(vc);
  changeStack(std::move(next), animated, NavigationOperation::Push);
}

// The last controller stays: with fewer than two on the stack this returns null. The popped one is
// returned at once, even while its view is still sliding out.
std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  TOLVAN_ASSERT_MAIN();
  if (stack_.size() < 2) return nullptr;
  auto top = stack_.back();
  auto next = stack_;
  next.pop_back();
  changeStack(std::move(next), animated, NavigationOperation::Pop);
  return top;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
  if (stack_.size() < 2) return {};
  return popToViewController(stack_.front().get(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const ViewController* vc, bool animated) {
  auto it = std::find_if(stack_.begin(), stack_.end(), [vc](const auto& c) { return c.get() == vc; });
  // Nothing is popped when the controller is not on the stack or is already on top. With A, B, C,
  // D and a pop to B, popped is C, D and next is A, B.
  if (it == stack_.end() || it + 1 == stack_.end()) return {};
  std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
  std::vector<std::shared_ptr<ViewController>> next(stack_.begin(), it + 1);
  changeStack(std::move(next), animated, NavigationOperation::Pop);
  return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> vcs,
                                              bool animated) {
  TOLVAN_ASSERT_MAIN();
  // Drop nulls and repeats; keep the first of each.
  std::vector<std::shared_ptr<ViewController>> next;
  for (auto& c : vcs) {
    if (c && !navigationControllerContains(next, c.get())) next.push_back(c);
  }
  // The new top decides the direction. From A, B, C to A, B it is a pop, as B was on the stack;
  // from A, B to A, C it is a push. With the same top, or an empty list, it stays None and nothing
  // is animated.
  NavigationOperation op = NavigationOperation::None;
  if (!next.empty() && (stack_.empty() || next.back() != stack_.back()))
    op = navigationControllerContains(stack_, next.back().get()) ? NavigationOperation::Pop
                                                                 : NavigationOperation::Push;
  changeStack(std::move(next), animated, op);
}

void NavigationController::changeStack(std::vector<std::shared_ptr<ViewController>> next, bool animated,
                                       NavigationOperation op) {
  // A change during an animated one finishes the earlier one first.
  if (transition_) {
    // stack_ took on the earlier change when that began, so the list the caller built from it
    // already includes that change.
    if (transition_->context)
      transition_->context->completeTransition(true);
    else
      finishTransition();
  }
  // Children and the delegate are called below and could drop the last reference to this
  // controller; this one keeps it alive until the return.
  auto keep = shared_from_this();
  if (!isViewLoaded()) {
    // Before the view exists only the stack changes; loadView shows the top.
    for (auto& c : stack_) {
      if (!navigationControllerContains(next, c.get())) {
        c->willMoveToParentViewController(nullptr);
        c->removeFromParentViewController();
      }
    }
    stack_ = std::move(next);
    return;
  }

  auto t = std::make_unique<Transition>();
  t->from = shown_;
  t->to = next.empty() ? nullptr : next.back();
  t->animated = animated && t->from && t->to && t->from != t->to && op != NavigationOperation::None;
  t->live = hasAppeared() || isBeingPresented();
  for (auto& c : next) {
    if (!navigationControllerContains(stack_, c.get())) t->added.push_back(c);
  }
  for (auto& c : stack_) {
    if (!navigationControllerContains(next, c.get())) t->removed.push_back(c);
  }
  // Leaving controllers are told before the stack is swapped, and new ones become children before
  // their views are loaded. The second half of both moves waits for finishTransition.
  for (auto& c : t->removed) c->willMoveToParentViewController(nullptr);
  for (auto& c : t->added) addChildViewController(c);
  stack_ = std::move(next);

  // Only controllers beneath the top came or went. No view moves and no appearance calls are due,
  // but finishTransition still has to settle the parents.
  if (t->to && t->to == t->from) {
    transition_ = std::move(t);
    finishTransition();
    return;
  }
  if (t->to) {
    auto& tv = t->to->view();
    tv->setFrame(content_->bounds());
    tv->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  }
  if (auto d = delegate(); d && t->to) d->willShowViewController(*this, *t->to, animated);
  if (t->live && t->from) t->from->beginAppearanceTransition(false, t->animated);
  if (t->live && t->to) t->to->beginAppearanceTransition(true, t->animated);
  if (t->to) {
    // On a pop the new view goes under the old one, which uncovers it as it leaves; otherwise it
    // goes on top.
    if (op == NavigationOperation::Pop && t->from && t->from->viewIfLoaded())
      content_->insertSubviewBelow(t->to->view(), t->from->viewIfLoaded().get());
    else
      content_->addSubview(t->to->view());
  }
  // From here on the new top counts as shown, so the bar and the content frame follow it from the
  // start of the animation, not from its end.
  shown_ = t->to;
  updateBar();
  layoutContent();

  std::shared_ptr<AnimatedTransitioning> animator;
  if (t->animated) {
    if (auto d = delegate()) animator = d->animationControllerForOperation(*this, op, *t->from, *t->to);
    if (!animator)
      animator = std::make_shared<SlideTransition>(op == NavigationOperation::Pop
                                                       ? SlideTransition::Direction::ToRight
                                                       : SlideTransition::Direction::FromRight);
  }
  auto from = t->from;
  auto to = t->to;
  // Must be stored before finishTransition or the animation runs, since finishTransition returns
  // at once when transition_ is empty.
  transition_ = std::move(t);
  if (!animator) {
    finishTransition();
    return;
  }
  // The context is stored in transition_, which this controller owns; a strong reference in its
  // callback would make a cycle.
  std::weak_ptr<ViewController> weak = keep;
  auto ctx = std::make_shared<TransitionContext>(content_, from, to, true, [weak](bool) {
    if (auto self = std::static_pointer_cast<NavigationController>(weak.lock())) self->finishTransition();
  });
  // Set before the animation starts, so that a new change coming in can complete this one through
  // it.
  transition_->context = ctx;
  runTransition(animator, ctx);
}

void NavigationController::finishTransition() {
  if (!transition_) return;
  // Moved out first, so a second call finds nothing to do and the callbacks below can start
  // another change.
  auto t = std::move(transition_);
  auto keep = shared_from_this();
  if (t->from && t->from != t->to) {
    // The old view is taken out only if it still lies in the content view; one that has been moved
    // elsewhere is left there.
    if (auto fv = t->from->viewIfLoaded(); fv && fv->superview() == content_.get()) fv->removeFromSuperview();
  }
  if (t->to) t->to->view()->setFrame(content_->bounds());
  // Appearance ends while the leaving controllers are still children; the parent links are cut
  // after that.
  if (t->live && t->from && t->from != t->to) t->from->endAppearanceTransition();
  if (t->live && t->to && t->from != t->to) t->to->endAppearanceTransition();
  for (auto& c : t->removed) c->removeFromParentViewController();
  for (auto& c : t->added) c->didMoveToParentViewController(this);
  if (auto d = delegate(); d && t->to) d->didShowViewController(*this, *t->to, t->animated);
  if (auto* tab = tabBarController()) tab->updateTabBarVisibility();
}

void NavigationController::updateBar() {
  if (!bar_) return;
  NavigationItem* top = stack_.empty() ? nullptr : &stack_.back()->navigationItem();
  // The item one below the top names the back button: with A, B, C on the stack, C gives the title
  // and B the back button. The edge pan is enabled only when there is something to go back to.
  NavigationItem* back = stack_.size() > 1 ? &stack_[stack_.size() - 2]->navigationItem() : nullptr;
  bar_->setItems(top, back);
  if (edgePan_) edgePan_->setEnabled(interactivePopAllowed_ && stack_.size() > 1);
}

void NavigationController::setInteractivePopAllowed(bool allowed) {
  interactivePopAllowed_ = allowed;
  if (edgePan_) edgePan_->setEnabled(allowed && stack_.size() > 1);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
  if (barHidden_ == hidden) return;
  barHidden_ = hidden;
  layoutContent();
}

Rect NavigationController::contentFrame() const {
  Rect b = viewIfLoaded() ? viewIfLoaded()->bounds() : Screen::main().bounds();
  if (barHidden_) return b;
  // Screens that do not extend under the top bar start below it.
  auto* top = topViewController();
  bool underBar = !top || (top->edgesForExtendedLayout() & RectEdgeTop);
  if (underBar) return b;
  double barBottom = bar_ ? bar_->frame().maxY() : 0;
  // With a bar from 20 to 64 in a 320 by 568 view at the origin, the content gets y = 64 and
  // height 504.
  return {b.x(), b.y() + barBottom, b.width(), b.height() - barBottom};
}

void NavigationController::layoutContent() {
  if (!isViewLoaded() || !bar_) return;
  auto v = viewIfLoaded();
  double top = v->safeAreaInsets().top;
  // Without a window a top inset of zero is not relied on, and the status bar height stands in for
  // it.
  if (top <= 0 && !v->window()) top = Screen::main().statusBarHeight();
  bar_->setFrame({0, top, v->bounds().width(), NavigationBar::kHeight});
  bar_->setHidden(barHidden_);
  // Comes after the bar's frame is set, because contentFrame reads the bar's bottom edge.
  content_->setFrame(contentFrame());
  v->bringSubviewToFront(bar_.get());
}

void NavigationController::viewDidLayoutSubviews() {
  layoutContent();
}

// Lets the top view follow the finger and decides at the end whether to pop. It does nothing while
// a stack change is running or when only the root is left.
void NavigationController::handleEdgePan() {
  if (stack_.size() < 2 || !edgePan_ || transition_) return;
  auto state = edgePan_->state();
  auto top = shown_;
  if (!top) return;
  auto tv = top->viewIfLoaded();
  double w = content_->bounds().width();
  // A drag to the left counts as zero, so the view never leaves its place in that direction.
  double dx = std::max(0.0, edgePan_->translationInView(viewIfLoaded().get()).x);
  if (state == GestureRecognizer::State::Began || state == GestureRecognizer::State::Changed) {
    // Measured from the content bounds, not from the view's present frame, so repeated changes do
    // not add up.
    if (tv) tv->setFrame(content_->bounds().offsetBy(dx, 0));
  } else if (state == GestureRecognizer::State::Ended) {
    double vx = edgePan_->velocityInView(viewIfLoaded().get()).x;
    if (tv) tv->setFrame(content_->bounds());
    // In a 320 point view a drag of more than 160 points pops, and so does a shorter one that ends
    // faster than 500. The frame was put back first, so a drag that falls short leaves the view in
    // place. The pop is not animated.
    if (dx > w / 2 || vx > 500) popViewController(false);
  } else if (state == GestureRecognizer::State::Cancelled || state == GestureRecognizer::State::Failed) {
    if (tv) tv->setFrame(content_->bounds());
  }
}

}  // namespace platform::ui
