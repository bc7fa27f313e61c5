#pragma once
// The page of a game assistant: full screen under a black strip over the
// status bar while the page shows, the page screen's own bar (to leave) and
// the default status bar while the error view shows. Portrait only; the page
// does not bounce, and its address never becomes the title.

#include <memory>

#include "web/screens/KWWebViewController.h"

namespace tolvan {

class KWGameAssistViewController : public KWWebViewController {
 public:
  static constexpr const char* kStatusBarOverlayID = "KWGameAssistViewController.statusBar";

  explicit KWGameAssistViewController(KWScreenContext context);
  std::string className() const override { return "KWGameAssistViewController"; }

  // The base screen's bar is shown exactly in the error state.
  bool showsBar() const { return state() == 1; }
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override;
  uint32_t supportedInterfaceOrientations() const override;
  const std::shared_ptr<platform::ui::View>& statusBarOverlay() const { return statusBarOverlay_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

 protected:
  void setState(unsigned state) override;

 private:
  std::shared_ptr<platform::ui::View> statusBarOverlay_;
};

}  // namespace tolvan
