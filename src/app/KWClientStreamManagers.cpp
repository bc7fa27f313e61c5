// The one place that knows every manager: the hub creates them here, in the
// order the app relies on (bus order, announcement order).

#include <nlohmann/json.hpp>

#include "app/KWAppManager.h"
#include "app/KWConfigHooks.h"
#include "app/KWHubWebServiceSession.h"
#include "app/KWImageMessageHooks.h"
#include "app/KWLoginHooks.h"
#include "app/KWSearchHooks.h"
#include "app/KWSessionHooks.h"
#include "app/config/KWAlertConfigManager.h"
#include "app/config/KWLandingViewManager.h"
#include "app/config/KWSitesManager.h"
#include "app/config/KWToggleManager.h"
#include "app/core/KWClientStream.h"
#include "app/core/KWManager.h"
#include "app/managers/ForumProfileManager.h"
#include "app/managers/ForumV2Manager.h"
#include "app/managers/GiftManager.h"
#include "app/managers/KWAPNManager.h"
#include "app/managers/KWAppLaunchNavigationManager.h"
#include "app/managers/KWAssetPermissionManager.h"
#include "app/managers/KWAssetsManager.h"
#include "app/managers/KWAssetsManagerV2.h"
#include "app/managers/KWAuthorizeManager.h"
#include "app/managers/KWBadgePushManager.h"
#include "app/managers/KWBuddyManager.h"
#include "app/managers/KWClanChatManager.h"
#include "app/managers/KWClanManager.h"
#include "app/managers/KWCommentManager.h"
#include "app/managers/KWDeeplinkManager.h"
#include "app/managers/KWDiscoverJSBridgeManager.h"
#include "app/managers/KWDiscussionManager.h"
#include "app/managers/KWEmoticonManager.h"
#include "app/managers/KWFBGameConnectManager.h"
#include "app/managers/KWFBLoginManager.h"
#include "app/managers/KWFBShareManager.h"
#include "app/managers/KWFileClientManager.h"
#include "app/managers/KWForumManager.h"
#include "app/managers/KWFullBannerManager.h"
#include "app/managers/KWGameAssistManager.h"
#include "app/managers/KWGameCCMSManager.h"
#include "app/managers/KWGameManager.h"
#include "app/managers/KWGameShareManager.h"
#include "app/managers/KWImageManager.h"
#include "app/managers/KWJavascriptManager.h"
#include "app/managers/KWLoginRememberManager.h"
#include "app/managers/KWLuckyDrawManager.h"
#include "app/managers/KWMediaManager.h"
#include "app/managers/KWPaymentManager.h"
#include "app/managers/KWPreloadManager.h"
#include "app/managers/KWQRCodeManager.h"
#include "app/managers/KWReactManager.h"
#include "app/managers/KWRedDotManager.h"
#include "app/managers/KWSchedulingManager.h"
#include "app/managers/KWSettingsManager.h"
#include "app/managers/KWShareManager.h"
#include "app/managers/KWSignupManager.h"
#include "app/managers/KWTVManager.h"
#include "app/managers/KWTagManager.h"
#include "app/managers/KWTournamentManager.h"
#include "app/managers/KWUserSettingManager.h"
#include "app/managers/KWVideoSharingManager.h"
#include "app/managers/KWZeltManager.h"
#include "app/managers/TVQoSManager.h"
#include "app/ui/KWUIManager.h"
#include "chat/KWChatManager.h"
#include "chat/KWImageMessageSender.h"
#include "chat/KWMessageHistoryPager.h"
#include "chat/KWSearchManager.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxTCPClient.h"
#include "net/MoxUDPClient.h"
#include "store/KWUserManager.h"
#include "store/KWVersionsManager.h"
#include "util/KWRemoteLog.h"
#include "util/stats/KWStatsManager.h"
#include "webapi/KWWebUtility.h"

