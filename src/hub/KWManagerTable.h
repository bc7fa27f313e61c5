#pragma once
// Every manager the hub holds, declared once. The hub's class takes its
// forward declarations, accessors and members from these rows, its assembly
// (app/KWClientStreamManagers.cpp) creates, traces and lists the managers in
// row order, and the hub tests check that order. A row:
//   X(Class, accessor, listed)
// `listed`: the manager goes into the hub's manager list of its kind (the
// non-session list, or the session list the hub checks for survivors at the
// next session change); `unlisted` ones are plain objects beside the bus.
//
// Non-session managers live as long as the hub, in this order of creation
// (bus order, announcement order); session managers are made again for every
// session, in theirs.

#define KW_NON_SESSION_MANAGERS(X)                              \
  X(KWAPNManager, managerApn, listed)                           \
  X(KWAppManager, managerApp, listed)                           \
  X(KWAssetsManager, managerAssets, listed)                     \
  X(KWAssetsManagerV2, managerAssetsV2, listed)                 \
  X(KWAssetPermissionManager, managerAssetPermission, listed)   \
  X(KWDiscoverJSBridgeManager, managerDiscoverJSBridge, listed) \
  X(KWDeeplinkManager, managerDeeplink, listed)                 \
  X(KWEmoticonManager, managerEmoticon, listed)                 \
  X(KWFullBannerManager, managerFullBanner, listed)             \
  X(KWLandingViewManager, managerLandingView, listed)           \
  X(KWLoginManager, managerLogin, listed)                       \
  X(KWLoginRememberManager, managerLoginRemember, listed)       \
  X(KWMediaManager, managerMedia, listed)                       \
  X(KWPreloadManager, managerPreload, listed)                   \
  X(KWSignupManager, managerSignup, listed)                     \
  X(KWReactManager, managerReact, listed)                       \
  X(KWSchedulingManager, managerScheduling, listed)             \
  X(KWSitesManager, managerSites, listed)                       \
  X(KWStatsManager, managerStats, listed)                       \
  X(KWToggleManager, managerToggle, listed)                     \
  X(KWTournamentManager, managerTournament, listed)             \
  X(KWTVManager, managerTV, listed)                             \
  X(TVQoSManager, managerTVQoS, listed)                         \
  X(KWUIManager, managerUI, listed)                             \
  X(KWVideoSharingManager, managerVideoSharing, listed)         \
  X(KWZeltManager, managerZelt, listed)

#define KW_SESSION_MANAGERS(X)                            \
  X(KWAuthorizeManager, managerAuthorize, listed)         \
  X(KWBadgePushManager, managerBadgePush, listed)         \
  X(KWBuddyManager, managerBuddy, listed)                 \
  X(KWChatManager, managerChatNew, listed)                \
  X(KWClanChatManager, managerClanChat, listed)           \
  X(KWClanManager, managerClan, listed)                   \
  X(KWCommentManager, managerComment, listed)             \
  X(KWDiscussionManager, managerDiscussion, listed)       \
  X(KWFileClientManager, managerFileClient, listed)       \
  X(KWFBGameConnectManager, managerFBGameConnect, listed) \
  X(KWFBLoginManager, managerFBLogin, listed)             \
  X(KWFBShareManager, managerFBShare, listed)             \
  X(KWForumManager, managerForum, listed)                 \
  X(ForumV2Manager, managerForumV2, unlisted)             \
  X(ForumProfileManager, managerForumProfile, unlisted)   \
  X(KWGameManager, managerGame, listed)                   \
  X(KWGameCCMSManager, managerGameCCMS, listed)           \
  X(KWGameAssistManager, managerGameAssist, listed)       \
  X(KWGameShareManager, managerGameShare, listed)         \
  X(GiftManager, managerGift, unlisted)                   \
  X(KWImageManager, managerImage, listed)                 \
  X(KWJavascriptManager, managerJS, listed)               \
  X(KWLuckyDrawManager, managerLuckyDraw, listed)         \
  X(KWAlertConfigManager, managerNotifConfig, listed)     \
  X(KWPaymentManager, managerPayment, listed)             \
  X(KWQRCodeManager, managerQRCode, listed)               \
  X(KWRedDotManager, managerRedDot, listed)               \
  X(KWSearchManager, managerSearch, listed)               \
  X(KWSettingsManager, managerSettings, listed)           \
  X(KWShareManager, managerShare, listed)                 \
  X(KWTagManager, managerTag, listed)                     \
  X(KWUserManager, managerUser, listed)                   \
  X(KWUserSettingManager, managerUserSetting, listed)     \
  X(KWVersionsManager, managerVersions, listed)

#define KW_MANAGERS(X)       \
  KW_NON_SESSION_MANAGERS(X) \
  KW_SESSION_MANAGERS(X)
