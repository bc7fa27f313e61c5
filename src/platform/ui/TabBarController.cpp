/*
 * Holds several child controllers and shows the selected one's view above a tab bar. Taps reach
 * tapTab, which asks the delegate and goes on to setSelectedIndex; that calls show once the view
 * is loaded, and show swaps the views inside content_ and updates the bar. Before loading,
 * setSelectedIndex only stores the index and loadView shows it later. updateTabBarVisibility and
 * layoutContent then fit the content to the bar.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace platform::ui {

TabBarController::TabBarController() = default;
TabBarController::~TabBarController() = default;

// Made on first use, so the bar can be set up before the view is loaded.
TabBar& TabBarController::tabBar() {
  if (!bar_) bar_ = std::make_shared<TabBar>();
  return *bar_;
}

void TabBarController::loadView() {
  auto v = std::make_shared<View>(Screen::main().bounds());
  v->setBackgroundColor(Color::whiteColor());
  content_ = std::make_shared<View>(v->bounds());
  v->addSubview(content_);
  v->addSubview(tabBar().shared());
  bar_->setSelectAction([this](size_t i) { tapTab(i); });
  // show calls loadViewIfNeeded, so the view has to be set before it runs here.
  setView(v);
  std::vector<TabBarItem*> items;
  for (auto& t : tabs_) items.push_back(&t->tabBarItem());
  bar_->setItems(items);
  if (!tabs_.empty()) show(selected_);
  layoutContent();
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> vcs, bool) {
  ViewController* old = selectedViewController();
  bool live = hasAppeared();
  // The old view leaves before tabs_ is cleared, while its controller is still held there.
  if (old && isViewLoaded()) {
    if (live) old->beginAppearanceTransition(false, false);
    if (auto ov = old->viewIfLoaded()) ov->removeFromSuperview();
    if (live) old->endAppearanceTransition();
  }
  for (auto& t : tabs_) {
    t->willMoveToParentViewController(nullptr);
    t->removeFromParentViewController();
  }
  tabs_.clear();
  for (auto& t : vcs) {
    if (!t) continue;
    addChildViewController(t);
    tabs_.push_back(t);
    t->didMoveToParentViewController(this);
  }
  selected_ = 0;
  if (isViewLoaded()) {
    std::vector<TabBarItem*> items;
    for (auto& t : tabs_) items.push_back(&t->tabBarItem());
    bar_->setItems(items);
    // selected_ is already 0, but show goes on, since the new first view is not yet inside
    // content_.
    if (!tabs_.empty()) show(0);
  }
}

ViewController* TabBarController::selectedViewController() const {
  return selected_ < tabs_.size() ? tabs_[selected_].get() : nullptr;
}

void TabBarController::setSelectedIndex(size_t index) {
  if (index >= tabs_.size() || index == selected_) return;
  if (!isViewLoaded()) {
    selected_ = index;
    return;
  }
  show(index);
}

void TabBarController::setSelectedViewController(const ViewController* vc) {
  for (size_t i = 0; i < tabs_.size(); ++i) {
    if (tabs_[i].get() == vc) setSelectedIndex(i);
  }
}

void TabBarController::tapTab(size_t index) {
  if (index >= tabs_.size()) return;
  // Delegate calls may drop this controller or the tab, so both are held until the end.
  auto keep = shared_from_this();
  auto target = tabs_[index];
  auto d = delegate_.lock();
  if (d && !d->shouldSelectViewController(*this, *target)) return;
  if (index == selected_) {
    if (auto* nav = dynamic_cast<NavigationController*>(target.get())) nav->popToRootViewController(true);
  } else {
    setSelectedIndex(index);
  }
  if (d) d->didSelectViewController(*this, *target);
}

void TabBarController::show(size_t index) {
  loadViewIfNeeded();
  ViewController* old = selected_ < tabs_.size() ? tabs_[selected_].get() : nullptr;
  auto next = tabs_[index];
  bool live = hasAppeared();
  // Being selected is not enough to stop early: after loadView or setViewControllers the selected
  // view still has to be put in.
  bool oldShown = old && old->viewIfLoaded() && old->viewIfLoaded()->superview() == content_.get();
  if (old == next.get() && oldShown) return;
  auto& nv = next->view();
  nv->setFrame(content_->bounds());
  nv->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  // Both begin calls come before the views change and both end calls after, once selected_ is set.
  if (live && oldShown) old->beginAppearanceTransition(false, false);
  if (live) next->beginAppearanceTransition(true, false);
  if (oldShown) old->viewIfLoaded()->removeFromSuperview();
  content_->addSubview(nv);
  selected_ = index;
  if (live && oldShown) old->endAppearanceTransition();
  if (live) next->endAppearanceTransition();
  bar_->setSelectedIndex(index);
  updateTabBarVisibility();
}

void TabBarController::updateTabBarVisibility() {
  if (!bar_) return;
  bool hide = false;
  if (auto* nav = dynamic_cast<NavigationController*>(selectedViewController())) {
    const auto& stack = nav->viewControllers();
    // Starts at 1: the root's own flag is not read, and any controller above it that asks hides
    // the bar.
    for (size_t i = 1; i < stack.size(); ++i) hide = hide || stack[i]->hidesBottomBarWhenPushed();
  }
  bar_->setHidden(hide);
  layoutContent();
}

void TabBarController::layoutContent() {
  if (!isViewLoaded() || !bar_) return;
  auto v = viewIfLoaded();
  Rect b = v->bounds();
  double bottom = v->window() ? v->safeAreaInsets().bottom : Screen::main().safeAreaInsets().bottom;
  // With a bottom inset of 34 the bar is 83 high; in a view 800 high it starts at 717.
  double h = TabBar::kHeight + bottom;
  bar_->setFrame({0, b.height() - h, b.width(), h});
  content_->setFrame(bar_->isHidden() ? b : Rect{0, 0, b.width(), b.height() - h});
  v->bringSubviewToFront(bar_.get());
}

void TabBarController::viewDidLayoutSubviews() {
  layoutContent();
}

uint32_t TabBarController::supportedInterfaceOrientations() const {
  if (auto* s = selectedViewController()) return s->supportedInterfaceOrientations();
  return ViewController::supportedInterfaceOrientations();
}

}  // namespace platform::ui
