#pragma once
// The script bridge's dispatcher: every request of a page or a script screen
// comes in as text or as a parsed dictionary with its host (the page's
// screen, KWJSBridgeViewController) and its closing delegate, becomes its
// request model (KWDiscoverJSBridgeParser), runs its action and is answered
// through the callback with one reply text. Single-step actions answer at
// once or not at all, as their table says; the page stores answer when the
// cache has read or written. Lives as long as the hub (a non-session
// manager), on the main loop; it owns the page stores.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "web/bridge/KWJSBridgeImageLoader.h"
#include "web/bridge/KWJSBridgePageStore.h"

namespace tolvan {

class KWCache;
class KWJSBridgeAppOperations;
class KWClosableViewControllerDelegate;
class KWDiscoverJSBridgeRequest;
class KWJSBridgeFlowOperations;
class KWJSBridgeUIOperations;
class KWJSBridgeViewController;
struct KWJSBridgeCacheGetRequest;
struct KWJSBridgeCacheSetRequest;
struct KWDiscoverJSBridgeShowLoginRequest;

class KWDiscoverJSBridgeManager : public KWManager, public KWNonSessionManager {
 public:
  using Callback = std::function<void(const std::string& reply)>;
  using Host = std::shared_ptr<KWJSBridgeViewController>;
  using Delegate = std::shared_ptr<KWClosableViewControllerDelegate>;

  // Where the page stores keep their files and how a screenshot share's
  // pictures are fetched: by default the app's cache area and the shared URL
  // session (tests give their own folders and answers).
  struct Stores {
    KWJSBridgePageStore::CacheMaker cacheWithDirectory;
    KWJSBridgeImageLoader::Fetch fetchPicture;
  };

  // `app` is required (a debug build stops without it). Without flow
  // operations, every flow of several steps answers "error_unknown".
  KWDiscoverJSBridgeManager(KWClientStream& stream, std::shared_ptr<KWJSBridgeAppOperations> app,
                            std::shared_ptr<KWJSBridgeUIOperations> ui = nullptr,
                            std::shared_ptr<KWJSBridgeFlowOperations> flows = nullptr, Stores stores = {});
  ~KWDiscoverJSBridgeManager() override;

  // A page's message text (the web view's channel "bridge").
  void handleData(std::string_view text, const Host& webVC, const Delegate& delegate,
                  const Callback& callback);
  // A script screen's request (the module "JSBridgeManager"); host and delegate may be null.
  void handleDictionary(const nlohmann::json& dictionary, const Host& webVC, const Delegate& delegate,
                        const Callback& callback);
  // The dispatch; a null request answers "error_params". A screenshot share
  // first has its pictures loaded (KWJSBridgeImageLoader).
  void handleItem(const std::shared_ptr<KWDiscoverJSBridgeRequest>& request, const Host& webVC,
                  const Delegate& delegate, const Callback& callback);

  // The store of the hub's current user (whatever the session type).
  std::shared_ptr<KWCache> userCacheForCurrentUser();
  KWJSBridgePageStore& pageStore() { return pageStore_; }

 private:
  void dispatch(const std::shared_ptr<KWDiscoverJSBridgeRequest>& request, const Host& webVC,
                const Delegate& delegate, const Callback& callback);
  void cacheGetWithReq(const KWJSBridgeCacheGetRequest& request, const Callback& callback);
  void cacheSetWithReq(const KWJSBridgeCacheSetRequest& request, const Callback& callback);
  void showLoginWithReq(const KWDiscoverJSBridgeShowLoginRequest& request, const Callback& callback);
  std::shared_ptr<KWCache> cacheFor(bool userSpecific);
  // Subscribes a navigation and answers the page once: success when the
  // screen opened, "error_unknown" when the route refused or did nothing.
  void navigateAnsweringOnce(const rx::Signal<rx::Unit>& navigation, const Callback& callback);
  // Whether this request type was handled here.
  bool dispatchPageAction(const KWDiscoverJSBridgeRequest& request, const Host& webVC,
                          const Delegate& delegate, const Callback& callback);
  bool dispatchNavigation(const KWDiscoverJSBridgeRequest& request, const Host& webVC,
                          const Callback& callback);
  // The chat, contact, sharing, game and buddy flows (KWDiscoverJSBridgeManagerShare.cpp).
  bool dispatchShareFlow(const std::shared_ptr<KWDiscoverJSBridgeRequest>& request, const Host& webVC,
                         const Callback& callback);
  void sendMessageForRequest(const std::shared_ptr<KWDiscoverJSBridgeRequest>& request, const Host& webVC,
                             const Callback& callback);
  // The forum, comment, video and alert flows (KWDiscoverJSBridgeManagerForum.cpp).
  bool dispatchForumFlow(const std::shared_ptr<KWDiscoverJSBridgeRequest>& request, const Host& webVC,
                         const Callback& callback);

  std::shared_ptr<KWJSBridgeAppOperations> app_;
  std::shared_ptr<KWJSBridgeUIOperations> ui_;
  std::shared_ptr<KWJSBridgeFlowOperations> flows_;
  KWJSBridgePageStore pageStore_;
  KWJSBridgeImageLoader imageLoader_;
};

}  // namespace tolvan
