/*
 * Builds the app's list of feature modules, one newly made object per subsystem, and hands the
 * list and its objects to the caller. The order of the appends is the order of the list, with the
 * net and shell modules at the front. Four leaf features can be left out of a build: each has its
 * own TOLVAN_WITHOUT_ macro, which guards both its include and its append, so the two must be
 * changed together.
 */
#include "app/KWAppFeatures.h"
// The leaf features a build leaves out (TOLVAN_FEATURES_OFF, scripts/check-feature-off).
#include "app/KWAppFeaturesLeftOut.h"

#include "account/module/KWAccountFeature.h"
#include "chat/module/KWChatFeature.h"
#include "clans/module/KWClansFeature.h"
#include "comments/compose/module/KWCommentComposeFeature.h"
#include "comments/inbox/module/KWCommentInboxFeature.h"
#include "comments/module/KWCommentsFeature.h"
#include "config/module/KWConfigFeature.h"
#include "contacts/module/KWContactsFeature.h"
#include "deeplink/module/KWDeeplinkFeature.h"
#include "forum/module/KWForumFeature.h"
#include "forum/video/module/KWForumVideoFeature.h"
#include "forumv2/module/KWForumV2Feature.h"
#include "forumv2/module/KWForumV2ReplyFeature.h"
#include "forumv2/mythreads/module/KWForumV2MyThreadsFeature.h"
#include "forumv2/profile/module/KWForumV2ProfileFeature.h"
#include "games/module/KWGamesFeature.h"
#include "live/module/KWLiveFeature.h"
#ifndef TOLVAN_WITHOUT_LUCKYDRAW
#include "luckydraw/module/KWLuckyDrawFeature.h"
#endif
#include "media/module/KWMediaFeature.h"
#include "net/module/KWNetFeature.h"
#include "notifications/module/KWNotificationsFeature.h"
#ifndef TOLVAN_WITHOUT_PAYMENTS
#include "payments/module/KWPaymentsFeature.h"
#endif
#include "profiles/module/KWProfilesFeature.h"
#include "scriptui/module/KWScriptUIFeature.h"
#include "settings/module/KWSettingsFeature.h"
#include "sharing/module/KWSharingFeature.h"
#include "shell/module/KWShellFeature.h"
#ifndef TOLVAN_WITHOUT_TOURNAMENTS
#include "tournaments/module/KWTournamentsFeature.h"
#endif
#ifndef TOLVAN_WITHOUT_VIDEOCHANNEL
#include "videochannel/module/KWVideoChannelFeature.h"
#endif
#include "web/bridge/module/KWWebBridgeFeature.h"
#include "web/module/KWWebFeature.h"

namespace tolvan {

// Nothing is kept between calls: a second call makes a second, separate set of features.
std::vector<std::unique_ptr<KWFeature>> makeAppFeatures() {
  // Entries are held through the base type, so the concrete feature types are needed by this
  // source alone and not by whoever walks the list.
  std::vector<std::unique_ptr<KWFeature>> features;
  // The floors below the features first: their managers are the providers
  // most others need.
  features.push_back(std::make_unique<KWNetFeature>());
  features.push_back(std::make_unique<KWShellFeature>());
#ifndef TOLVAN_WITHOUT_VIDEOCHANNEL
  // Positions shift with the macros, so nothing may count on an index: KWForumFeature stands at 4
  // when this feature and the lucky draw are both built in, and at 2 when both are left out.
  features.push_back(std::make_unique<KWVideoChannelFeature>());
#endif
#ifndef TOLVAN_WITHOUT_LUCKYDRAW
  features.push_back(std::make_unique<KWLuckyDrawFeature>());
#endif
  features.push_back(std::make_unique<KWForumFeature>());
  features.push_back(std::make_unique<KWForumVideoFeature>());
  features.push_back(std::make_unique<KWForumV2Feature>());
  features.push_back(std::make_unique<KWForumV2ReplyFeature>());
  features.push_back(std::make_unique<KWForumV2ProfileFeature>());
  features.push_back(std::make_unique<KWForumV2MyThreadsFeature>());
  features.push_back(std::make_unique<KWMediaFeature>());
  features.push_back(std::make_unique<KWSharingFeature>());
#ifndef TOLVAN_WITHOUT_TOURNAMENTS
  features.push_back(std::make_unique<KWTournamentsFeature>());
#endif
  features.push_back(std::make_unique<KWWebBridgeFeature>());
  features.push_back(std::make_unique<KWWebFeature>());
  // This one and the inbox have to stay above KWCommentsFeature, which relies on them being in the
  // list already.
  features.push_back(std::make_unique<KWCommentComposeFeature>());
  features.push_back(std::make_unique<KWCommentInboxFeature>());
  // After the composers: the comment screens give their entry bar the comments sheet.
  features.push_back(std::make_unique<KWCommentsFeature>());
#ifndef TOLVAN_WITHOUT_PAYMENTS
  features.push_back(std::make_unique<KWPaymentsFeature>());
#endif
  features.push_back(std::make_unique<KWGamesFeature>());
  features.push_back(std::make_unique<KWScriptUIFeature>());
  features.push_back(std::make_unique<KWLiveFeature>());
  features.push_back(std::make_unique<KWSettingsFeature>());
  features.push_back(std::make_unique<KWProfilesFeature>());
  features.push_back(std::make_unique<KWDeeplinkFeature>());
  features.push_back(std::make_unique<KWAccountFeature>());
  features.push_back(std::make_unique<KWConfigFeature>());
  features.push_back(std::make_unique<KWNotificationsFeature>());
  // A new feature that adds to the chat screens' ports belongs below this line, as the clans do.
  features.push_back(std::make_unique<KWChatFeature>());
  // After the chats: the clan chats join the chat screens' ports.
  features.push_back(std::make_unique<KWClansFeature>());
  features.push_back(std::make_unique<KWContactsFeature>());
  // A build that leaves nothing out returns 31 features, and one without the four guarded ones
  // returns 27.
  return features;
}

}  // namespace tolvan
