#pragma once
// The client of the older forum's HTTP JSON service. The forum manager makes
// one and is its only user. Every operation is a cold signal: each
// subscription builds and sends its own request, then sends one value and
// completes or fails once; disposing of it cancels the transfer.
//
// Hosts are settings: "hosts.live.forum" (its "{region}" becomes the region's
// domain code) and "hosts.test.forum", https in both environments. The
// session key goes as the cookie "session_key" on the request's host only,
// never in a query or a body. GET sends its parameters as the query, the
// other methods as a JSON body. A reply {"error": ...} fails with the forum's
// reply-string mapping, for writes too (an update or deletion the service
// refused is no success), and a create without a numeric "thread_id" fails
// with the wrong-result error. Replies are parsed and mapped on the main loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "forum/KWForumFollowers.h"
#include "forum/KWForumRemoteDraftList.h"
#include "forum/KWForumRequestParams.h"
#include "forum/KWForumTag.h"
#include "forum/KWForumThread.h"
#include "forum/KWForumThreadList.h"
#include "forum/KWForumTopic.h"
#include "forum/KWForumUser.h"
#include "media/model/KWImageOrAsset.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/URL.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform::net {
class URLSession;
struct URLRequest;
}  // namespace platform::net

namespace tolvan {

// What one image upload's reply body yields: the address under
// "result"/"image_url", the server error of an "error" string (the common
// server table only; an empty one gives the server's catch-all code 99), the
// JSON parser's error, or client error 5 with "image url missing".
platform::Result<std::string> kwForumImageURLFromUploadReply(const platform::Bytes& body);

class KWForumWebService : public std::enable_shared_from_this<KWForumWebService> {
 public:
  struct Hooks {
    // The internal settings' test-server switch, read for every request.
    std::function<bool()> useTestServers;
    // The photo library's picture of an asset (uploads of library items).
    KWImageOrAsset::AssetLoader loadAsset;
    // Null: the shared URL session.
    platform::net::URLSession* session = nullptr;
  };

  explicit KWForumWebService(Hooks hooks);

  // The base address of the region (or of the test service).
  platform::URL forumURLForRegion(const std::string& region) const;
  // Adds "session_key=<key>" after the cookies the request already declares;
  // no key, or one with characters a cookie value cannot hold, adds nothing.
  static void addSessionKeyCookie(const std::optional<std::string>& sessionKey,
                                  platform::net::URLRequest& request);

  // The shared pipeline: the reply object (null when the body is no JSON),
  // after the transport, status and "error" checks.
  rx::Signal<nlohmann::json> requestForumThreadAPI(
      const platform::URL& url, const nlohmann::json& parameters,
      const std::optional<std::string>& sessionKey, const std::string& method,
      const std::optional<std::string>& fieldsMask = std::nullopt);

  rx::Signal<KWForumThreadList> requestThreadListWithParams(const KWForumThreadListParams& params);
  rx::Signal<KWForumThreadList> requestThreadsListByTagWithParams(const KWForumThreadListByTagParams& params);
  rx::Signal<KWForumThread> requestThreadDetailWithParams(const KWForumThreadDetailParams& params);
  // The new thread's id.
  rx::Signal<uint64_t> requestCreateThreadWithParams(const KWForumThreadCreateParams& params);
  rx::Signal<rx::Unit> requestUpdateThreadWithParams(const KWForumThreadUpdateParams& params);
  rx::Signal<rx::Unit> requestDeleteThreadWithParams(const KWForumThreadDeleteParams& params);
  rx::Signal<KWForumTopic> requestForumTopicWithParams(const KWForumTopicParams& params);
  rx::Signal<std::vector<KWForumSticky>> requestForumStickyArr(uint64_t forumID, const std::string& region);
  rx::Signal<KWForumSpecialUser> requestSpecialUserArrForForum(const KWForumSpecialUserParams& params);
  rx::Signal<KWForumTagList> requestForumSearchTagsWithParams(const KWForumSearchTagListParams& params);
  rx::Signal<nlohmann::json> requestThreadLike(bool like, const KWForumThreadLikeParams& params);
  // POST: the reply object; DELETE: null.
  rx::Signal<nlohmann::json> requestUpdateFavourite(bool add, uint64_t forumID, uint64_t threadID,
                                                    const std::optional<std::string>& sessionKey,
                                                    const std::string& region);
  // The reply's "favorite" flag; nullopt when absent or not a flag.
  rx::Signal<std::optional<bool>> requestFavouriteStatus(uint64_t forumID, uint64_t threadID,
                                                         const std::optional<std::string>& sessionKey,
                                                         const std::string& region);
  rx::Signal<std::vector<KWForumUser>> requestUserFolloweeList(uint32_t gameID, uint64_t forumID,
                                                               const std::optional<std::string>& sessionKey,
                                                               const std::string& region);
  rx::Signal<nlohmann::json> requestFollow(bool follow, uint64_t userID, uint64_t forumID,
                                           const std::optional<std::string>& sessionKey,
                                           const std::string& region);
  rx::Signal<KWForumUser> requestForumUser(uint64_t userID, const std::optional<std::string>& sessionKey,
                                           const std::string& region);
  rx::Signal<std::vector<KWForumFollowers>> requestFollowersWithParams(const KWForumFollowersParams& params);
  rx::Signal<KWForumRemoteDraftList> requestUserDraftList(uint64_t forumID,
                                                          const std::optional<std::string>& sessionKey,
                                                          const std::string& region);
  rx::Signal<KWForumDraftInfoList> requestUserDraftInfo(uint64_t forumID,
                                                        const std::vector<uint64_t>& draftIDs,
                                                        const std::optional<std::string>& sessionKey,
                                                        const std::string& region);
  // One picture as JPEG at quality 0.5; the address the service gives it.
  rx::Signal<std::string> uploadThreadImage(const std::shared_ptr<platform::ui::Image>& image,
                                            const std::optional<std::string>& sessionKey,
                                            const std::string& region);
  // Every item's full picture, bounded by the transfer size, uploaded one
  // request each, all at once; the addresses in the items' order (items
  // without a picture leave none). The first failure fails the whole.
  rx::Signal<std::vector<std::string>> uploadThreadImages(const std::vector<KWImageOrAsset>& items,
                                                          const std::optional<std::string>& sessionKey,
                                                          const std::string& region);

  // The base address with `path` appended ("%@" already filled).
  platform::URL apiURL(const std::string& region, const std::string& path) const;

 private:
  // A page of the forum's thread list for either list's parameters (by
  // order or by tag): the same path, the page's start kept on the list.
  template <class Params>
  rx::Signal<KWForumThreadList> threadListPage(const Params& params);
  template <class T>
  rx::Signal<T> mapped(rx::Signal<nlohmann::json> reply,
                       std::function<platform::Result<T>(const nlohmann::json&)> map) const;

  Hooks hooks_;
};

}  // namespace tolvan
