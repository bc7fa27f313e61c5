// The one place that knows every manager: the hub creates them here, in the
// order the app relies on (bus order, announcement order).

#include <type_traits>

#include <nlohmann/json.hpp>

#include "account/authorize/KWAuthorizeManager.h"
#include "account/facebook/KWFBLoginManager.h"
#include "account/login/KWLoginRememberManager.h"
#include "account/signup/KWSignupManager.h"
#include "app/KWHubWebServiceSession.h"
#include "chat/KWChatManager.h"
#include "chat/KWImageMessageSender.h"
#include "chat/KWMessageHistoryPager.h"
#include "chat/KWSearchManager.h"
#include "clans/KWClanChatManager.h"
#include "clans/KWClanManager.h"
#include "comments/KWCommentManager.h"
#include "config/KWAlertConfigManager.h"
#include "config/KWLandingViewManager.h"
#include "config/KWSitesManager.h"
#include "config/KWToggleManager.h"
#include "contacts/KWBuddyManager.h"
#include "contacts/KWDiscussionManager.h"
#include "contacts/KWTagManager.h"
#include "deeplink/KWAppLaunchNavigationManager.h"
#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWFullBannerManager.h"
#include "forum/KWForumManager.h"
#include "forumv2/ForumProfileManager.h"
#include "forumv2/ForumV2Manager.h"
#include "games/KWFBGameConnectManager.h"
#include "games/KWGameAssistManager.h"
#include "games/KWGameCCMSManager.h"
#include "games/KWGameManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "input/KWEmoticonManager.h"
#include "live/KWTVManager.h"
#include "live/qos/TVQoSManager.h"
#include "luckydraw/KWLuckyDrawManager.h"
#include "media/KWFileClientManager.h"
#include "media/KWImageManager.h"
#include "media/KWMediaManager.h"
#include "media/KWQRCodeManager.h"
#include "media/assets/KWAssetPermissionManager.h"
#include "media/assets/KWAssetsManager.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "net/KWAppManager.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxTCPClient.h"
#include "net/MoxUDPClient.h"
#include "notifications/KWAPNManager.h"
#include "notifications/KWBadgePushManager.h"
#include "notifications/KWRedDotManager.h"
#include "payments/GiftManager.h"
#include "payments/KWPaymentManager.h"
#include "platform/foundation/DebugChecks.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/KWSchedulingManager.h"
#include "settings/KWSettingsManager.h"
#include "settings/KWUserSettingManager.h"
#include "sharing/KWFBShareManager.h"
#include "sharing/KWGameShareManager.h"
#include "sharing/KWShareManager.h"
#include "sharing/KWVideoSharingManager.h"
#include "shell/KWUIManager.h"
#include "store/KWUserManager.h"
#include "store/KWVersionsManager.h"
#include "tournaments/data/KWTournamentManager.h"
#include "util/KWRemoteLog.h"
#include "util/stats/KWStatsManager.h"
#include "videochannel/KWZeltManager.h"
#include "web/KWJavascriptManager.h"
#include "web/KWPreloadManager.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "webapi/KWWebService.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {

namespace {

constexpr bool listed = true;
constexpr bool unlisted = false;

// The manager part of a table entry; none for the plain objects.
template <class T>
std::shared_ptr<KWManager> asManager(const std::shared_ptr<T>& object) {
  if constexpr (std::is_base_of_v<KWManager, T>)
    return object;
  else
    return nullptr;
}

}  // namespace

// A manager is made by its feature's maker (KWFeature::addManagerMakers),
// else by a specialisation below, else with the hub alone. One that cannot
// be made with the hub alone and has no maker belongs to a feature missing
// from the list.
template <class T>
std::shared_ptr<T> KWClientStream::makeManager() {
  if (auto made = managerMakers_.make<T>(*this)) return made;
  if constexpr (!std::is_constructible_v<T, KWClientStream&>) {
    TOLVAN_DEBUG_CHECK(false, "a manager its feature makes has no maker: is the feature in the list?");
    return nullptr;
  } else if constexpr (std::is_base_of_v<KWManager, T>) {
    return KWManager::make<T>(*this);
  } else {
    return std::make_shared<T>(*this);
  }
}

