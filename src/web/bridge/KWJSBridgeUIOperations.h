#pragma once
// The UI stack's operations the bridge's single-step actions navigate with.
// Each returns a deferred signal that acts when subscribed; an operation the
// stack does not offer (yet) logs "UI Stack does not navigate for <name>"
// and completes without a value. The feature module provides them over the
// hub's UI manager (KWJSBridgeUIManagerOperations); tests script them.

#include <cstdint>
#include <optional>
#include <string>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

struct KWDiscoverJSBridgePlayVideoRequest;
struct KWForumUser;

class KWJSBridgeUIOperations {
 public:
  virtual ~KWJSBridgeUIOperations() = default;

  virtual rx::Signal<rx::Unit> navigateToWebViewControllerWithURL(const std::string& url, bool hideBar) = 0;
  virtual rx::Signal<rx::Unit> navigateToUserProfileWithUserID(uint64_t userID) = 0;
  virtual rx::Signal<rx::Unit> navigateToCommentListWithThreadID(const std::string& threadID,
                                                                 std::optional<uint64_t> forumID) = 0;
  virtual rx::Signal<rx::Unit> navigateToCommentReplyListWithThreadID(const std::string& threadID,
                                                                      uint64_t commentID) = 0;
  virtual rx::Signal<rx::Unit> presentShareViewControllerWithURL(const std::string& url, uint32_t gameID) = 0;
  virtual rx::Signal<rx::Unit> presentLoginViewControllerForGuest() = 0;
  // Over the front-most screen, not closing on errors; no result.
  virtual void presentVideoPlayerForJSBridgeReq(const KWDiscoverJSBridgePlayVideoRequest& request) = 0;
  virtual rx::Signal<rx::Unit> navigateToTolvanTVWithChannelID(uint64_t channelID) = 0;
  virtual rx::Signal<rx::Unit> presentImageFullScreenWithURL(const std::string& url) = 0;
  virtual rx::Signal<rx::Unit> navigateToForumV2UserThreadsWithForumID(
      uint64_t forumID, const std::optional<KWForumUser>& user) = 0;
  virtual rx::Signal<rx::Unit> navigateToForumV2UserProfile(uint64_t userID) = 0;
};

}  // namespace tolvan
