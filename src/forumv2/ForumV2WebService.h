#pragma once
// The HTTP client of the Forum V2 API: one cold producer per endpoint, on the
// typed web service base. It picks the host (the test host, or the live host
// of the user's region), builds each path from the parameters record's ids,
// sends GET records as the query and the writes' payloads as JSON bodies,
// stamps the forum id on the threads and drafts it decodes (the server leaves
// it out), and reads the forum's own error body into ForumV2Error.
//
// The session key travels in the "Session-Key" header only: it is taken out
// of every GET query, so it never lands in a URL (proxies, server access logs
// and the response log line all see URLs).
//
// Hosts are settings: "hosts.test.forumV2" is the test host (the base URL
// ends with "/"); "hosts.live.forumV2" is the live host, whose "{region}"
// becomes the region's domain code ("in.th" for TH, "co.id" for ID, else the
// code in lower case): "forumv2-api.{region}.tolvan.test". A live host
// without it is used whole (one host for every region, as with the
// devserver). A live URL
// that does not parse falls back to the test base URL.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forumv2/ForumV2Category.h"
#include "forumv2/ForumV2Drafts.h"
#include "forumv2/ForumV2Follow.h"
#include "forumv2/ForumV2Payloads.h"
#include "forumv2/ForumV2Reactions.h"
#include "forumv2/ForumV2Search.h"
#include "forumv2/ForumV2ThreadList.h"
#include "forumv2/ForumV2UserStatus.h"
#include "platform/foundation/URL.h"
#include "rx/SignalProducer.h"
#include "webapi/CommonWebResponses.h"
#include "webapi/WebService.h"

namespace tolvan {

// "in.th" for "TH", "co.id" for "ID", else the code in lower case.
std::string forumV2DomainCode(std::string_view region);
// The host of `service` ("forumV2", "forumV2Web") for the environment: the
// configured scheme, host (its "{region}" replaced by the region's
// domain code on the live servers) and port, with no path; nullopt
// when it is not configured or does not form a URL.
std::optional<platform::URL> forumV2HostURL(std::string_view service, bool useTestServers,
                                            std::string_view region);

class ForumV2WebService : public WebService {
 public:
  // `useTestServers`: the internal settings' test-server switch, read for every request.
  explicit ForumV2WebService(std::function<bool()> useTestServers,
                             platform::net::URLSession* session = nullptr);

  // The test base URL (ending with "/"), or the live one of the region.
  platform::URL baseURL(const std::string& region) const;

  // A body {"message": "ERROR_USER_BAN" | "error_user_no_permission"} gives
  // ForumV2Error.server; anything else leaves the web layer's error.
  std::optional<platform::Error> errorFromData(const platform::Bytes& data) const override;

  rx::SignalProducer<ForumV2UserStatus> requestUserStatus(const ForumV2UserStatusParams& params,
                                                          const std::string& region);
  rx::SignalProducer<ForumV2ThreadList> requestThreadList(const ForumV2ThreadListParams& params,
                                                          const std::string& region);
  rx::SignalProducer<ForumV2ThreadList> requestThreadSearch(const ForumV2ThreadSearchParams& params,
                                                            const std::string& region);
  rx::SignalProducer<ForumV2ThreadCreateResponse> requestThreadCreate(const ForumV2ThreadCreateParams& params,
                                                                      const std::string& region);
  rx::SignalProducer<Ok> requestThreadUpdate(const ForumV2ThreadUpdateParams& params,
                                             const std::string& region);
  rx::SignalProducer<Ok> requestThreadDelete(const ForumV2ThreadDeleteParams& params,
                                             const std::string& region);
  rx::SignalProducer<ForumV2Thread> requestThreadDetail(const ForumV2ThreadDetailParams& params,
                                                        const std::string& region);
  rx::SignalProducer<ForumV2PostCreateResponse> requestPostCreate(const ForumV2PostCreateParams& params,
                                                                  const std::string& region);
  rx::SignalProducer<Ok> requestPostUpdate(const ForumV2PostUpdateParams& params, const std::string& region);
  rx::SignalProducer<ForumV2StickyList> requestStickyList(const ForumV2TopicPrams& params,
                                                          const std::string& region);
  rx::SignalProducer<ForumV2Topic> requestTopic(const ForumV2TopicPrams& params, const std::string& region);
  rx::SignalProducer<ForumV2SpecialUser> requestSpecialUsers(const ForumV2TopicPrams& params,
                                                             const std::string& region);
  rx::SignalProducer<ForumV2ReplyCreateResponse> requestReplyCreate(const ForumV2ReplyCreateParams& params,
                                                                    const std::string& region);
  rx::SignalProducer<ForumV2ThreadCreateResponse> requestDraftCreate(const ForumV2ThreadCreateParams& params,
                                                                     const std::string& region);
  rx::SignalProducer<Ok> requestDraftUpdate(const ForumV2ThreadUpdateParams& params,
                                            const std::string& region);
  rx::SignalProducer<ForumV2RemoteDraftIDList> requestDraftIDList(const ForumV2DraftIDListParams& params,
                                                                  const std::string& region);
  // The answer with its forum id stamped, and how many drafts the server's
  // list held before undecodable ones dropped out (`rawCount`).
  struct DraftInfos {
    ForumV2DraftInfosResponse response;
    size_t rawCount = 0;
  };
  rx::SignalProducer<DraftInfos> requestDraftInfos(const ForumV2DraftInfosParams& params,
                                                   const std::string& region);
  rx::SignalProducer<Ok> requestDraftDelete(const ForumV2DraftDeleteParams& params,
                                            const std::string& region);
  rx::SignalProducer<ForumV2Followees> requestFollowees(const ForumV2FollowingParams& params,
                                                        const std::string& region);
  // The region comes from the parameters record.
  rx::SignalProducer<ForumV2Followers> requestFollowers(const ForumV2FollowersParams& params);
  // POST to follow, DELETE to unfollow.
  rx::SignalProducer<Ok> requestFollow(const ForumV2FollowParams& params, bool follow,
                                       const std::string& region);
  // POST to add, DELETE to remove. A removal answers no body: any success
  // delivers an empty response (the caller only needs to know it worked).
  rx::SignalProducer<ForumV2EmotionalActionsResponse> requestEmotionalActions(
      const ForumV2EmotionalActionsParams& params, bool add, const std::string& region);
  rx::SignalProducer<ForumV2CategoryList> requestCategoryList(const ForumV2CategoryParams& params,
                                                              const std::string& region);

  // The request URL: the base URL and "api/forum/forums/<forumID><rest>".
  platform::URL requestURL(const std::string& region, uint64_t forumID, std::string_view rest) const;

 private:
  std::function<bool()> useTestServers_;
};

}  // namespace tolvan
