#pragma once
// The navigation controller of every stack of screens: themed bar, the tab
// bar hidden above the root, the status-bar style from the top screen or
// the bar's colour, and a swipe-back from anywhere on the screen that slides
// the top screen away over a snapshot of the screen below, taken when the
// top screen was pushed.

#include <map>
#include <memory>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextAttributes.h"
#include "ui/screens/KWRedDotable.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWAppTheme;
class KWNavigationAnimationView;

// A screen that may keep its own hidesBottomBarWhenPushed.
class KWViewControllerBottomBarHiding {
 public:
  virtual ~KWViewControllerBottomBarHiding() = default;
  virtual bool allowOverridingHidesBottomBarWhenPushed() const = 0;
};

// A screen told that the swipe-back pops it.
class KWNavigationChildViewController {
 public:
  virtual ~KWNavigationChildViewController() = default;
  virtual void navigationControllerDidPanToPopVC(platform::ui::NavigationController& nav) = 0;
};

class KWNavigationViewController : public platform::ui::NavigationController,
                                   public KWThemeable,
                                   public KWRedDotable,
                                   public platform::ui::GestureRecognizerDelegate {
 public:
  // Registered with the theme manager; `root` may be null.
  static std::shared_ptr<KWNavigationViewController> create(
      std::shared_ptr<platform::ui::ViewController> root);
  // Only create() and make() make one (they register the theme); the key
  // keeps the constructor, which make_shared needs public, out of other
  // hands. A subclass inherits the constructor and is made with make<T>().
  class ConstructionKey {
    ConstructionKey() = default;
    friend class KWNavigationViewController;
  };
  explicit KWNavigationViewController(ConstructionKey);
  template <class T>
  static std::shared_ptr<T> make(std::shared_ptr<platform::ui::ViewController> root) {
    auto nav = std::make_shared<T>(ConstructionKey());
    setUp(nav, std::move(root));
    return nav;
  }
  ~KWNavigationViewController() override;
  std::string className() const override { return "KWNavigationViewController"; }

  void viewDidLoad() override;
  void configureTheme() override;
  static platform::ui::TextAttributes navigationBarTitleTextAttributes(const KWAppTheme& theme);

 private:
  static void setUp(const std::shared_ptr<KWNavigationViewController>& nav,
                    std::shared_ptr<platform::ui::ViewController> root);

 public:
  void setNavigationBarHidden(bool hidden, bool animated) override;
  void pushViewController(const std::shared_ptr<platform::ui::ViewController>& vc, bool animated) override;
  std::shared_ptr<platform::ui::ViewController> popViewController(bool animated) override;
  std::vector<std::shared_ptr<platform::ui::ViewController>> popToRootViewController(bool animated) override;
  std::vector<std::shared_ptr<platform::ui::ViewController>> popToViewController(
      const platform::ui::ViewController* vc, bool animated) override;
  void setViewControllers(std::vector<std::shared_ptr<platform::ui::ViewController>> vcs,
                          bool animated) override;

  bool shouldSetUpBarHidingForVC(platform::ui::ViewController& vc) const;
  void addSnapShotIfNeed(platform::ui::ViewController& pushed, platform::ui::ViewController& covered);
  static std::shared_ptr<platform::ui::View> snapshotView(platform::ui::View& view);
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override;
  platform::ui::ViewController* childViewControllerForStatusBarStyle() const override { return nullptr; }

  // The red-dot ids of every screen of the stack that has some, in stack order.
  std::vector<std::string> redDotIDsToObserve() const override;

  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
  void didPanView(platform::ui::GestureRecognizer& recognizer);

  const std::map<const platform::ui::ViewController*, std::shared_ptr<platform::ui::View>>& snapshotViews()
      const {
    return snapshotViews_;
  }
  platform::ui::PanGestureRecognizer& swipeBack() const { return *swipeBack_; }
  KWNavigationAnimationView& animationView() const { return *animationView_; }

 protected:
  // Every stack of the app shows the themed bar with its bottom divider.
  std::shared_ptr<platform::ui::NavigationBar> makeNavigationBar() override;

 private:
  std::map<const platform::ui::ViewController*, std::shared_ptr<platform::ui::View>> snapshotViews_;
  std::shared_ptr<platform::ui::PanGestureRecognizer> swipeBack_;
  std::shared_ptr<KWNavigationAnimationView> animationView_;
};

}  // namespace tolvan
