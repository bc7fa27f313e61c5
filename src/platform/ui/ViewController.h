#pragma once
// The controller of one screen's view, as on the phone: the view is made on
// first use (loadView, viewDidLoad), the appear/disappear and layout calls
// arrive in the platform's order, child controllers are contained with the
// will/did move calls, and controllers present and dismiss others modally
// with completions, through an animator of their own where they give one.
//
// Controllers are shared objects: create them with std::make_shared.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace platform::ui {

class View;
class Window;
class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class TransitioningDelegate;
class PresentationTransition;

enum class StatusBarStyle { Default = 0, LightContent = 1, DarkContent = 3 };
enum class StatusBarAnimation { None = 0, Fade = 1, Slide = 2 };

enum class InterfaceOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4
};
enum InterfaceOrientationMask : uint32_t {
  InterfaceOrientationMaskPortrait = 1 << 1,
  InterfaceOrientationMaskLandscapeLeft = 1 << 4,
  InterfaceOrientationMaskLandscapeRight = 1 << 3,
  InterfaceOrientationMaskPortraitUpsideDown = 1 << 2,
  InterfaceOrientationMaskLandscape = (1 << 4) | (1 << 3),
  InterfaceOrientationMaskAll = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4),
  InterfaceOrientationMaskAllButUpsideDown = (1 << 1) | (1 << 3) | (1 << 4),
};

enum class ModalPresentationStyle {
  FullScreen,          // the presenter's view leaves the window and disappears
  OverFullScreen,      // the presenter stays visible below and keeps appearing
  OverCurrentContext,  // as OverFullScreen
  Custom,              // an animator places the views; the presenter stays
};

