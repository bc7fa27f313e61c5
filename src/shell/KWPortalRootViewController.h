#pragma once
// The window's root in the portal: a container holding the portal's
// navigation controller (over the game's portal page) and, while a stream or
// video plays in picture-in-picture, the picture-in-picture root beside it.

#include <cstdint>
#include <functional>
#include <memory>

#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWNavigationViewController;
class KWTVPIPRootController;

class KWPortalRootViewController : public KWViewController {
 public:
  KWPortalRootViewController(uint32_t gameID, KWReactGameDetailServices services);
  ~KWPortalRootViewController() override;
  std::string className() const override { return "KWPortalRootViewController"; }

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void configureTheme() override;
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override;

  // Hosts `root` (a hosted one is detached first, without animation).
  void presentPIPRootController(std::shared_ptr<KWTVPIPRootController> root,
                                std::function<void()> completion);
  void dismissPIPRootController();

  const std::shared_ptr<KWNavigationViewController>& navController() const { return navController_; }
  const std::shared_ptr<KWReactGameDetailViewController>& reactVC() const { return reactVC_; }
  const std::shared_ptr<KWTVPIPRootController>& pipRootVC() const { return pipRootVC_; }
  // The picture-in-picture root is hosted and its player is in full view.
  bool isPIPInFullView() const;

 private:
  std::shared_ptr<KWReactGameDetailViewController> reactVC_;
  std::shared_ptr<KWNavigationViewController> navController_;
  std::shared_ptr<KWTVPIPRootController> pipRootVC_;
};

}  // namespace tolvan
