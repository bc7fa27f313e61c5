/*
 * Runs a controller's life: it loads the view on first use, keeps the tree of child controllers,
 * passes appearance changes down that tree, and presents or dismisses other controllers over the
 * window. Presentation state sits on the context root, the closest ancestor that defines a
 * presentation context or else the topmost one. Presenting and dismissing share a pattern: links
 * and flags are set, appearance transitions begin, an animation may run, and a finish closure ends
 * the transitions and calls the completion. Parent and presenter links are raw pointers, while
 * children and presented controllers are held by shared pointers.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "platform/ui/Window.h"

namespace platform::ui {

ViewController::ViewController() = default;

// The view, children and presented controller are shared and may outlive this object, so their raw
// pointers back to it are cleared here.
ViewController::~ViewController() {
  if (view_ && view_->viewController() == this) view_->setViewController(nullptr);
  for (auto& c : children_) c->parent_ = nullptr;
  if (presented_ && presented_->presenting_ == this) presented_->presenting_ = nullptr;
}

// The first call loads the view and runs viewDidLoad; code that must not cause loading asks
// viewIfLoaded instead.
const std::shared_ptr<View>& ViewController::view() {
  TOLVAN_ASSERT_MAIN();
  loadViewIfNeeded();
  return view_;
}

void ViewController::loadViewIfNeeded() {
  TOLVAN_ASSERT_MAIN();
  // While loading_ is set, a loadView that calls view() gets the current, perhaps null, view back
  // instead of recursing. loaded_ is set before viewDidLoad, so that hook can use view() freely.
  if (loaded_ || loading_) return;
  loading_ = true;
  // A view given with setView before first use is kept.
  if (!view_) loadView();
  // Covers a loadView override that sets no view, so view_ is never null in the next line.
  if (!view_) view_ = std::make_shared<View>(Screen::main().bounds());
  view_->setViewController(this);
  loading_ = false;
  loaded_ = true;
  viewDidLoad();
}

// Does not mark the view as loaded: if set before first use, viewDidLoad still comes with the
// first view() call. The old view is released only if it still names this controller.
void ViewController::setView(std::shared_ptr<View> view) {
  if (view_ && view_->viewController() == this) view_->setViewController(nullptr);
  view_ = std::move(view);
  if (view_) view_->setViewController(this);
}

void ViewController::loadView() {
  auto v = std::make_shared<View>(Screen::main().bounds());
  v->setBackgroundColor(Color::whiteColor());
  view_ = std::move(v);
}

void ViewController::setTitle(std::string title) {
  title_ = std::move(title);
  // This creates the navigation item if there is none; a tab bar item is updated only if it
  // exists, since tabBarItem() copies the title when it makes one.
  navigationItem().setTitle(title_);
  if (tabBarItem_) tabBarItem_->setTitle(title_);
}

NavigationItem& ViewController::navigationItem() {
  if (!navigationItem_) {
    navigationItem_ = std::make_unique<NavigationItem>();
    navigationItem_->setTitle(title_);
  }
  return *navigationItem_;
}

TabBarItem& ViewController::tabBarItem() {
  if (!tabBarItem_) {
    tabBarItem_ = std::make_unique<TabBarItem>();
    tabBarItem_->setTitle(title_);
  }
  return *tabBarItem_;
}

// --- Containment -------------------------------------------------------------

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
  TOLVAN_ASSERT_MAIN();
  if (!child || child.get() == this) return;
  // Adding a child twice changes nothing, so children_ holds no duplicates. The child's view is
  // not touched here; the caller places it in the view tree.
  if (child->parent_ == this) return;
  if (child->parent_) child->removeFromParentViewController();
  child->movingToParent_ = true;
  child->willMoveToParentViewController(this);
  child->parent_ = this;
  children_.push_back(child);
}

void ViewController::removeFromParentViewController() {
  TOLVAN_ASSERT_MAIN();
  ViewController* parent = parent_;
  if (!parent) return;
  // The parent's list may hold the last reference, and the erase below would then destroy this
  // object in the middle of the method.
  auto keep = shared_from_this();
  movingFromParent_ = true;
  auto& kids = parent->children_;
  kids.erase(std::remove_if(kids.begin(), kids.end(), [this](const auto& c) { return c.get() == this; }),
             kids.end());
  parent_ = nullptr;
  didMoveToParentViewController(nullptr);
  movingFromParent_ = false;
}

NavigationController* ViewController::navigationController() const {
  // The search starts at the parent, so a navigation controller gets the one around it, never
  // itself.
  for (const ViewController* c = parent_; c; c = c->parent_) {
    if (auto* nav = dynamic_cast<const NavigationController*>(c))
      return const_cast<NavigationController*>(nav);
  }
  return nullptr;
}

TabBarController* ViewController::tabBarController() const {
  for (const ViewController* c = parent_; c; c = c->parent_) {
    if (auto* tab = dynamic_cast<const TabBarController*>(c)) return const_cast<TabBarController*>(tab);
  }
  return nullptr;
}

// Picks the children whose view is loaded and lies inside this view. A child kept off screen, such
// as one whose view was never added, gets no forwarded appearance calls and is not made to load.
std::vector<ViewController*> ViewController::childrenForAppearance() const {
  std::vector<ViewController*> out;
  if (!view_) return out;
  for (auto& c : children_) {
    auto v = c->viewIfLoaded();
    if (v && v->isDescendantOf(view_.get())) out.push_back(c.get());
  }
  return out;
}

// --- Appearance ----------------------------------------------------------------

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  // A call towards the state already reached or under way is ignored. The opposite call is taken
  // midway: appearing during Disappearing goes straight to Appearing, and viewDidDisappear is not
  // called for the abandoned change.
  TOLVAN_ASSERT_MAIN();
  if (appearing) {
    if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared) return;
    // Loading first makes viewDidLoad come before viewWillAppear.
    loadViewIfNeeded();
    appearance_ = Appearance::Appearing;
    appearanceAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared) return;
    appearance_ = Appearance::Disappearing;
    appearanceAnimated_ = animated;
    viewWillDisappear(animated);
  }
  if (shouldAutomaticallyForwardAppearanceMethods()) {
    for (auto* c : childrenForAppearance()) c->beginAppearanceTransition(appearing, animated);
  }
}

void ViewController::endAppearanceTransition() {
  // Hooks and callbacks below may drop the last outside reference to this controller.
  auto keep = shared_from_this();
  bool animated = appearanceAnimated_;
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(animated);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(animated);
  } else {
    // With no transition open, neither the children nor the hooks hear of this call.
    return;
  }
  if (shouldAutomaticallyForwardAppearanceMethods()) {
    for (auto* c : childrenForAppearance()) c->endAppearanceTransition();
  }
  // Read again because viewDidAppear or a child may have begun another transition; the hooks run
  // only if this controller still counts as appeared.
  if (appearance_ == Appearance::Appeared) {
    // Copy: a hook may add or remove hooks.
    auto hooks = didAppearHooks_;
    for (auto& h : hooks) {
      // A hook removed by an earlier hook in this pass is skipped; one added during the pass waits
      // for the next appearance.
      bool live = std::any_of(didAppearHooks_.begin(), didAppearHooks_.end(),
                              [&](const Hook& x) { return x.id == h.id; });
      if (live) h.fn(*this);
    }
  }
}

ViewController::HookId ViewController::addDidAppearHook(std::function<void(ViewController&)> hook) {
  HookId id = nextHookId_++;
  didAppearHooks_.push_back({id, std::move(hook)});
  return id;
}

void ViewController::removeDidAppearHook(HookId id) {
  std::erase_if(didAppearHooks_, [id](const Hook& h) { return h.id == id; });
}

void ViewController::notifyLayout(bool will) {
  if (will)
    viewWillLayoutSubviews();
  else
    viewDidLayoutSubviews();
}

Responder* ViewController::nextResponder() const {
  // Events go from the controller's view to that view's superview, then to the parent, and for a
  // view outside any superview at the top of the tree, to the presenter.
  if (view_ && view_->superview()) return view_->superview();
  if (parent_) return parent_;
  return presenting_;
}

void ViewController::setNeedsStatusBarAppearanceUpdate() {
  Application::shared().statusBarAppearanceNeedsUpdate();
}

// --- Presentation ------------------------------------------------------------

namespace {
// Runs the controller's own animator, else the platform's slide when
// animated, else finishes at once (also without a window to animate in).
void transition(std::shared_ptr<AnimatedTransitioning> custom, SlideTransition::Direction direction,
                const std::shared_ptr<View>& container, std::shared_ptr<ViewController> from,
                std::shared_ptr<ViewController> to, bool animated, std::function<void(bool)> finish) {
  // On the two short paths finish runs before this function returns, so callers must have set all
  // their state before calling.
  if (!container) return finish(true);
  auto animator = std::move(custom);
  if (!animator && animated) animator = std::make_shared<SlideTransition>(direction);
  if (!animator) return finish(true);
  runTransition(animator, std::make_shared<TransitionContext>(container, std::move(from), std::move(to),
                                                              animated, std::move(finish)));
}
}  // namespace

// In a tab controller holding a navigation controller holding a page, the page's root is the tab
// controller; if the navigation controller defines a context, it is the navigation controller
// instead.
ViewController* ViewController::contextRoot() {
  ViewController* c = this;
  while (c->parent_ && !c->definesPresentationContext_) c = c->parent_;
  return c;
}

const ViewController* ViewController::contextRoot() const {
  return const_cast<ViewController*>(this)->contextRoot();
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  return contextRoot()->presented_;
}

ViewController* ViewController::presentingViewController() const {
  const ViewController* c = this;
  // A child inside a presented controller has no presenter of its own, so the closest ancestor
  // that has one answers for it.
  while (c) {
    if (c->presenting_) return c->presenting_;
    c = c->parent_;
  }
  return nullptr;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& vc, bool animated,
                                           Completion completion) {
  TOLVAN_ASSERT_MAIN();
  ViewController* root = contextRoot();
  // A refused request changes nothing and does not run its completion. A controller can be
  // presented only if it has no presenter and no parent, and a root presents one controller at a
  // time.
  if (!vc || vc.get() == root || root->presented_ || root->inTransition_ || vc->presenting_ || vc->parent_)
    return;
  auto rootKeep = root->shared_from_this();
  auto& rootView = root->view();
  std::shared_ptr<View> container = rootView->window() ? rootView->window()->shared() : nullptr;
  // Only a full-screen presentation takes the presenter off screen; with other styles its view
  // stays in the window and it gets no appearance calls.
  bool covers = vc->presentationStyle_ == ModalPresentationStyle::FullScreen;

  // The links and flags are set before vc->view() below, so a viewDidLoad that asks for its
  // presenter finds it, and one that tries to present from the same root is refused.
  root->presented_ = vc;
  vc->presenting_ = root;
  vc->beingPresented_ = true;
  root->inTransition_ = vc->inTransition_ = true;

  auto& view = vc->view();
  // Kept as a value and captured by finish, so that begin and end calls come in pairs even if the
  // appearance state changes during the animation.
  bool live = container && root->appearance_ != Appearance::Disappeared;
  if (container) {
    view->setFrame(container->bounds());
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    container->addSubview(view);
  }
  if (live && covers) root->beginAppearanceTransition(false, animated);
  if (live) vc->beginAppearanceTransition(true, animated);

  auto finish = [rootKeep, vc, container, covers, live, completion = std::move(completion)](bool) {
    if (live && covers) {
      auto& rv = rootKeep->view_;
      // Only a view placed directly in the window is taken out; the view of a context root nested
      // deeper stays in its own parent view.
      if (rv && rv->superview() == container.get()) rv->removeFromSuperview();
    }
    // The flags are cleared before any callback, so viewDidAppear or the completion can start the
    // next presentation or dismissal.
    rootKeep->inTransition_ = vc->inTransition_ = false;
    vc->beingPresented_ = false;
    if (live && covers) rootKeep->endAppearanceTransition();
    if (live) vc->endAppearanceTransition();
    Application::shared().statusBarAppearanceNeedsUpdate();
    if (completion) completion();
    // Runs a dismissal requested while this presentation was under way. The slot is emptied first,
    // so the dismissal runs once.
    if (auto dismissal = std::exchange(rootKeep->dismissalAfterPresentation_, nullptr)) dismissal();
  };
  std::shared_ptr<AnimatedTransitioning> custom;
  if (auto d = vc->transitioningDelegate(); d && container)
    custom = d->animationControllerForPresentedController(*vc, *root, *this);
  transition(std::move(custom), SlideTransition::Direction::Up, container, rootKeep, vc, animated,
             std::move(finish));
}

// What this context presents goes first, and only then the controller itself. If A presents B and
// B presents C, dismissing on B removes C; dismissing on C, which presents nothing, asks its
// presenter B and also removes C. With nothing to dismiss the completion runs at once.
void ViewController::dismissViewController(bool animated, Completion completion) {
  TOLVAN_ASSERT_MAIN();
  ViewController* root = contextRoot();
  if (root->presented_) {
    root->dismissPresented(animated, std::move(completion));
  } else if (ViewController* p = presentingViewController()) {
    p->dismissPresented(animated, std::move(completion));
  } else if (completion) {
    completion();
  }
}

void ViewController::dismissPresented(bool animated, Completion completion) {
  auto keep = shared_from_this();
  auto dismissed = presented_;
  if (!dismissed) return;
  if (inTransition_) {
    if (dismissed->beingPresented_) {
      // The closure is stored in this same controller, so a strong pointer in it would form a
      // cycle and keep the controller alive.
      std::weak_ptr<ViewController> weak = keep;
      dismissalAfterPresentation_ = [weak, animated, completion = std::move(completion)]() mutable {
        if (auto self = weak.lock()) self->dismissPresented(animated, std::move(completion));
      };
    }
    return;
  }
  // Everything presented above the dismissed controller leaves with it.
  std::vector<std::shared_ptr<ViewController>> chain{dismissed};
  while (auto next = chain.back()->contextRoot()->presented_) chain.push_back(next);
  // If A presents B and B presents C, dismissing from A gives the chain B, C: the lowest first,
  // the topmost last.
  for (auto& c : chain) c->beingDismissed_ = true;
  inTransition_ = true;

  // Covered controllers' views have left the window: find it from the top.
  std::shared_ptr<View> container;
  Window* window = nullptr;
  // The last match wins, so the window comes from the topmost controller that is still in one.
  for (auto& c : chain) {
    if (c->view_ && c->view_->window()) {
      window = c->view_->window();
      container = window->shared();
    }
  }
  // This controller shows again only while its window still holds it: one
  // whose window took another root meanwhile (the root changed while the
  // presentation ran) stays off screen, and the new root stays in front.
  const ViewController* holder = this;
  // Climbs parents, then the presenter, until neither is left. For a controller presented by a
  // page's tab controller, this ends at the tab controller, which is compared with the window's
  // root below.
  for (;;) {
    while (holder->parent_) holder = holder->parent_;
    if (!holder->presenting_) break;
    holder = holder->presenting_;
  }
  bool covers = dismissed->presentationStyle_ == ModalPresentationStyle::FullScreen &&
                (!window || window->rootViewController().get() == holder);
  bool live = container != nullptr;

  // Topmost first. Controllers already off screen because another covered them are skipped, and
  // their endAppearanceTransition in finish then returns without calling anything.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->appearance_ != Appearance::Disappeared) (*it)->beginAppearanceTransition(false, animated);
  }
  if (live && covers) {
    auto& own = view();
    // A view that still has a superview was never taken out and stays where it is. A detached one
    // goes back below the leaving view, so that the animation uncovers it.
    if (!own->superview()) {
      own->setFrame(container->bounds());
      if (dismissed->view_ && dismissed->view_->superview() == container.get())
        container->insertSubviewBelow(own, dismissed->view_.get());
      else
        container->addSubview(own);
    }
    beginAppearanceTransition(true, animated);
  }
  // Views above the dismissed one go at once; the dismissed one animates away.
  for (size_t i = 1; i < chain.size(); ++i) {
    if (chain[i]->view_) chain[i]->view_->removeFromSuperview();
  }
  // A full-screen controller above may have taken the dismissed view out of the window; it is put
  // back so that there is something to animate away.
  if (live && dismissed->view_ && !dismissed->view_->superview()) {
    dismissed->view_->setFrame(container->bounds());
    container->addSubview(dismissed->view_);
  }

  // Capturing the chain keeps the dismissed controllers alive until their last callbacks have run,
  // although their presenters let go of them here.
  auto finish = [keep, chain, covers, live, completion = std::move(completion)](bool) {
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      auto& c = *it;
      if (c->view_) c->view_->removeFromSuperview();
      c->endAppearanceTransition();
      ViewController* presenter = c->presenting_;
      if (presenter) presenter->presented_.reset();
      c->presenting_ = nullptr;
      c->beingDismissed_ = false;
    }
    // Cleared before the callbacks and the completion, so that they can present again from this
    // controller.
    keep->inTransition_ = false;
    if (live && covers) keep->endAppearanceTransition();
    Application::shared().statusBarAppearanceNeedsUpdate();
    if (completion) completion();
  };
  std::shared_ptr<AnimatedTransitioning> custom;
  if (auto d = dismissed->transitioningDelegate(); d && container)
    custom = d->animationControllerForDismissedController(*dismissed);
  transition(std::move(custom), SlideTransition::Direction::Down, container, dismissed, keep, animated,
             std::move(finish));
}

std::shared_ptr<void> ViewController::associatedObject(const void* key) const {
  // Keys are compared by address, not by what they point to, so setter and getter must pass the
  // same pointer.
  for (const auto& [k, object] : associated_)
    if (k == key) return object;
  return nullptr;
}

void ViewController::setAssociatedObject(const void* key, std::shared_ptr<void> object) {
  // A key has one entry at most: setting it again replaces the object and releases the old one. A
  // null object leaves the entry in place, which reads the same as a missing key.
  for (auto& [k, held] : associated_)
    if (k == key) {
      held = std::move(object);
      return;
    }
  associated_.emplace_back(key, std::move(object));
}

}  // namespace platform::ui