class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
 public:
  using Completion = std::function<void()>;

  ViewController();
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  virtual std::string className() const { return "ViewController"; }
  std::shared_ptr<ViewController> shared() { return shared_from_this(); }

  // --- The view -------------------------------------------------------------
  // Loads the view on first use.
  const std::shared_ptr<View>& view();
  std::shared_ptr<View> viewIfLoaded() const { return view_; }
  bool isViewLoaded() const { return view_ != nullptr; }
  void loadViewIfNeeded();
  // Setting a view before first use skips loadView (viewDidLoad still runs).
  void setView(std::shared_ptr<View> view);

  // Overridable steps. loadView makes a plain view as large as the screen.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
  virtual void didMoveToParentViewController(ViewController* /*parent*/) {}
  // The screen size changes (rotation, window resize).
  virtual void viewWillTransitionToSize(Size /*size*/) {}
  virtual void didReceiveMemoryWarning() {}

  // --- Identity ---------------------------------------------------------------
  const std::string& title() const { return title_; }
  virtual void setTitle(std::string title);
  NavigationItem& navigationItem();
  TabBarItem& tabBarItem();

  // --- Containment ------------------------------------------------------------
  ViewController* parentViewController() const { return parent_; }
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
  // Calls willMoveToParentViewController(this) on the child; the caller adds
  // the child's view and calls child->didMoveToParentViewController(this).
  void addChildViewController(const std::shared_ptr<ViewController>& child);
  // The caller has called willMoveToParentViewController(nullptr) first;
  // this calls didMoveToParentViewController(nullptr).
  void removeFromParentViewController();
  bool isMovingToParentViewController() const { return movingToParent_; }
  bool isMovingFromParentViewController() const { return movingFromParent_; }
  // The closest ancestor (or this) of the kind, or null.
  NavigationController* navigationController() const;
  TabBarController* tabBarController() const;
  // Containers pass appearance to the children they show; false means the
  // controller calls beginAppearanceTransition on its children itself.
  virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }

  // --- Modal presentation -----------------------------------------------------
  // Presents from the root of this controller's context (its outermost
  // parent). Nothing happens (completion included) while that root already
  // presents a controller or is in a transition, as on the phone.
  void presentViewController(const std::shared_ptr<ViewController>& vc, bool animated,
                             Completion completion = {});
  // Dismisses what this controller presents, with everything above it;
  // called on a presented controller without presentations of its own, it
  // asks its presenter to dismiss it. The completion runs after the
  // transition (at once when there is nothing to dismiss). Asked while the
  // presentation still runs, the dismissal follows once it has ended (the
  // phone drops it, leaving the screen up for good); asked during another
  // dismissal, nothing happens.
  void dismissViewController(bool animated, Completion completion = {});
  // Through the outermost parent, as on the phone.
  std::shared_ptr<ViewController> presentedViewController() const;
  ViewController* presentingViewController() const;
  bool isBeingPresented() const { return beingPresented_; }
  bool isBeingDismissed() const { return beingDismissed_; }
  ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
  void setModalPresentationStyle(ModalPresentationStyle s) { presentationStyle_ = s; }
  // Held weakly; asked for animators when this controller is presented or dismissed.
  void setTransitioningDelegate(std::weak_ptr<TransitioningDelegate> d) {
    transitioningDelegate_ = std::move(d);
  }
  std::shared_ptr<TransitioningDelegate> transitioningDelegate() const {
    return transitioningDelegate_.lock();
  }
  bool definesPresentationContext() const { return definesPresentationContext_; }
  void setDefinesPresentationContext(bool v) { definesPresentationContext_ = v; }

  // --- Status bar and orientation -------------------------------------------
  virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
  virtual bool prefersStatusBarHidden() const { return false; }
  virtual StatusBarAnimation preferredStatusBarUpdateAnimation() const { return StatusBarAnimation::Fade; }
  // Containers name the child whose answers count (the top screen).
  virtual ViewController* childViewControllerForStatusBarStyle() const { return nullptr; }
  virtual ViewController* childViewControllerForStatusBarHidden() const { return nullptr; }
  // Asks the application to read the status-bar answers again.
  void setNeedsStatusBarAppearanceUpdate();
  virtual uint32_t supportedInterfaceOrientations() const { return InterfaceOrientationMaskPortrait; }
  virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
    return InterfaceOrientation::Portrait;
  }
  virtual bool shouldAutorotate() const { return true; }

  // --- Layout options ---------------------------------------------------------
  bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
  void setHidesBottomBarWhenPushed(bool v) { hidesBottomBarWhenPushed_ = v; }
  uint32_t edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
  void setEdgesForExtendedLayout(uint32_t e) { edgesForExtendedLayout_ = e; }
  bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollInsets_; }
  void setAutomaticallyAdjustsScrollViewInsets(bool v) { adjustsScrollInsets_ = v; }
  bool extendedLayoutIncludesOpaqueBars() const { return includesOpaqueBars_; }
  void setExtendedLayoutIncludesOpaqueBars(bool v) { includesOpaqueBars_ = v; }
  Size preferredContentSize() const { return preferredContentSize_; }
  void setPreferredContentSize(Size s) { preferredContentSize_ = s; }

  // --- Appearance -----------------------------------------------------------
  // True from viewDidAppear to the next viewWillDisappear.
  bool hasAppeared() const { return appearance_ == Appearance::Appeared; }
  // Runs `hook` after every viewDidAppear until removed; signals that wait
  // for the screen to be on screen subscribe here.
  using HookId = uint64_t;
  HookId addDidAppearHook(std::function<void(ViewController&)> hook);
  void removeDidAppearHook(HookId id);
  // Appearance calls driven by containers and transitions: begin sends
  // viewWill(Dis)Appear, end sends viewDid(Dis)Appear. Repeated or
  // out-of-turn calls are ignored, so each step arrives once.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();

  // The controller's view's layout pass calls these (internal).
  void notifyLayout(bool will);

  // Objects another layer keeps with the screen for as long as it lives,
  // by a key of its own (the phone's associated objects).
  std::shared_ptr<void> associatedObject(const void* key) const;
  void setAssociatedObject(const void* key, std::shared_ptr<void> object);

  Responder* nextResponder() const override;

 protected:
  // The children whose views are shown (containers narrow it to the visible child).
  virtual std::vector<ViewController*> childrenForAppearance() const;
  // Installs this controller's view as the window's content (internal for Window).
  friend class Window;
  friend class PresentationTransition;

 private:
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
  ViewController* contextRoot();
  const ViewController* contextRoot() const;
  void dismissPresented(bool animated, Completion completion);

  std::shared_ptr<View> view_;
  bool loading_ = false;
  bool loaded_ = false;
  std::string title_;
  std::unique_ptr<NavigationItem> navigationItem_;
  std::unique_ptr<TabBarItem> tabBarItem_;

  ViewController* parent_ = nullptr;
  std::vector<std::shared_ptr<ViewController>> children_;
  bool movingToParent_ = false;
  bool movingFromParent_ = false;

  std::shared_ptr<ViewController> presented_;
  ViewController* presenting_ = nullptr;
  bool beingPresented_ = false;
  bool beingDismissed_ = false;
  bool inTransition_ = false;
  Completion dismissalAfterPresentation_;
  ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
  std::weak_ptr<TransitioningDelegate> transitioningDelegate_;
  bool definesPresentationContext_ = false;

  bool hidesBottomBarWhenPushed_ = false;
  uint32_t edgesForExtendedLayout_ = RectEdgeAll;
  bool adjustsScrollInsets_ = true;
  bool includesOpaqueBars_ = false;
  Size preferredContentSize_;

  Appearance appearance_ = Appearance::Disappeared;
  bool appearanceAnimated_ = false;
  struct Hook {
    HookId id;
    std::function<void(ViewController&)> fn;
  };
  std::vector<Hook> didAppearHooks_;
  HookId nextHookId_ = 1;
  std::vector<std::pair<const void*, std::shared_ptr<void>>> associated_;
};

}  // namespace platform::ui
