#pragma once
// The lucky draw of one game dressed in that game's portal colours: the
// script-UI lucky-draw view (KWRCTLuckyDrawView) under a bar of its own in
// the portal's bar colours, with a back button that pops the screen. The
// system navigation bar stays hidden while it shows. A colour or picture the
// portal configuration lacks is passed on as absent.

#include <memory>
#include <string>

#include "games/KWGameConfig.h"
#include "hub/KWScreenContext.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWRCTLuckyDrawView;
class KWThemedNavigationBar;

class KWThemedLuckyDrawViewController : public KWViewController {
 public:
  KWThemedLuckyDrawViewController(KWScreenContext context, KWGameConfigAndID configAndID);
  std::string className() const override { return "KWThemedLuckyDrawViewController"; }

  const KWGameConfigAndID& configAndID() const { return configAndID_; }
  // Made on first use: the view of the game, with the portal's picture and
  // text colour; the bar in the portal's colours.
  const std::shared_ptr<KWRCTLuckyDrawView>& luckyDrawView();
  const std::shared_ptr<KWThemedNavigationBar>& navBar();

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;

 private:
  void configureConstraints();

  KWScreenContext context_;
  KWGameConfigAndID configAndID_;
  std::shared_ptr<KWRCTLuckyDrawView> luckyDrawView_;
  std::shared_ptr<KWThemedNavigationBar> navBar_;
};

}  // namespace tolvan
