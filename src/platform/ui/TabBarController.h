#pragma once
// Screens side by side behind a tab bar: one is shown at a time; tapping a
// tab selects its screen, tapping the selected tab again re-selects it (a
// navigation controller then pops to its root). The bar hides while the
// selected navigation stack's top screen asks for it.

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform::ui {

class TabBar;
class TabBarController;

class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  virtual bool shouldSelectViewController(TabBarController&, ViewController&) { return true; }
  // Also called when the selected tab is tapped again.
  virtual void didSelectViewController(TabBarController&, ViewController&) {}
};

class TabBarController : public ViewController {
 public:
  TabBarController();
  ~TabBarController() override;
  std::string className() const override { return "TabBarController"; }

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> vcs, bool animated = false);
  ViewController* selectedViewController() const;
  size_t selectedIndex() const { return selected_; }
  // Selects without asking the delegate, as code does.
  void setSelectedIndex(size_t index);
  void setSelectedViewController(const ViewController* vc);
  // What a tap on a tab does: asks the delegate, selects or re-selects.
  void tapTab(size_t index);

  TabBar& tabBar();
  void setDelegate(std::weak_ptr<TabBarControllerDelegate> d) { delegate_ = std::move(d); }

  // Hides the bar when the selected stack's top screen hides bottom bars (internal).
  void updateTabBarVisibility();

  void loadView() override;
  void viewDidLayoutSubviews() override;
  ViewController* childViewControllerForStatusBarStyle() const override { return selectedViewController(); }
  ViewController* childViewControllerForStatusBarHidden() const override { return selectedViewController(); }
  uint32_t supportedInterfaceOrientations() const override;

 private:
  void show(size_t index);
  void layoutContent();

  std::vector<std::shared_ptr<ViewController>> tabs_;
  size_t selected_ = 0;
  std::shared_ptr<TabBar> bar_;
  std::shared_ptr<View> content_;
  std::weak_ptr<TabBarControllerDelegate> delegate_;
};

}  // namespace platform::ui
