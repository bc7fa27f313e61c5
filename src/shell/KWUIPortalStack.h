#pragma once
// The portal's stack: the home of one game with everything else pushed over
// it, the chat screens the portal reuses, the game navigation, and the
// picture-in-picture playback that floats over the page (a layer the live
// feature's players make, ports/KWPortalPlayers.h; the stack is its host).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ports/KWPortalPlayers.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "shell/KWUINavGame.h"
#include "shell/KWUIStack.h"

namespace tolvan {

class KWNavigationViewController;
class KWPortalRootViewController;
class KWPortalPage;
struct KWUIGameCatalog;

class KWUIPortalStack : public KWUIStack, public KWUINavGame, public KWPortalPlayerHost {
 public:
  // `safeAreaInsetsChanged`: where the portal page's new safe-area insets
  // are told (the owner's subject, which outlives the stack's page).
  KWUIPortalStack(KWClientStream& stream, uint32_t gameID, std::shared_ptr<const KWUIGameCatalog> catalog,
                  rx::Subject<rx::Unit> safeAreaInsetsChanged);
  ~KWUIPortalStack() override;
  const char* className() const override { return "KWUIPortalStack"; }

  uint32_t gameID() const { return gameID_; }
  const std::shared_ptr<KWPortalRootViewController>& portalRootController() const {
    return portalRootController_;
  }
  // The portal page (ports/KWPortalPage.h): the script host's page of the
  // game, made by the maker its module provides; an empty page without it.
  const std::shared_ptr<KWPortalPage>& portalController() const;
  const std::shared_ptr<KWNavigationViewController>& navController() const;

  // Logs the change, pops to the portal page, resets it to the game and
  // tells the bus (didChangeGame).
  void resetWithGameID(uint32_t gameID);
  // Pops to the portal page and opens a deep link there with the page's
  // opener (KWPortalPage::deeplinkOpener): no analytics and no didChangeGame.
  void resetWithDeeplink(uint32_t gameID, const std::function<void()>& open);

  // The walks start at the picture-in-picture navigation controller while
  // the player is in full view, else at the portal's.
  std::shared_ptr<platform::ui::ViewController> rootViewController() const override;
  platform::ui::ViewController* frontMostPresentedViewController() const override;
  platform::ui::NavigationController* frontMostPresentedNavigationController() const override;

  // The portal keeps the screens features ask it to (the chats and the
  // conversation, built once and reused); its home is the portal page's
  // navigation controller.
  bool keepsScreens() const override { return true; }
  std::shared_ptr<platform::ui::ViewController> keptScreen(
      const std::string& key,
      const std::function<std::shared_ptr<platform::ui::ViewController>()>& make) override;
  platform::ui::NavigationController* homeNavigationController() const override;

  // KWUINavGame.
  rx::Signal<rx::Unit> navigateToGameID(uint32_t gameID) override;
  rx::Signal<rx::Unit> navigateToGameDeeplink(const KWPortalPageLink& link) override;
  platform::ui::ViewController* reactViewControllerForModule(const std::string& moduleName) override;
  void exitReactModule() override;
  rx::Signal<rx::Unit> presentPIPStreamPlay(std::shared_ptr<const KWTVStreamPlayObject> playObject) override;

  // KWPortalPlayerHost: the layer of the playback on show.
  void playerLayerDidDismiss() override;
  void playerLayerNeedsStatusBarUpdate() override;
  platform::ui::View* fallbackViewForPlayerTouches() override;

 private:
  platform::ui::ViewController* walkBase() const;

  uint32_t gameID_;
  std::shared_ptr<const KWUIGameCatalog> catalog_;
  std::shared_ptr<KWPortalRootViewController> portalRootController_;
  std::map<std::string, std::shared_ptr<platform::ui::ViewController>> keptScreens_;
  platform::Subscription liveEntryPlay_;
};

}  // namespace tolvan