#include "webapi/KWWebService.h"
namespace tolvan {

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

  managerApn_ = KWManager::make<KWAPNManager>(*this);
  addNonSessionManager(managerApn_, managerApn_, "KWAPNManager");
  managerApp_ = KWManager::make<KWAppManager>(*this);
  addNonSessionManager(managerApp_, managerApp_, "KWAppManager");
  managerAssets_ = KWManager::make<KWAssetsManager>(*this);
  addNonSessionManager(managerAssets_, managerAssets_, "KWAssetsManager");
  managerAssetsV2_ = KWManager::make<KWAssetsManagerV2>(*this);
  addNonSessionManager(managerAssetsV2_, managerAssetsV2_, "KWAssetsManagerV2");
  managerAssetPermission_ = KWManager::make<KWAssetPermissionManager>(*this);
  addNonSessionManager(managerAssetPermission_, managerAssetPermission_, "KWAssetPermissionManager");
  managerDiscoverJSBridge_ = KWManager::make<KWDiscoverJSBridgeManager>(*this);
  addNonSessionManager(managerDiscoverJSBridge_, managerDiscoverJSBridge_, "KWDiscoverJSBridgeManager");
  managerDeeplink_ = KWManager::make<KWDeeplinkManager>(*this);
  addNonSessionManager(managerDeeplink_, managerDeeplink_, "KWDeeplinkManager");
  managerEmoticon_ = KWManager::make<KWEmoticonManager>(*this);
  addNonSessionManager(managerEmoticon_, managerEmoticon_, "KWEmoticonManager");
  managerFullBanner_ = KWManager::make<KWFullBannerManager>(*this);
  addNonSessionManager(managerFullBanner_, managerFullBanner_, "KWFullBannerManager");
  managerLandingView_ = KWManager::make<KWLandingViewManager>(*this, makeLandingViewHooks(weak_from_this()));
  addNonSessionManager(managerLandingView_, managerLandingView_, "KWLandingViewManager");
  managerLogin_ = KWLoginManager::create(*this, makeLoginHooks(weak_from_this()));
  addNonSessionManager(managerLogin_, managerLogin_, "KWLoginManager");
  managerLoginRemember_ = KWManager::make<KWLoginRememberManager>(*this);
  addNonSessionManager(managerLoginRemember_, managerLoginRemember_, "KWLoginRememberManager");
  managerMedia_ = KWManager::make<KWMediaManager>(*this);
  addNonSessionManager(managerMedia_, managerMedia_, "KWMediaManager");
  managerPreload_ = KWManager::make<KWPreloadManager>(*this);
  addNonSessionManager(managerPreload_, managerPreload_, "KWPreloadManager");
  managerSignup_ = KWManager::make<KWSignupManager>(*this);
  addNonSessionManager(managerSignup_, managerSignup_, "KWSignupManager");
  managerReact_ = KWManager::make<KWReactManager>(*this);
  addNonSessionManager(managerReact_, managerReact_, "KWReactManager");
  managerScheduling_ = KWManager::make<KWSchedulingManager>(*this);
  addNonSessionManager(managerScheduling_, managerScheduling_, "KWSchedulingManager");
  managerSites_ = KWManager::make<KWSitesManager>(*this);
  addNonSessionManager(managerSites_, managerSites_, "KWSitesManager");
  managerStats_ = makeStatsManager();
  addNonSessionManager(managerStats_, managerStats_, "KWStatsManager");
  managerToggle_ = KWManager::make<KWToggleManager>(*this);
  addNonSessionManager(managerToggle_, managerToggle_, "KWToggleManager");
  managerTournament_ = KWManager::make<KWTournamentManager>(*this);
  addNonSessionManager(managerTournament_, managerTournament_, "KWTournamentManager");
  managerTV_ = KWManager::make<KWTVManager>(*this);
  addNonSessionManager(managerTV_, managerTV_, "KWTVManager");
  managerTVQoS_ = KWManager::make<TVQoSManager>(*this);
  addNonSessionManager(managerTVQoS_, managerTVQoS_, "TVQoSManager");
  managerUI_ = KWManager::make<KWUIManager>(*this);
  addNonSessionManager(managerUI_, managerUI_, "KWUIManager");
  managerVideoSharing_ = KWManager::make<KWVideoSharingManager>(*this);
  addNonSessionManager(managerVideoSharing_, managerVideoSharing_, "KWVideoSharingManager");
  managerZelt_ = KWManager::make<KWZeltManager>(*this);
  addNonSessionManager(managerZelt_, managerZelt_, "KWZeltManager");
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
  managerAuthorize_ = KWManager::make<KWAuthorizeManager>(*this);
  trace("create", "KWAuthorizeManager");
  managerBadgePush_ = KWManager::make<KWBadgePushManager>(*this);
  trace("create", "KWBadgePushManager");
  managerBuddy_ = KWManager::make<KWBuddyManager>(*this);
  trace("create", "KWBuddyManager");
  managerChatNew_ = KWManager::make<KWChatManager>(*this);
  trace("create", "KWChatManager");
  managerClanChat_ = KWManager::make<KWClanChatManager>(*this);
  trace("create", "KWClanChatManager");
  managerClan_ = KWManager::make<KWClanManager>(*this);
  trace("create", "KWClanManager");
  managerComment_ = KWManager::make<KWCommentManager>(*this);
  trace("create", "KWCommentManager");
  managerDiscussion_ = KWManager::make<KWDiscussionManager>(*this);
  trace("create", "KWDiscussionManager");
  managerFileClient_ = KWManager::make<KWFileClientManager>(*this);
  trace("create", "KWFileClientManager");
  managerFBGameConnect_ = KWManager::make<KWFBGameConnectManager>(*this);
  trace("create", "KWFBGameConnectManager");
  managerFBLogin_ = KWManager::make<KWFBLoginManager>(*this);
  trace("create", "KWFBLoginManager");
  managerFBShare_ = KWManager::make<KWFBShareManager>(*this);
  trace("create", "KWFBShareManager");
  managerForum_ = KWManager::make<KWForumManager>(*this);
  trace("create", "KWForumManager");
  managerForumV2_ = std::make_shared<ForumV2Manager>(*this);
  trace("create", "ForumV2Manager");
  managerForumProfile_ = KWManager::make<ForumProfileManager>(*this);
  trace("create", "ForumProfileManager");
  managerGame_ = KWManager::make<KWGameManager>(*this);
  trace("create", "KWGameManager");
  managerGameCCMS_ = KWManager::make<KWGameCCMSManager>(*this);
  trace("create", "KWGameCCMSManager");
  managerGameAssist_ = KWManager::make<KWGameAssistManager>(*this);
  trace("create", "KWGameAssistManager");
  managerGameShare_ = KWManager::make<KWGameShareManager>(*this);
  trace("create", "KWGameShareManager");
  managerGift_ = std::make_shared<GiftManager>(*this);
  trace("create", "GiftManager");
  managerImage_ = KWManager::make<KWImageManager>(*this);
  trace("create", "KWImageManager");
  managerJS_ = KWManager::make<KWJavascriptManager>(*this);
  trace("create", "KWJavascriptManager");
  managerLuckyDraw_ = KWManager::make<KWLuckyDrawManager>(*this);
  trace("create", "KWLuckyDrawManager");
  managerNotifConfig_ = KWManager::make<KWAlertConfigManager>(*this, makeAlertConfigHooks(weak_from_this()));
  trace("create", "KWAlertConfigManager");
  managerPayment_ = KWManager::make<KWPaymentManager>(*this);
  trace("create", "KWPaymentManager");
  managerQRCode_ = KWManager::make<KWQRCodeManager>(*this);
  trace("create", "KWQRCodeManager");
  managerRedDot_ = KWManager::make<KWRedDotManager>(*this);
  trace("create", "KWRedDotManager");
  managerSearch_ = KWManager::make<KWSearchManager>(*this);
  trace("create", "KWSearchManager");
  managerSettings_ = KWManager::make<KWSettingsManager>(*this);
  trace("create", "KWSettingsManager");
  managerShare_ = KWManager::make<KWShareManager>(*this);
  trace("create", "KWShareManager");
  managerTag_ = KWManager::make<KWTagManager>(*this);
  trace("create", "KWTagManager");
  managerUser_ = KWManager::make<KWUserManager>(*this);
  managerUser_->setHooks(makeUserManagerHooks(weak_from_this()));
  trace("create", "KWUserManager");
  managerUserSetting_ = KWManager::make<KWUserSettingManager>(*this);
  trace("create", "KWUserSettingManager");
  managerVersions_ = KWManager::make<KWVersionsManager>(*this);
  trace("create", "KWVersionsManager");
  bindSearchManager(weak_from_this());
  auto images = bindImageMessages(weak_from_this());
  messageHistoryPager_ = std::move(images.historyPager);
  imageMessageSender_ = std::move(images.imageSender);
}

