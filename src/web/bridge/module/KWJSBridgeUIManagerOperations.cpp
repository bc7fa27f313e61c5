#include "web/bridge/module/KWJSBridgeUIManagerOperations.h"

#include <nlohmann/json.hpp>

#include "forum/KWForumUser.h"
#include "hub/KWClientStream.h"
#include "live/KWLiveRoutes.h"
#include "media/screens/KWMediaRoutes.h"
#include "ports/KWCommentRoutes.h"
#include "ports/KWForumV2ProfileRoutes.h"
#include "ports/KWProfileRoutes.h"
#include "ports/KWWebRoutes.h"
#include "sharing/KWSharingRoutes.h"
#include "shell/KWUIManager.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"
#include "web/bridge/KWJSBridgePageRequests.h"

namespace tolvan {

using UnitSignal = rx::Signal<rx::Unit>;

UnitSignal KWJSBridgeUIManagerOperations::notOffered(const char* operation) const {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWUIManager"), operation, KWLogLevelError,
                       "UI Stack does not navigate for %@", std::string(operation));
  return UnitSignal::empty();
}

UnitSignal KWJSBridgeUIManagerOperations::navigateToWebViewControllerWithURL(const std::string& url,
                                                                             bool hideBar) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  return ui ? ui->navigate(kKWWebLinkRoute, {.url = url, .hideBar = hideBar})
            : notOffered("navigateToWebViewControllerWithURL:hideBar:");
}

UnitSignal KWJSBridgeUIManagerOperations::navigateToUserProfileWithUserID(uint64_t userID) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  return ui ? ui->navigate(kKWUserProfileRoute, {.userID = userID})
            : notOffered("navigateToUserProfileWithUserID:");
}

UnitSignal KWJSBridgeUIManagerOperations::navigateToCommentListWithThreadID(const std::string& threadID,
                                                                            std::optional<uint64_t> forumID) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  if (!ui) return notOffered("navigateToCommentListWithThreadID:forumID:");
  return ui->navigate(kKWCommentListRoute, {.threadID = threadID, .forumID = forumID});
}

UnitSignal KWJSBridgeUIManagerOperations::navigateToCommentReplyListWithThreadID(const std::string& threadID,
                                                                                 uint64_t commentID) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  return ui ? ui->navigate(kKWCommentReplyListRoute, {.threadID = threadID, .commentID = commentID})
            : notOffered("navigateToCommentReplyListWithThreadID:commentID:");
}

UnitSignal KWJSBridgeUIManagerOperations::presentShareViewControllerWithURL(const std::string& url,
                                                                            uint32_t gameID) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  return ui ? ui->navigate(kKWShareLinkRoute, {.url = url, .gameID = gameID})
            : notOffered("presentShareViewControllerWithURL:gameID:");
}

UnitSignal KWJSBridgeUIManagerOperations::presentLoginViewControllerForGuest() {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  return ui ? ui->presentLoginViewControllerForGuest() : notOffered("presentLoginViewControllerForGuest");
}

void KWJSBridgeUIManagerOperations::presentVideoPlayerForJSBridgeReq(
    const KWDiscoverJSBridgePlayVideoRequest& request) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  if (!ui || !request.url) {
    notOffered("presentVideoPlayerForJSBridgeReq:");
    return;
  }
  kw_subscribeEmpty(ui->navigate(kKWVideoPlayerRoute, {.url = request.url->absoluteString()}));
}

UnitSignal KWJSBridgeUIManagerOperations::navigateToTolvanTVWithChannelID(uint64_t channelID) {
  return kwNavigate(hub_, kKWLiveChannelRoute, {.channelID = channelID});
}

UnitSignal KWJSBridgeUIManagerOperations::presentImageFullScreenWithURL(const std::string& url) {
  auto hub = hub_.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  return ui ? ui->navigate(kKWImageFullScreenRoute, {.url = url})
            : notOffered("presentImageFullScreenWithURL:");
}

// The newer forum's user pages are its profile feature's routes; without
// that feature (or a UI manager) nothing opens.
std::shared_ptr<KWUIManager> KWJSBridgeUIManagerOperations::uiOffering(std::string_view path) const {
  auto ui = KWUIManager::of(hub_);
  return ui && ui->routes().offers(path) ? ui : nullptr;
}

UnitSignal KWJSBridgeUIManagerOperations::navigateToForumV2UserThreadsWithForumID(
    uint64_t forumID, const std::optional<KWForumUser>& user) {
  auto ui = uiOffering(kKWForumV2UserThreadsRoute.path);
  // Whose threads a request without a user would list is unknown: nothing opens.
  if (!ui || !user) return notOffered("navigateToForumV2UserThreadsWithForumID:user:");
  return ui->navigate(kKWForumV2UserThreadsRoute, {.forumID = forumID,
                                                   .userID = user->uid,
                                                   .name = user->name,
                                                   .avatar = user->avatar,
                                                   .signature = user->signature,
                                                   .activeTimestamp = user->activeTimestamp});
}

UnitSignal KWJSBridgeUIManagerOperations::navigateToForumV2UserProfile(uint64_t userID) {
  auto ui = uiOffering(kKWForumV2UserProfileRoute.path);
  if (!ui || userID == 0) return notOffered("navigateToForumV2UserProfile:");
  return ui->navigate(kKWForumV2UserProfileRoute, {.userID = userID});
}

}  // namespace tolvan
