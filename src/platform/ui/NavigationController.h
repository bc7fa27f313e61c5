#pragma once
// A stack of screens with a navigation bar: push, pop, pop to a screen or to
// the root, and set the whole stack, animated or not; the bar shows the top
// screen's navigation item; a swipe from the left edge pops the top screen.
// The top screen decides the status bar and the orientations.

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform::ui {

class AnimatedTransitioning;
class NavigationBar;
class NavigationController;
class ScreenEdgePanGestureRecognizer;

enum class NavigationOperation { None, Push, Pop };

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  virtual void willShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
  virtual void didShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
  virtual std::shared_ptr<AnimatedTransitioning> animationControllerForOperation(NavigationController&,
                                                                                 NavigationOperation,
                                                                                 ViewController& /*from*/,
                                                                                 ViewController& /*to*/) {
    return nullptr;
  }
};

class NavigationController : public ViewController {
 public:
  NavigationController();
  explicit NavigationController(std::shared_ptr<ViewController> root);
  ~NavigationController() override;
  std::string className() const override { return "NavigationController"; }

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  ViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
  // What is on screen: a controller presented over the stack, else the top.
  ViewController* visibleViewController() const;

  virtual void pushViewController(const std::shared_ptr<ViewController>& vc, bool animated);
  // Null when only the root is left.
  virtual std::shared_ptr<ViewController> popViewController(bool animated);
  virtual std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
  // Empty when `vc` is not on the stack.
  virtual std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* vc,
                                                                           bool animated);
  virtual void setViewControllers(std::vector<std::shared_ptr<ViewController>> vcs, bool animated);

  NavigationBar& navigationBar();
  bool isNavigationBarHidden() const { return barHidden_; }
  virtual void setNavigationBarHidden(bool hidden, bool animated);

  // The swipe from the left edge that pops the top screen; enabled while
  // more than one screen is on the stack, unless the owner turned it off
  // for good (a controller with a swipe-back of its own).
  ScreenEdgePanGestureRecognizer& interactivePopGestureRecognizer();
  void setInteractivePopAllowed(bool allowed);

  void setDelegate(std::weak_ptr<NavigationControllerDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }

  // True while a push or pop is being animated.
  bool isTransitioning() const { return transition_ != nullptr; }

  void loadView() override;
  void viewDidLayoutSubviews() override;
  ViewController* childViewControllerForStatusBarStyle() const override { return topViewController(); }
  ViewController* childViewControllerForStatusBarHidden() const override { return topViewController(); }
  uint32_t supportedInterfaceOrientations() const override;

 protected:
  std::vector<ViewController*> childrenForAppearance() const override;
  // The bar class of this stack: called once, when the bar is first needed
  // (never from the constructor), so a subclass may give its own bar.
  virtual std::shared_ptr<NavigationBar> makeNavigationBar();

 private:
  struct Transition;
  void changeStack(std::vector<std::shared_ptr<ViewController>> next, bool animated, NavigationOperation op);
  void finishTransition();
  void updateBar();
  void layoutContent();
  Rect contentFrame() const;
  void handleEdgePan();

  std::vector<std::shared_ptr<ViewController>> stack_;
  // The controller whose view is in the content view.
  std::shared_ptr<ViewController> shown_;
  std::shared_ptr<NavigationBar> bar_;
  std::shared_ptr<View> content_;
  std::shared_ptr<ScreenEdgePanGestureRecognizer> edgePan_;
  bool interactivePopAllowed_ = true;
  bool barHidden_ = false;
  std::weak_ptr<NavigationControllerDelegate> delegate_;
  std::unique_ptr<Transition> transition_;
};

}  // namespace platform::ui
