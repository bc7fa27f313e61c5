#pragma once
// The portal's stack: the home of one game with everything else pushed over
// it, the chat screens the portal reuses, the game navigation, and the
// picture-in-picture playback that floats over the page (the stack is the
// delegate of the player's view and of its providers).

#include <cstdint>
#include <memory>

#include "live/pip/KWTVPipViewProvider.h"
#include "shell/KWUINavGame.h"
#include "shell/KWUIStack.h"

namespace tolvan {

class KWChatContactsViewController;
class KWNavigationViewController;
class KWNonSystemMessageViewController;
class KWPortalRootViewController;
class KWReactGameDetailViewController;
class KWSystemMessageViewController;
struct KWUIGameCatalog;

class KWUIPortalStack : public KWUIStack,
                        public KWUINavGame,
                        public KWTVPIPViewDelegate,
                        public KWTVPipViewProviderDelegate {
 public:
  KWUIPortalStack(KWClientStream& stream, uint32_t gameID, std::shared_ptr<const KWUIGameCatalog> catalog);
  ~KWUIPortalStack() override;
  const char* className() const override { return "KWUIPortalStack"; }

  uint32_t gameID() const { return gameID_; }
  const std::shared_ptr<KWPortalRootViewController>& portalRootController() const {
    return portalRootController_;
  }
  const std::shared_ptr<KWReactGameDetailViewController>& portalController() const;
  const std::shared_ptr<KWNavigationViewController>& navController() const;
  // Built on first read and reused for every chat navigation of the portal.
  const std::shared_ptr<KWChatContactsViewController>& chatContactsController();
  const std::shared_ptr<KWNonSystemMessageViewController>& messageVC();
  const std::shared_ptr<KWSystemMessageViewController>& systemMessageVC();

  // Logs the change, pops to the portal page, resets it to the game and
  // tells the bus (didChangeGame).
  void resetWithGameID(uint32_t gameID);
  // Pops to the portal page and opens the deep link there: no analytics and
  // no didChangeGame.
  void resetWithDeeplink(const KWDeeplinkGameDetailRequest& request);

  // The walks start at the picture-in-picture navigation controller while
  // the player is in full view, else at the portal's.
  std::shared_ptr<platform::ui::ViewController> rootViewController() const override;
  platform::ui::ViewController* frontMostPresentedViewController() const override;
  platform::ui::NavigationController* frontMostPresentedNavigationController() const override;

  // KWUINavGame.
  // The kept chats-and-contacts screen: popped back to (without animation)
  // when the front-most navigation controller holds it, else pushed on the
  // portal's navigation controller; one value once it has appeared. Without
  // a user session: the guest login.
  rx::Signal<rx::Unit> navigateToChat() override;
  // The kept conversation screen given the chat, taken out of the stack it
  // is in (leaving the old chat there) and pushed on the front-most
  // navigation controller; once it has appeared, that stack ends in chats
  // tab, chat (the chats tab inserted below when it is not in it), so Back
  // leads to the chats tab.
  rx::Signal<std::shared_ptr<KWNonSystemMessageViewController>> navigateToNonSystemChatScreen(
      const std::shared_ptr<KWChatVM>& chat) override;
  rx::Signal<rx::Unit> navigateToGameID(uint32_t gameID) override;
  rx::Signal<rx::Unit> navigateToGameDeeplink(const KWDeeplinkGameDetailRequest& request) override;
  platform::ui::ViewController* reactViewControllerForModule(const std::string& moduleName) override;
  void exitReactModule() override;
  rx::Signal<rx::Unit> presentPIPStreamPlay(std::shared_ptr<const KWTVStreamPlayObject> playObject) override;

  // KWTVPIPViewDelegate.
  void tvPIPViewDidDismiss(KWTVPIPView& view) override;
  void tvPIPViewDidUpdateStatusBarState(KWTVPIPView& view) override;
  platform::ui::View* fallbackViewForTouchesForPIPView(KWTVPIPView& view) override;
  // KWTVPipViewProviderDelegate.
  platform::ui::ViewController* viewControllerContainingViewForPipProvider(
      KWTVPipViewProvider& provider) override;
  platform::ui::NavigationController* navigationControllerForPipProvider(
      KWTVPipViewProvider& provider) override;
  KWTVPIPView* pipViewForProvider(KWTVPipViewProvider& provider) override;
  int64_t currentOrientationForProvider(KWTVPipViewProvider& provider) override;

 private:
  void settleChatStack(platform::ui::NavigationController& nav,
                       const std::shared_ptr<platform::ui::ViewController>& chatScreen);
  platform::ui::ViewController* walkBase() const;

  uint32_t gameID_;
  std::shared_ptr<const KWUIGameCatalog> catalog_;
  std::shared_ptr<KWPortalRootViewController> portalRootController_;
  std::shared_ptr<KWChatContactsViewController> chatContactsController_;
  std::shared_ptr<KWNonSystemMessageViewController> messageVC_;
  std::shared_ptr<KWSystemMessageViewController> systemMessageVC_;
  platform::Subscription liveEntryPlay_;
};

}  // namespace tolvan