namespace {

// The app manager's device token, read when asked (the managers that need it
// may be made before the app manager).
std::function<std::string()> deviceTokenGetter(std::weak_ptr<KWClientStream> weak) {
  return [weak]() -> std::string {
    auto self = weak.lock();
    auto app = self ? self->managerApp() : nullptr;
    return app ? app->uniqueDeviceToken() : std::string();
  };
}

}  // namespace

template <>
std::shared_ptr<KWStatsManager> KWClientStream::makeManager<KWStatsManager>() {
  KWStatsContext context;
  context.currentUserID = currentUserIDGetter();
  context.deviceToken = deviceTokenGetter(weak_from_this());
  context.userAgent = [] { return KWWebUtility::userAgentForHTTPClient(); };
  return KWManager::make<KWStatsManager>(*this, std::move(context), options_.imServerUseTest);
}

void KWClientStream::initManagers() {
  moxPacketRouter_ = std::make_shared<MoxPacketRouter>();
  trace("create", "MoxPacketRouter");
  moxTCPClient_ = MoxTCPClient::create(moxPacketRouter_, true);
  trace("create", "MoxTCPClient");
  moxNonSessionTCPClient_ = MoxTCPClient::create(moxPacketRouter_, false);
  trace("create", "MoxTCPClient");
  // The router answers reply waits by asking the client whether it is up.
  moxPacketRouter_->setSessionClient(moxTCPClient_);
  moxPacketRouter_->setNonSessionClient(moxNonSessionTCPClient_);
  moxUDPClient_ = MoxUDPClient::create(moxPacketRouter_);
  trace("create", "MoxUDPClient");
  webService_ = std::make_shared<KWWebService>(
      std::make_shared<KWHubWebServiceSession>(weak_from_this(), options_.imServerUseTest));
  trace("create", "KWWebService");
  // It hears the login manager's didLogout on the bus.
  multicastDelegate_.addDelegate(webService_, rx::Scheduler::main());

#define KW_MAKE_NON_SESSION_MANAGER(Class, accessor, listed) \
  accessor##_ = makeManager<Class>();                        \
  addNonSessionManager(accessor##_, asManager(accessor##_), #Class);
  KW_NON_SESSION_MANAGERS(KW_MAKE_NON_SESSION_MANAGER)
#undef KW_MAKE_NON_SESSION_MANAGER
  remoteLog_ = std::make_shared<KWRemoteLog>(managerApp_->uniqueDeviceToken(), currentUserIDGetter());
  trace("create", "KWRemoteLog");

  for (const ManagerRef& ref : nonSessionManagers_) {
    auto manager = ref.manager.lock();
    auto* nonSession = dynamic_cast<KWNonSessionManager*>(manager.get());
    if (!nonSession) continue;
    trace("streamDidLoadNonSessionManager", ref.className);
    nonSession->streamDidLoadNonSessionManager();
  }
}

void KWClientStream::initSessionManagers() {
#define KW_MAKE_SESSION_MANAGER(Class, accessor, listed) \
  accessor##_ = makeManager<Class>();                    \
  trace("create", #Class);
  KW_SESSION_MANAGERS(KW_MAKE_SESSION_MANAGER)
#undef KW_MAKE_SESSION_MANAGER
}

void KWClientStream::setupAppLaunchForwardDelegate() {
  // After the session's managers, which answer its launch events.
  managerAppLaunchNavigation_ = makeManager<KWAppLaunchNavigationManager>();
  trace("create", "KWAppLaunchNavigationManager");
}

// The unlisted ones (plain objects beside the bus) are in neither list.
void KWClientStream::registerSessionManagersForLeakCheck() {
#define KW_LIST_SESSION_MANAGER(Class, accessor, listed) \
  if (auto manager = asManager(accessor##_); manager && listed) addManager(manager);
  KW_SESSION_MANAGERS(KW_LIST_SESSION_MANAGER)
#undef KW_LIST_SESSION_MANAGER
}

}  // namespace tolvan
