#pragma once
// The base of the full-screen comment screens (lists, replies, the composer,
// the notifications): a themed bar of their own at the top instead of the
// system navigation bar, 44 points plus the top inset (the window's safe
// area, else the status bar, else 20), and a back button that pops when the
// screen stands on a stack above another. Subclasses may put their own back
// action in its place (backTapped).

#include <memory>

#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWThemedNavigationBar;

class KWCommentsBaseViewController : public KWViewController {
 public:
  KWCommentsBaseViewController();
  std::string className() const override { return "KWCommentsBaseViewController"; }

  // Made on first use with the theme's colours.
  const std::shared_ptr<KWThemedNavigationBar>& navBar();
  bool showNavigationBar() const override { return false; }
  // The bar's height now.
  double navBarHeight() const;
  void configureNavBarConstraints();
  void didUpdateStatusBarFrame();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillLayoutSubviews() override;

 protected:
  // The back button's action; pops by default.
  virtual void backTapped();

 private:
  std::shared_ptr<KWThemedNavigationBar> navBar_;
};

}  // namespace tolvan
