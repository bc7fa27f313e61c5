#pragma once
// The bridge's UI operations over the hub's UI manager and the routes other
// features register: the live channel, the newer forum's user profile and a
// user's threads in one forum (a request without its user or user id, or a
// route no feature offers, opens nothing). The
// single-picture viewer has no screen in the stack yet: it logs "UI Stack
// does not navigate for <operation>" and completes without a value, as an
// operation does whose port is missing.

#include <memory>
#include <string_view>

#include "web/bridge/KWJSBridgeUIOperations.h"

namespace tolvan {

class KWClientStream;
class KWUIManager;

class KWJSBridgeUIManagerOperations : public KWJSBridgeUIOperations {
 public:
  explicit KWJSBridgeUIManagerOperations(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  rx::Signal<rx::Unit> navigateToWebViewControllerWithURL(const std::string& url, bool hideBar) override;
  rx::Signal<rx::Unit> navigateToUserProfileWithUserID(uint64_t userID) override;
  rx::Signal<rx::Unit> navigateToCommentListWithThreadID(const std::string& threadID,
                                                         std::optional<uint64_t> forumID) override;
  rx::Signal<rx::Unit> navigateToCommentReplyListWithThreadID(const std::string& threadID,
                                                              uint64_t commentID) override;
  rx::Signal<rx::Unit> presentShareViewControllerWithURL(const std::string& url, uint32_t gameID) override;
  rx::Signal<rx::Unit> presentLoginViewControllerForGuest() override;
  void presentVideoPlayerForJSBridgeReq(const KWDiscoverJSBridgePlayVideoRequest& request) override;
  rx::Signal<rx::Unit> navigateToTolvanTVWithChannelID(uint64_t channelID) override;
  rx::Signal<rx::Unit> presentImageFullScreenWithURL(const std::string& url) override;
  rx::Signal<rx::Unit> navigateToForumV2UserThreadsWithForumID(
      uint64_t forumID, const std::optional<KWForumUser>& user) override;
  rx::Signal<rx::Unit> navigateToForumV2UserProfile(uint64_t userID) override;

 private:
  rx::Signal<rx::Unit> notOffered(const char* operation) const;
  std::shared_ptr<KWUIManager> uiOffering(std::string_view path) const;

  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
