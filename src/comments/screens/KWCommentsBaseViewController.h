#pragma once
// The base of the full-screen comment screens: a themed bar of its own in
// place of the system one (which stays hidden), 44 points plus the top
// safe-area inset (else the status bar, else 20), with a back button when
// the screen is not the root of its navigation stack.

#include <memory>

#include "hub/KWScreenContext.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWThemedNavigationBar;

class KWCommentsBaseViewController : public KWViewController {
 public:
  explicit KWCommentsBaseViewController(KWScreenContext context = {});
  std::string className() const override { return "KWCommentsBaseViewController"; }

  const std::shared_ptr<KWThemedNavigationBar>& navBar();
  bool showNavigationBar() const override { return false; }
  // The bar's height for the window the screen is in now.
  double navBarHeight() const;
  void configureNavBarConstraints();
  void didUpdateStatusBarFrame();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 protected:
  const KWScreenContext& context() const { return context_; }
  // What the back button does; a screen may put its own in place.
  virtual void didTapNavBack();

 private:
  KWScreenContext context_;
  std::shared_ptr<KWThemedNavigationBar> navBar_;
};

}  // namespace tolvan