void KWClientStream::setupAppLaunchForwardDelegate() {
  managerAppLaunchNavigation_ = KWManager::make<KWAppLaunchNavigationManager>(*this);
  trace("create", "KWAppLaunchNavigationManager");
  managerAppLaunchNavigation_->setDeepLinkDelegate(managerDeeplink_);
  managerAppLaunchNavigation_->setGameShareDelegate(managerGameShare_);
  managerAppLaunchNavigation_->setSearchDelegate(managerSearch_);
  managerAppLaunchNavigation_->setAuthorizeDelegate(managerAuthorize_);
  managerAppLaunchNavigation_->setQrCodeDelegate(managerQRCode_);
  managerAppLaunchNavigation_->setBannerDelegate(managerFullBanner_);
}

// ForumV2Manager, ForumProfileManager and GiftManager are in neither list.
void KWClientStream::registerSessionManagersForLeakCheck() {
  addManager(managerAuthorize_);
  addManager(managerBadgePush_);
  addManager(managerBuddy_);
  addManager(managerChatNew_);
  addManager(managerClanChat_);
  addManager(managerClan_);
  addManager(managerComment_);
  addManager(managerDiscussion_);
  addManager(managerFileClient_);
  addManager(managerFBGameConnect_);
  addManager(managerFBLogin_);
  addManager(managerFBShare_);
  addManager(managerForum_);
  addManager(managerGame_);
  addManager(managerGameCCMS_);
  addManager(managerGameAssist_);
  addManager(managerGameShare_);
  addManager(managerImage_);
  addManager(managerJS_);
  addManager(managerLuckyDraw_);
  addManager(managerNotifConfig_);
  addManager(managerPayment_);
  addManager(managerQRCode_);
  addManager(managerRedDot_);
  addManager(managerSearch_);
  addManager(managerSettings_);
  addManager(managerShare_);
  addManager(managerTag_);
  addManager(managerUser_);
  addManager(managerUserSetting_);
  addManager(managerVersions_);
}

std::shared_ptr<KWStatsManager> KWClientStream::makeStatsManager() {
  std::weak_ptr<KWClientStream> weak = weak_from_this();
  KWStatsContext context;
  context.currentUserID = currentUserIDGetter();
  context.deviceToken = [weak]() -> std::string {
    auto self = weak.lock();
    return self && self->managerApp_ ? self->managerApp_->uniqueDeviceToken() : std::string();
  };
  context.userAgent = [] { return KWWebUtility::userAgentForHTTPClient(); };
  return KWManager::make<KWStatsManager>(*this, std::move(context), options_.imServerUseTest);
}

}  // namespace tolvan
