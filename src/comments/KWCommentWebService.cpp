/*
 * Turns calls about comments, likes, statistics and notifications into JSON POSTs and maps the
 * answers to models. A request method builds its body from a parameter object or by hand, picks a
 * host from an object id or a region, and hands both to requestCommentAPI, which gives back a
 * signal of the reply object. That signal then passes through mapped, status1 or nothing, which
 * decide what counts as success. The body, the host and the choice between guest and user session
 * are fixed when the method is called, while the exchange itself starts at subscription.
 */
#include "comments/KWCommentWebService.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "comments/KWCommentError.h"
#include "comments/KWCommentObjectID.h"
#include "hub/KWRegionCodes.h"
#include "platform/net/URLRequest.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWRegionalHost.h"
#include "webapi/KWWebUtility.h"
#include "webapi/TypedReply.h"

namespace tolvan {

using nlohmann::json;

namespace {

// A cookie value holds no separators, blanks or control characters.
bool isCookieValue(const std::string& value) {
  // An empty key counts as no key. A value refused here or in the loop below does not fail the
  // request; it goes out without the Cookie header.
  if (value.empty()) return false;
  // A ';' would end the value and start another pair, so "a;b=c" is refused whole rather than cut
  // or escaped.
  for (unsigned char c : value)
    if (c <= 0x20 || c >= 0x7f || c == ';' || c == ',' || c == '"' || c == '\\') return false;
  return true;
}

platform::Error replyError(const json& value) {
  // A value that is not a string is an error the service did not name.
  return commentErrorFromErrorString(value.is_string() ? value.get<std::string>()
                                                       : std::string("error_unknown"));
}

}  // namespace

// The hooks are kept and asked again for each request, so a change of region, server set or user
// takes effect with the next call on the same object. The session pointer is not owned here.
KWCommentWebService::KWCommentWebService(KWCommentWebServiceHooks hooks) : hooks_(std::move(hooks)) {}

KWCommentRequester KWCommentWebService::requester() const {
  return hooks_.requester ? hooks_.requester() : KWCommentRequester{};
}

std::optional<platform::URL> KWCommentWebService::commentServiceURLForRegion(
    const std::optional<std::string>& region) const {
  // An unset hook means the live servers.
  const bool test = hooks_.useTestServers && hooks_.useTestServers();
  // A given region wins only if it is a known region code; otherwise the hub's region is asked
  // for. An object id starting with "ev_" therefore ends up at the hub's host, just like a call
  // with no region.
  std::string chosen =
      region && isRegionCode(*region) ? *region : (hooks_.hubRegion ? hooks_.hubRegion() : "SG");
  // The hub's own answer is checked too, because it comes from a hook and may be no region code.
  // After this line the host lookup gets a known code or the fixed "SG".
  if (!isRegionCode(chosen)) chosen = "SG";
  auto host = kwRegionalServiceURL("comments", test, chosen);
  if (!host) return std::nullopt;
  return platform::URL::parse(host->absoluteString() + "/api");
}

std::optional<platform::URL> KWCommentWebService::commentServiceURLForThreadID(
    const std::optional<std::string>& objectID) const {
  // An id without a region gives nullopt, which commentServiceURLForRegion treats like a missing
  // one, so there is still a host to ask.
  return commentServiceURLForRegion(objectID ? comment_region(*objectID) : std::nullopt);
}

rx::Signal<json> KWCommentWebService::requestCommentAPI(const std::optional<platform::URL>& base,
                                                        const std::string& path, const json& body) {
  // Callers pass the optional URL on unchecked. A missing base is reported through the signal like
  // every other failure, so a caller has one error path to handle.
  if (!base) return rx::Signal<json>::error(KWErrorUtility::nilParamError());
  // The base ends in "/api" without a slash and the paths end in one, so "comments/get/" becomes
  // ".../api/comments/get/". A path that starts with a slash would double it.
  auto url = platform::URL::parse(base->absoluteString() + "/" + path);
  if (!url) return rx::Signal<json>::error(KWErrorUtility::wrongParamError());
  platform::net::URLSession* session = hooks_.session;
  // Everything the request needs is captured by value and "this" is not, so a signal may be
  // subscribed to after the service object is gone. The session is captured as a bare pointer and
  // must still live then.
  auto send = [url = *url, body, session](std::optional<std::string> key) {
    return rx::Signal<json>::create([url, body, session, key](const rx::Subscriber<json>& sub) {
      auto request = KWWebUtility::requestMethod("POST", url, std::chrono::seconds(kTimeoutSeconds), body,
                                                 kKWJSONContentType);
      // The cookie goes on this request alone, never into a store shared with other hosts.
      if (key && isCookieValue(*key)) request.setHeader("Cookie", "session_key=" + *key);
      return startTypedExchange(session, request,
                                [sub](const auto& response, const auto& data, const auto& error) {
                                  // The checks run from the outside in: transport and HTTP status,
                                  // then JSON syntax, then the shape, then the service's own
                                  // error. Each failure returns at once, so a subscriber gets
                                  // either one error or one value followed by completion.
                                  if (auto e = KWWebUtility::loggedResponseError(response, error, data)) {
                                    sub.sendError(*e);
                                    return;
                                  }
                                  json reply;
                                  if (auto e = KWJSONAdaptor::parsePruningNulls(data, reply)) {
                                    sub.sendError(*e);
                                    return;
                                  }
                                  // The mapping functions look up members by name, so valid JSON
                                  // such as [1] is turned away here and they only ever see
                                  // objects.
                                  if (!reply.is_object()) {
                                    sub.sendError(KWErrorUtility::wrongClassParamError());
                                    return;
                                  }
                                  // The presence of the key decides, not its value: an answer that
                                  // carries both "error" and usable data still fails.
                                  if (auto it = reply.find("error"); it != reply.end()) {
                                    sub.sendError(replyError(*it));
                                    return;
                                  }
                                  sub.sendNext(reply);
                                  sub.sendCompleted();
                                });
    });
  };
  // In a guest session the key is not even asked for, and the request goes out without a cookie.
  if (!requester().userSession || !hooks_.sessionKey) return send(std::nullopt);
  // take(1) matters: each key that arrives starts a POST, so a source that published a second key
  // would send the same create or delete twice. An error from the key signal ends the request
  // before anything is sent.
  return hooks_.sessionKey().take(1).flattenMap([send](const std::string& key) { return send(key); });
}

// The shared last step of the typed requests. An error of the reply passes by without calling map,
// and a failed mapping becomes an error of the signal, so subscribers can't tell the two apart by
// how they arrive. The body stands in this source file, so it can be instantiated only here.
template <class T>
rx::Signal<T> KWCommentWebService::mapped(rx::Signal<json> reply,
                                          std::function<platform::Result<T>(const json&)> map) {
  return reply.flattenMap([map](const json& value) -> rx::Signal<T> {
    auto result = map(value);
    if (!result) return rx::Signal<T>::error(result.error());
    return rx::Signal<T>::just(std::move(*result));
  });
}

rx::Signal<rx::Unit> KWCommentWebService::status1(rx::Signal<json> reply) {
  return mapped<rx::Unit>(std::move(reply), [](const json& r) -> platform::Result<rx::Unit> {
    // Only an integer 1 is success. {"status": 0} and {} both end as "error_unknown", since
    // neither confirms the action.
    if (jsonIntegerAt<int64_t>(r, "status") == std::optional<int64_t>(1)) return rx::Unit{};
    return commentErrorFromErrorString("error_unknown");
  });
}

rx::Signal<rx::Unit> KWCommentWebService::nothing(rx::Signal<json> reply) {
  // Looser than status1: any reply object without "error" is success and its content is dropped.
  return reply.map([](const json&) { return rx::Unit{}; });
}

rx::Signal<KWCommentPtr> KWCommentWebService::requestComment(uint64_t commentID, const std::string& objectID,
                                                             uint64_t replies) {
  KWCommentRequestParamGetOne p;
  p.objectID = objectID;
  p.commentID = commentID;
  // The same number is sent as "replies" and later stored as fetchedOffset, so the model knows how
  // far its replies were asked for.
  p.replies = replies;
  return mapped<KWCommentPtr>(
      requestCommentAPI(commentServiceURLForThreadID(objectID), "comments/getone/", p.params(requester())),
      [objectID, replies](const json& r) -> platform::Result<KWCommentPtr> {
        const json* c = jsonMember(r, "comment");
        // Without a "comment" member a null value is mapped, which leaves the outcome to the
        // model's own parser.
        auto comment = KWComment::fromJSON(c ? *c : json());
        // Object id and offset come from the request, not from the answer. A failed mapping holds
        // no comment to write to and is returned unchanged.
        if (comment) {
          (*comment)->objectID = objectID;
          (*comment)->fetchedOffset = replies;
        }
        return comment;
      });
}

rx::Signal<json> KWCommentWebService::requestCommentPage(const std::string& objectID, uint64_t rootID,
                                                         uint64_t startIndex, uint64_t size, uint64_t replies,
                                                         uint32_t order) {
  // Serves both levels: the callers differ in rootID, replies and order, while the order of the
  // replies is fixed at 1.
  KWCommentRequestParamGet p;
  p.objectID = objectID;
  p.rootID = rootID;
  p.replies = replies;
  p.startIndex = startIndex;
  p.size = size;
  p.order = order;
  p.repliesOrder = 1;
  return requestCommentAPI(commentServiceURLForThreadID(objectID), "comments/get/", p.params(requester()));
}

rx::Signal<std::vector<KWCommentPtr>> KWCommentWebService::requestCommentArr(const std::string& objectID,
                                                                             uint64_t rootID,
                                                                             uint64_t startIndex,
                                                                             uint64_t batchSize,
                                                                             uint64_t replyCommentSize) {
  // The two literals are replies and order, in that sequence. The first must stay equal to the
  // fetchedOffset set below, or later paging would start from the wrong reply.
  return mapped<std::vector<KWCommentPtr>>(
      requestCommentPage(objectID, rootID, startIndex, batchSize, 2, 2),
      [objectID](const json& r) -> platform::Result<std::vector<KWCommentPtr>> {
        const json* list = jsonMember(r, "comment_list");
        // A missing list is an empty page, not an error; a list with an entry that can't be mapped
        // fails as a whole.
        auto comments = KWComment::arrayFromJSON(list ? *list : json::array());
        if (comments)
          for (auto& c : *comments) {
            c->fetchedOffset = 2;
            c->objectID = objectID;
          }
        return comments;
      });
}

rx::Signal<std::vector<KWCommentReplyPtr>> KWCommentWebService::requestCommentReplyArr(
    const std::string& objectID, uint64_t rootID, uint64_t startIndex, uint64_t batchSize) {
  // Replies travel over the same path as comments, told apart by rootID. They ask for 0 nested
  // replies and order 1, and get no object id or offset afterwards.
  return mapped<std::vector<KWCommentReplyPtr>>(
      requestCommentPage(objectID, rootID, startIndex, batchSize, 0, 1),
      [](const json& r) -> platform::Result<std::vector<KWCommentReplyPtr>> {
        const json* list = jsonMember(r, "comment_list");
        return KWCommentReply::arrayFromJSON(list ? *list : json::array());
      });
}

rx::Signal<rx::Unit> KWCommentWebService::requestDeleteComment(uint64_t commentID,
                                                               const std::string& objectID, bool admin) {
  KWCommentRequestParamCommentID p;
  p.objectID = objectID;
  p.commentID = commentID;
  // The admin flag changes only the path; the body is the same for both.
  return status1(requestCommentAPI(commentServiceURLForThreadID(objectID),
                                   admin ? "comments/admin/delete/" : "comments/delete/",
                                   p.params(requester())));
}

namespace {

platform::Result<uint64_t> positiveCommentID(const json& r) {
  auto id = jsonIntegerAt<uint64_t>(r, "comment_id");
  // Id 0 is treated like a missing id, so a caller never receives a comment id it can't use.
  if (!id || *id == 0) return commentErrorFromErrorString("error_unknown");
  return *id;
}

}  // namespace

rx::Signal<uint64_t> KWCommentWebService::requestCreateComment(const KWCommentRequestParamCreate& params) {
  return mapped<uint64_t>(requestCommentAPI(commentServiceURLForThreadID(params.objectID), "comments/create/",
                                            params.params(requester())),
                          positiveCommentID);
}

rx::Signal<uint64_t> KWCommentWebService::requestUpdateComment(const std::string& objectID,
                                                               uint64_t commentID,
                                                               const std::string& content) {
  KWCommentRequestParamUpdate p;
  p.objectID = objectID;
  p.commentID = commentID;
  p.content = content;
  return mapped<uint64_t>(
      requestCommentAPI(commentServiceURLForThreadID(objectID), "comments/update/", p.params(requester())),
      [commentID](const json& r) -> platform::Result<uint64_t> {
        // Unlike a create, an update already knows its id. An answer without "comment_id" still
        // succeeds and yields the id passed in.
        return jsonIntegerAt<uint64_t>(r, "comment_id").value_or(commentID);
      });
}

rx::Signal<rx::Unit> KWCommentWebService::requestLike(const std::string& objectID, uint64_t commentID,
                                                      bool like) {
  // Like and unlike share one body and differ in the path. The answer's content is ignored, so
  // success means only that no error came back.
  KWCommentRequestParamCommentID p;
  p.objectID = objectID;
  p.commentID = commentID;
  return nothing(requestCommentAPI(commentServiceURLForThreadID(objectID),
                                   like ? "likes/create/" : "likes/delete/", p.params(requester())));
}

rx::Signal<KWCommentThreadStatsPtr> KWCommentWebService::requestObjectStats(const std::string& objectID) {
  KWCommentRequestParam p;
  p.objectID = objectID;
  return mapped<KWCommentThreadStatsPtr>(
      requestCommentAPI(commentServiceURLForThreadID(objectID), "objects/stats/get/", p.params(requester())),
      [](const json& r) { return KWCommentThreadStats::fromJSON(r); });
}

rx::Signal<rx::Unit> KWCommentWebService::requestReadCommentNotification(const std::vector<uint64_t>& ids,
                                                                         std::optional<uint32_t> gameID) {
  KWCommentNotificationParamsRead p;
  p.gameID = gameID;
  p.notifIDArr = ids;
  // Notifications have no object id to take a region from, so this and the other notification
  // calls without a region go to the hub's host.
  return nothing(requestCommentAPI(commentServiceURLForRegion(std::nullopt), "notifications/read/",
                                   p.params(requester())));
}

rx::Signal<rx::Unit> KWCommentWebService::requestReadAllCommentNotification(std::optional<uint32_t> gameID) {
  KWCommentNotificationParams p;
  p.gameID = gameID;
  return nothing(requestCommentAPI(commentServiceURLForRegion(std::nullopt), "notifications/readall/",
                                   p.params(requester())));
}

rx::Signal<KWCommentNotificationUnread> KWCommentWebService::requestUnreadCount(
    std::optional<uint32_t> gameID) {
  KWCommentNotificationParams p;
  p.gameID = gameID;
  return mapped<KWCommentNotificationUnread>(
      requestCommentAPI(commentServiceURLForRegion(std::nullopt), "notifications/unread/get/",
                        p.params(requester())),
      [](const json& r) { return KWCommentNotificationUnread::fromJSON(r); });
}

rx::Signal<std::vector<KWCommentNotification>> KWCommentWebService::requestCommentNotif(
    uint64_t offset, uint64_t size, std::optional<uint32_t> gameID) {
  KWCommentNotificationParamsGet p;
  p.gameID = gameID;
  p.start = offset;
  p.size = size;
  return mapped<std::vector<KWCommentNotification>>(
      requestCommentAPI(commentServiceURLForRegion(std::nullopt), "notifications/get/",
                        p.params(requester())),
      [](const json& r) { return KWCommentNotification::listFromReply(r); });
}

rx::Signal<std::vector<KWCommentNotificationUnreadByGame>> KWCommentWebService::requestUnreadCountByRegion(
    const std::string& region, uint64_t userID) {
  // The region is sent as given even when the host falls back to the hub's, so the two may name
  // different regions.
  json body = {{"region", region}, {"uid", userID}};
  return mapped<std::vector<KWCommentNotificationUnreadByGame>>(
      requestCommentAPI(commentServiceURLForRegion(region), "notifications/game/unread/get/", body),
      [](const json& r) { return KWCommentNotificationUnreadByGame::listFromReply(r); });
}

rx::Signal<std::optional<bool>> KWCommentWebService::requestCommentAdminCheck(
    const KWCommentRequestParamCheckAdmin& params) {
  return mapped<std::optional<bool>>(
      requestCommentAPI(commentServiceURLForRegion(params.region), "roles/admin/check/", params.params()),
      [](const json& r) -> platform::Result<std::optional<bool>> {
        const json* admin = jsonMember(r, "admin");
        // Three outcomes: true, false, or no value when the service did not say. A caller must not
        // read the empty one as a refusal. The numbers 1 and 0 count as true and false.
        if (!admin) return std::optional<bool>();
        if (admin->is_boolean()) return std::optional<bool>(admin->get<bool>());
        if (auto n = jsonInt64(*admin)) return std::optional<bool>(*n != 0);
        return std::optional<bool>();
      });
}

rx::Signal<rx::Unit> KWCommentWebService::requestCommentViewTrack(const std::string& objectID,
                                                                  uint64_t userID) {
  json body = json::object();
  // A guest's view is sent without "uid", whatever userID the caller passed.
  if (requester().userSession) body["uid"] = userID;
  body["obj_id"] = objectID;
  return status1(requestCommentAPI(commentServiceURLForThreadID(objectID), "stats/comments/view/", body));
}

rx::Signal<rx::Unit> KWCommentWebService::requestCommentBan(uint64_t bannedUserID,
                                                            const std::string& objectID,
                                                            double recoverySeconds) {
  json body = {{"uid", requester().currentUserID}};
  // Region, app id and type are read out of the object id, and a part it does not yield is left
  // out of the body rather than sent empty.
  if (auto r = comment_region(objectID)) body["region"] = *r;
  if (auto a = comment_appID(objectID)) body["app_id"] = *a;
  if (auto t = comment_resourceType(objectID)) body["resource_type"] = *t;
  body["banned_uid"] = bannedUserID;
  // Cut toward zero; a duration no whole number holds is sent as none.
  const double cut = std::trunc(recoverySeconds);
  // The bound lies just under 2^53, where a double still holds each whole number exactly, and it
  // keeps the cast in range. 2592000.9 is sent as 2592000; NaN, infinity and 1e16 are sent as 0.
  body["recovery_time"] = std::isfinite(cut) && std::fabs(cut) < 9.0e15 ? static_cast<int64_t>(cut) : 0;
  return nothing(requestCommentAPI(commentServiceURLForThreadID(objectID), "user/ban/", body));
}

rx::Signal<std::vector<KWCommentPtr>> KWCommentWebService::requestHotComments(uint64_t userID,
                                                                              const std::string& objectID) {
  json body = json::object();
  if (requester().userSession) body["uid"] = userID;
  body["obj_id"] = objectID;
  // Tied to the fetchedOffset of 2 below; change both together.
  body["replies"] = 2;
  return mapped<std::vector<KWCommentPtr>>(
      requestCommentAPI(commentServiceURLForThreadID(objectID), "comments/hottest/get/", body),
      [objectID](const json& r) -> platform::Result<std::vector<KWCommentPtr>> {
        const json* list = jsonMember(r, "comment_list");
        auto comments = KWComment::arrayFromJSON(list ? *list : json::array());
        if (comments)
          for (auto& c : *comments) {
            c->fetchedOffset = 2;
            c->objectID = objectID;
          }
        return comments;
      });
}

}  // namespace tolvan
