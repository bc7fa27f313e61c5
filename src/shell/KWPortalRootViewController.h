#pragma once
// The window's root in the portal: a container holding the portal's
// navigation controller (over the game's portal page) and, while a stream or
// video plays in picture-in-picture, the player's layer beside it
// (ports/KWPortalPlayers.h, made by the live feature).

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWNavigationViewController;
class KWPortalPage;
class KWPortalPlayerLayer;

class KWPortalRootViewController : public KWViewController {
 public:
  // `page`: the portal page at the root of the navigation controller.
  explicit KWPortalRootViewController(std::shared_ptr<KWPortalPage> page);
  ~KWPortalRootViewController() override;
  std::string className() const override { return "KWPortalRootViewController"; }

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void configureTheme() override;
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override;

  // Hosts `layer` (a hosted one is detached first, without animation).
  void presentPlayerLayer(std::shared_ptr<KWPortalPlayerLayer> layer, std::function<void()> completion);
  void dismissPlayerLayer();

  const std::shared_ptr<KWNavigationViewController>& navController() const { return navController_; }
  const std::shared_ptr<KWPortalPage>& page() const { return page_; }
  const std::shared_ptr<KWPortalPlayerLayer>& playerLayer() const { return playerLayer_; }
  // A player's layer is hosted and its player is in full view.
  bool isPIPInFullView() const;

 private:
  std::shared_ptr<KWPortalPage> page_;
  std::shared_ptr<KWNavigationViewController> navController_;
  std::shared_ptr<KWPortalPlayerLayer> playerLayer_;
};

}  // namespace tolvan
