#pragma once
// The client of the comment service: POSTs of JSON bodies to the 18 paths
// under "/api/", 60 s time-out, the "session_key" cookie in a user session.
// Every signal is cold (sent on subscription, once per subscription),
// delivers on the main loop and fails with the comment error of a reply's
// "error" string, a transport error, or the mapping error of a reply that
// does not map.
//
// Hosts are settings ("hosts.<env>.comments"): the live host holds
// "{region}" for the region's domain code. An object id's region picks the
// host only when it is one of the app's regions; any other id (it may come
// from a page) goes to the hub's region, so the session cookie never follows
// an id elsewhere. Both environments speak HTTPS.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "comments/KWComment.h"
#include "comments/KWCommentNotification.h"
#include "comments/KWCommentNotificationUnread.h"
#include "comments/KWCommentRequestParams.h"
#include "comments/KWCommentThreadStats.h"
#include "platform/foundation/URL.h"
#include "rx/Signal.h"

namespace platform::net {
class URLSession;
}

namespace tolvan {

struct KWCommentWebServiceHooks {
  std::function<bool()> useTestServers;
  std::function<std::string()> hubRegion;
  std::function<KWCommentRequester()> requester;
  // The messenger's session key (asked for in a user session only).
  std::function<rx::Signal<std::string>()> sessionKey;
  platform::net::URLSession* session = nullptr;  // null: the shared one
};

class KWCommentWebService {
 public:
  static constexpr int kTimeoutSeconds = 60;

  explicit KWCommentWebService(KWCommentWebServiceHooks hooks);

  // ".../api" of the region's service (the hub's when none or not an app region).
  std::optional<platform::URL> commentServiceURLForRegion(const std::optional<std::string>& region) const;
  std::optional<platform::URL> commentServiceURLForThreadID(const std::optional<std::string>& objectID) const;

  // The reply object, or the error its "error" names.
  rx::Signal<nlohmann::json> requestCommentAPI(const std::optional<platform::URL>& base,
                                               const std::string& path, const nlohmann::json& body);

  rx::Signal<KWCommentPtr> requestComment(uint64_t commentID, const std::string& objectID, uint64_t replies);
  rx::Signal<std::vector<KWCommentPtr>> requestCommentArr(const std::string& objectID, uint64_t rootID,
                                                          uint64_t startIndex, uint64_t batchSize,
                                                          uint64_t replyCommentSize);
  rx::Signal<std::vector<KWCommentReplyPtr>> requestCommentReplyArr(const std::string& objectID,
                                                                    uint64_t rootID, uint64_t startIndex,
                                                                    uint64_t batchSize);
  rx::Signal<rx::Unit> requestDeleteComment(uint64_t commentID, const std::string& objectID, bool admin);
  // The new comment's id; an answer without a positive "comment_id" fails with comment error 0.
  rx::Signal<uint64_t> requestCreateComment(const KWCommentRequestParamCreate& params);
  rx::Signal<uint64_t> requestUpdateComment(const std::string& objectID, uint64_t commentID,
                                            const std::string& content);
  rx::Signal<rx::Unit> requestLike(const std::string& objectID, uint64_t commentID, bool like);
  rx::Signal<KWCommentThreadStatsPtr> requestObjectStats(const std::string& objectID);
  rx::Signal<rx::Unit> requestReadCommentNotification(const std::vector<uint64_t>& ids,
                                                      std::optional<uint32_t> gameID);
  rx::Signal<rx::Unit> requestReadAllCommentNotification(std::optional<uint32_t> gameID);
  rx::Signal<KWCommentNotificationUnread> requestUnreadCount(std::optional<uint32_t> gameID);
  rx::Signal<std::vector<KWCommentNotification>> requestCommentNotif(uint64_t offset, uint64_t size,
                                                                     std::optional<uint32_t> gameID);
  rx::Signal<std::vector<KWCommentNotificationUnreadByGame>> requestUnreadCountByRegion(
      const std::string& region, uint64_t userID);
  rx::Signal<std::optional<bool>> requestCommentAdminCheck(const KWCommentRequestParamCheckAdmin& params);
  rx::Signal<rx::Unit> requestCommentViewTrack(const std::string& objectID, uint64_t userID);
  rx::Signal<rx::Unit> requestCommentBan(uint64_t bannedUserID, const std::string& objectID,
                                         double recoverySeconds);
  rx::Signal<std::vector<KWCommentPtr>> requestHotComments(uint64_t userID, const std::string& objectID);

 private:
  KWCommentRequester requester() const;
  // One page of an object's comments or of a comment's replies
  // ("comments/get/"), with "replies", "order" and "replies_order" 1 as given
  // (their meaning is the server's).
  rx::Signal<nlohmann::json> requestCommentPage(const std::string& objectID, uint64_t rootID,
                                                uint64_t startIndex, uint64_t size, uint64_t replies,
                                                uint32_t order);
  template <class T>
  rx::Signal<T> mapped(rx::Signal<nlohmann::json> reply,
                       std::function<platform::Result<T>(const nlohmann::json&)> map);
  rx::Signal<rx::Unit> status1(rx::Signal<nlohmann::json> reply);
  rx::Signal<rx::Unit> nothing(rx::Signal<nlohmann::json> reply);

  KWCommentWebServiceHooks hooks_;
};

}  // namespace tolvan
