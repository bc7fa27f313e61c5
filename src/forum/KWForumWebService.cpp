/*
 * Turns forum calls into HTTP exchanges and their replies into models. A request method builds a
 * regional address with apiURL and passes it to requestForumThreadAPI, which adds the session
 * cookie, turns an "error" in the reply into a signal error and emits the JSON; mapped then makes
 * a model or an error of it. Image uploads go their own way, with a multipart form and a reply
 * read by kwForumImageURLFromUploadReply, and several uploads are merged and put back in item
 * order. The session, the asset loader and the test switch come from hooks_.
 */
#include "forum/KWForumWebService.h"

#include <map>

#include <nlohmann/json.hpp>

#include "forum/KWForumError.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/URLRequest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "rx/ProducerBridge.h"
#include "rx/SignalCombine.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWHttpRequestUtility.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWRegionalHost.h"
#include "webapi/KWWebUtility.h"
#include "webapi/TypedReply.h"

namespace tolvan {

using nlohmann::json;

namespace {

constexpr auto kTimeout = std::chrono::seconds(60);
// The last resort of forumURLForRegion. It has to stay a valid URL, because the parse result is
// dereferenced there.
constexpr const char* kFallbackTestBase = "https://forum.test.tolvan.test";
constexpr const char* kUploadPath = "/api/image/upload/";
constexpr const char* kUploadBoundary = "Boundary+0xKWForumImageUpload";

std::string forumWebServiceId(uint64_t v) {
  return std::to_string(v);
}

// A cookie value holds no separators, blanks or control characters.
bool isCookieValue(const std::string& value) {
  // What passes is printable ASCII from '!' (0x21) to '~' (0x7e) without the four characters named
  // below. A value such as "ab;c" is refused whole, not cut or quoted, and an empty one is refused
  // too.
  if (value.empty()) return false;
  for (unsigned char c : value)
    if (c <= 0x20 || c >= 0x7f || c == ';' || c == ',' || c == '"' || c == '\\') return false;
  return true;
}

// The error of a reply's "error" value: a text through the forum's mapping;
// any other value is an error the service did not name.
platform::Error replyError(const json& value) {
  if (value.is_string()) return forumErrorFromReplyString(value.get<std::string>());
  return forumErrorOfType(KWForumErrorType::Other);
}

template <class M>
json paramsJSON(const M& params) {
  // Starting from an empty object means that params which write no field still give {} and not
  // null.
  json out = json::object();
  KWJSONAdaptor::JSONDictionaryFromModel(params, out);
  return out;
}

template <class M>
platform::Result<M> modelOf(const json& value) {
  return KWJSONAdaptor::modelOfClass<M>(value);
}

template <class M>
platform::Result<std::vector<M>> modelsUnder(const json& reply, const char* key) {
  static const json kNull;
  // contains() has to come first, because operator[] on a const json must not be used with a
  // missing key. A reply that is no object or lacks the key is handed on as null, so the adaptor
  // decides what a missing list means. The static null lets the reference bind in both cases
  // without copying the array.
  const json& value = reply.is_object() && reply.contains(key) ? reply[key] : kNull;
  return KWJSONAdaptor::modelsOfClass<M>(value);
}

}  // namespace

// The checks run in a fixed order: a body that does not parse gives the parser's error, a non-null
// "error" gives a server error, and only then is a text at result.image_url accepted. An error
// therefore wins over an address in the same reply, and a reply with neither ends as "image url
// missing".
platform::Result<std::string> kwForumImageURLFromUploadReply(const platform::Bytes& body) {
  json reply;
  if (auto e = KWJSONAdaptor::parse(body, reply)) return *e;
  // This reply is parsed without pruning, unlike those in requestForumThreadAPI, so a null "error"
  // has to be passed over by hand.
  if (reply.is_object() && reply.contains("error") && !reply["error"].is_null()) {
    const json& value = reply["error"];
    // An error that is not a text, such as the number 5, leaves this empty and so ends in the
    // catch-all below.
    std::optional<std::string> text =
        value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
    auto error = text ? KWErrorUtility::parseErrorFromServer(text) : std::nullopt;
    // An empty or unnamed error string is still a refusal: the catch-all code.
    return error ? *error : KWErrorUtility::serverErrorWithCode(99);
  }
  if (reply.is_object()) {
    auto result = reply.find("result");
    if (result != reply.end() && result->is_object()) {
      auto url = result->find("image_url");
      if (url != result->end() && url->is_string()) return url->get<std::string>();
    }
  }
  json info = {{"NSLocalizedDescription", "image url missing"}};
  return KWErrorUtility::deserializingErrorWithInfo(&info);
}

KWForumWebService::KWForumWebService(Hooks hooks) : hooks_(std::move(hooks)) {}

// An unset useTestServers hook counts as false. The lookups fall through until one gives a URL and
// end in the fixed base, so an unknown region still gets an address and callers need no error
// path.
platform::URL KWForumWebService::forumURLForRegion(const std::string& region) const {
  const bool test = hooks_.useTestServers && hooks_.useTestServers();
  if (auto url = kwRegionalServiceURL("forum", test, region)) return *url;
  if (auto url = kwRegionalServiceURL("forum", true, region)) return *url;
  return *platform::URL::parse(kFallbackTestBase);
}

// A path that cannot be joined gives the base itself, so the result is a URL in either case.
platform::URL KWForumWebService::apiURL(const std::string& region, const std::string& path) const {
  platform::URL base = forumURLForRegion(region);
  auto url = KWWebUtility::URLWithBaseUrl(base.absoluteString(), path);
  return url ? *url : base;
}

// A missing or unacceptable key is no error: the request simply goes out without the session
// cookie. Nothing but the arguments is used, so the lambdas below can call this without holding
// the service.
void KWForumWebService::addSessionKeyCookie(const std::optional<std::string>& sessionKey,
                                            platform::net::URLRequest& request) {
  if (!sessionKey || !isCookieValue(*sessionKey)) return;
  // The cookie is the request's host's own ("." + host, path "/"): it goes
  // on this request alone, never into a shared store for other hosts.
  std::string cookies = request.header("Cookie").value_or("");
  // Cookies already on the request are kept, so "a=1" grows to "a=1; session_key=" and the key.
  if (!cookies.empty()) cookies += "; ";
  cookies += "session_key=" + *sessionKey;
  request.setHeader("Cookie", cookies);
}

// The lambda copies its inputs and the session pointer instead of capturing this, so an exchange
// does not depend on the service staying alive. The session is borrowed and has to outlive the
// exchange. The subscriber gets either one JSON value and completion, or one error.
rx::Signal<json> KWForumWebService::requestForumThreadAPI(const platform::URL& url, const json& parameters,
                                                          const std::optional<std::string>& sessionKey,
                                                          const std::string& method,
                                                          const std::optional<std::string>& fieldsMask) {
  platform::net::URLSession* session = hooks_.session;
  return rx::Signal<json>::create(
      [url, parameters, sessionKey, method, fieldsMask, session](const rx::Subscriber<json>& sub) {
        // GET parameters go out as a form; the other methods, DELETE included, send JSON.
        const char* contentType = method == "GET" ? kKWFormContentType : kKWJSONContentType;
        auto request = KWWebUtility::requestMethod(method, url, kTimeout, parameters, contentType);
        addSessionKeyCookie(sessionKey, request);
        // A line break would end the header line early, so a mask containing one is dropped and
        // the request goes out without X-Fields.
        if (fieldsMask && fieldsMask->find_first_of("\r\n") == std::string::npos)
          request.setHeader("X-Fields", *fieldsMask);
        return startTypedExchange(session, request,
                                  [sub](const auto& response, const auto& body, const auto& error) {
                                    // An error found in the response wins over whatever the body
                                    // says; the body is parsed only when there is none.
                                    if (auto e = KWWebUtility::loggedResponseError(response, error, body)) {
                                      sub.sendError(*e);
                                      return;
                                    }
                                    json reply;
                                    // A body that is no JSON does not fail the signal here. Calls
                                    // that end in mapToUnit need no body and still succeed, while
                                    // calls that expect a model pass the null to their mapping,
                                    // which decides.
                                    if (KWJSONAdaptor::parsePruningNulls(body, reply))
                                      reply = nullptr;  // no JSON: an absent reply
                                    if (reply.is_object()) {
                                      // Nulls were pruned by the parse, so "error": null does not
                                      // get this far. Whatever is left under the key refuses the
                                      // request, even a number or an object, and sendNext is then
                                      // not reached.
                                      auto it = reply.find("error");
                                      if (it != reply.end()) {
                                        sub.sendError(replyError(*it));
                                        return;
                                      }
                                    }
                                    sub.sendNext(reply);
                                    sub.sendCompleted();
                                  });
      });
}

// Uses flattenMap rather than map because a value may have to become an error: a failed result
// ends the signal with its own error, a good one is sent on. The mapping function is copied into
// the lambda and may run after the caller has returned, so it has to own what it captures.
template <class T>
rx::Signal<T> KWForumWebService::mapped(rx::Signal<json> reply,
                                        std::function<platform::Result<T>(const json&)> map) const {
  return reply.flattenMap([map](const json& value) -> rx::Signal<T> {
    auto result = map(value);
    if (!result) return rx::Signal<T>::error(result.error());
    return rx::Signal<T>::just(std::move(*result));
  });
}

// Serves the plain list and the list by tag, whose parameter types both offer region, forumID and
// sessionKey. The params are copied into the mapping because they are needed again when the reply
// arrives: updateWithParams has to run on the page before subscribers see it. A failed mapping is
// passed on without that step.
template <class Params>
rx::Signal<KWForumThreadList> KWForumWebService::threadListPage(const Params& params) {
  auto url = apiURL(params.region, "/api/v2/forums/" + forumWebServiceId(params.forumID) + "/threads");
  return mapped<KWForumThreadList>(requestForumThreadAPI(url, paramsJSON(params), params.sessionKey, "GET"),
                                   [params](const json& reply) -> platform::Result<KWForumThreadList> {
                                     auto list = modelOf<KWForumThreadList>(reply);
                                     if (list) list->updateWithParams(params);
                                     return list;
                                   });
}

rx::Signal<KWForumThreadList> KWForumWebService::requestThreadListWithParams(
    const KWForumThreadListParams& params) {
  return threadListPage(params);
}

rx::Signal<KWForumThreadList> KWForumWebService::requestThreadsListByTagWithParams(
    const KWForumThreadListByTagParams& params) {
  return threadListPage(params);
}

rx::Signal<KWForumThread> KWForumWebService::requestThreadDetailWithParams(
    const KWForumThreadDetailParams& params) {
  auto url = apiURL(params.region, "/api/v2/forums/" + forumWebServiceId(params.forumID) + "/threads/" +
                                       forumWebServiceId(params.threadID));
  return mapped<KWForumThread>(requestForumThreadAPI(url, paramsJSON(params), params.sessionKey, "GET"),
                               [](const json& reply) { return modelOf<KWForumThread>(reply); });
}

// Params that cannot be turned into a body give an error signal at once, and nothing is sent.
// After a reply, an id that is missing, unreadable or 0 gives wrongResultError. That error comes
// after the request went out, so it is no proof that no thread was created.
rx::Signal<uint64_t> KWForumWebService::requestCreateThreadWithParams(
    const KWForumThreadCreateParams& params) {
  auto body = params.parametersJSON();
  if (!body) return rx::Signal<uint64_t>::error(body.error());
  auto url = apiURL(params.region, "/api/v2/forums/" + forumWebServiceId(params.forumID) + "/threads");
  return mapped<uint64_t>(requestForumThreadAPI(url, *body, params.sessionKey, "POST"),
                          [](const json& reply) -> platform::Result<uint64_t> {
                            // Without the new id the thread cannot be named: that is no success.
                            if (reply.is_object()) {
                              auto it = reply.find("thread_id");
                              if (it != reply.end())
                                if (auto id = jsonUInt64(*it); id && *id != 0) return *id;
                            }
                            return KWErrorUtility::wrongResultError();
                          });
}

// The body is checked before sending, as for a new thread. The contents of the reply are dropped:
// a reply without an error is the whole answer.
rx::Signal<rx::Unit> KWForumWebService::requestUpdateThreadWithParams(
    const KWForumThreadUpdateParams& params) {
  auto body = params.parametersJSON();
  if (!body) return rx::Signal<rx::Unit>::error(body.error());
  auto url = apiURL(params.region, "/api/v2/forums/" + forumWebServiceId(params.forumID) + "/threads/" +
                                       forumWebServiceId(params.threadID));
  return requestForumThreadAPI(url, *body, params.sessionKey, "PUT").mapToUnit();
}

rx::Signal<rx::Unit> KWForumWebService::requestDeleteThreadWithParams(
    const KWForumThreadDeleteParams& params) {
  // The path ends at the forum's threads and names no thread, so what to delete has to come from
  // the params in the JSON body.
  auto url = apiURL(params.region, "/api/v2/forums/" + forumWebServiceId(params.forumID) + "/threads");
  return requestForumThreadAPI(url, paramsJSON(params), params.sessionKey, "DELETE").mapToUnit();
}

rx::Signal<KWForumTopic> KWForumWebService::requestForumTopicWithParams(const KWForumTopicParams& params) {
  auto url = apiURL(params.region, "/api/v2/forums/" + forumWebServiceId(params.forumID) + "/topic");
  return mapped<KWForumTopic>(requestForumThreadAPI(url, paramsJSON(params), params.sessionKey, "GET"),
                              [](const json& reply) { return modelOf<KWForumTopic>(reply); });
}

// Asked without a session key. The entries are taken from "sticky_threads", and a reply without
// that key reaches the adaptor as null.
rx::Signal<std::vector<KWForumSticky>> KWForumWebService::requestForumStickyArr(uint64_t forumID,
                                                                                const std::string& region) {
  auto url = apiURL(region, "/api/v2/forums/" + forumWebServiceId(forumID) + "/sticky");
  return mapped<std::vector<KWForumSticky>>(
      requestForumThreadAPI(url, json{{"forumID", forumID}}, std::nullopt, "GET"),
      [](const json& reply) { return modelsUnder<KWForumSticky>(reply, "sticky_threads"); });
}

// Reads a list but uses POST, so the params travel as JSON and not as a form. No session key is
// sent.
rx::Signal<KWForumSpecialUser> KWForumWebService::requestSpecialUserArrForForum(
    const KWForumSpecialUserParams& params) {
  auto url = apiURL(params.region, "/api/user/special/list/get/");
  return mapped<KWForumSpecialUser>(requestForumThreadAPI(url, paramsJSON(params), std::nullopt, "POST"),
                                    [](const json& reply) { return modelOf<KWForumSpecialUser>(reply); });
}

rx::Signal<KWForumTagList> KWForumWebService::requestForumSearchTagsWithParams(
    const KWForumSearchTagListParams& params) {
  auto url = apiURL(params.region, "/api/v2/forums/" + forumWebServiceId(params.forumID) + "/tags");
  return mapped<KWForumTagList>(requestForumThreadAPI(url, paramsJSON(params), std::nullopt, "GET"),
                                [](const json& reply) { return modelOf<KWForumTagList>(reply); });
}

// Liking and unliking differ in the path alone. The reply is handed on unmapped, after the shared
// check for "error".
rx::Signal<json> KWForumWebService::requestThreadLike(bool like, const KWForumThreadLikeParams& params) {
  auto url = apiURL(params.region, like ? "/api/thread/like/create/" : "/api/thread/like/cancel/");
  return requestForumThreadAPI(url, paramsJSON(params), params.sessionKey, "POST");
}

// Both directions share one address: POST adds the thread and DELETE removes it.
rx::Signal<json> KWForumWebService::requestUpdateFavourite(bool add, uint64_t forumID, uint64_t threadID,
                                                           const std::optional<std::string>& sessionKey,
                                                           const std::string& region) {
  auto url = apiURL(region, "/api/v2/forums/" + forumWebServiceId(forumID) + "/favorites");
  auto reply = requestForumThreadAPI(url, json{{"thread_id", threadID}}, sessionKey, add ? "POST" : "DELETE");
  if (add) return reply;
  // Removing gives a null JSON whatever the server answered, so callers cannot come to depend on
  // that body; errors still pass through.
  return reply.map([](const json&) { return json(); });
}

rx::Signal<std::optional<bool>> KWForumWebService::requestFavouriteStatus(
    uint64_t forumID, uint64_t threadID, const std::optional<std::string>& sessionKey,
    const std::string& region) {
  auto url = apiURL(region, "/api/v2/forums/" + forumWebServiceId(forumID) + "/favorites");
  return requestForumThreadAPI(url, json{{"thread_id", threadID}}, sessionKey, "GET")
      .map([](const json& reply) -> std::optional<bool> {
        if (!reply.is_object()) return std::nullopt;
        auto it = reply.find("favorite");
        // Only a real boolean counts. A reply with the text "true" or the number 1 gives no value,
        // which callers can tell from false, and it does not fail the signal.
        if (it == reply.end() || !it->is_boolean()) return std::nullopt;
        return it->get<bool>();
      });
}

rx::Signal<std::vector<KWForumUser>> KWForumWebService::requestUserFolloweeList(
    uint32_t, uint64_t forumID, const std::optional<std::string>& sessionKey, const std::string& region) {
  auto url = apiURL(region, "/api/v2/forums/" + forumWebServiceId(forumID) + "/followees");
  return mapped<std::vector<KWForumUser>>(
      requestForumThreadAPI(url, json::object(), sessionKey, "GET"),
      [](const json& reply) { return modelsUnder<KWForumUser>(reply, "followee_list"); });
}

// Works like requestUpdateFavourite: the method chooses the direction, and unfollowing replaces
// the reply with a null JSON. The forum stands in the path and the other user in the parameters.
rx::Signal<json> KWForumWebService::requestFollow(bool follow, uint64_t userID, uint64_t forumID,
                                                  const std::optional<std::string>& sessionKey,
                                                  const std::string& region) {
  auto url = apiURL(region, "/api/v2/forums/" + forumWebServiceId(forumID) + "/follows");
  auto reply =
      requestForumThreadAPI(url, json{{"followee_uid", userID}}, sessionKey, follow ? "POST" : "DELETE");
  if (follow) return reply;
  return reply.map([](const json&) { return json(); });
}

rx::Signal<KWForumUser> KWForumWebService::requestForumUser(uint64_t userID,
                                                            const std::optional<std::string>& sessionKey,
                                                            const std::string& region) {
  auto url = apiURL(region, "/api/v2/users/" + forumWebServiceId(userID));
  return mapped<KWForumUser>(
      requestForumThreadAPI(url, json{{"followee", false}, {"follower_count", true}}, sessionKey, "POST"),
      [](const json& reply) -> platform::Result<KWForumUser> {
        static const json kNull;
        // Goes down from result to user, with the static null standing in where a level is missing
        // or is no object. A reply of {"result": {}} thus hands a null to modelOf. The pointers
        // refer into reply and must not be kept beyond this call.
        const json* result = reply.is_object() && reply.contains("result") ? &reply["result"] : &kNull;
        const json* user = result->is_object() && result->contains("user") ? &(*result)["user"] : &kNull;
        return modelOf<KWForumUser>(*user);
      });
}

rx::Signal<std::vector<KWForumFollowers>> KWForumWebService::requestFollowersWithParams(
    const KWForumFollowersParams& params) {
  auto url = apiURL(params.region, "/api/v2/forums/" + forumWebServiceId(params.forumID) + "/followers");
  return mapped<std::vector<KWForumFollowers>>(
      requestForumThreadAPI(url, paramsJSON(params), params.sessionKey, "GET"),
      [](const json& reply) { return modelsUnder<KWForumFollowers>(reply, "target_followers"); });
}

// Asks for update times and ids alone, by way of the field mask. The ids can then be given to
// requestUserDraftInfo, which asks the same address for the drafts themselves without a mask.
rx::Signal<KWForumRemoteDraftList> KWForumWebService::requestUserDraftList(
    uint64_t forumID, const std::optional<std::string>& sessionKey, const std::string& region) {
  auto url = apiURL(region, "/api/v2/users/me/drafts");
  return mapped<KWForumRemoteDraftList>(
      requestForumThreadAPI(url, json{{"forum_id", forumID}, {"filter", 1}}, sessionKey, "GET",
                            std::string("drafts{update_time,id}")),
      [forumID](const json& reply) -> platform::Result<KWForumRemoteDraftList> {
        auto list = modelOf<KWForumRemoteDraftList>(reply);
        // The mask does not ask for the forum, so it is filled in from the request.
        if (list) list->forumID = forumID;
        return list;
      });
}

rx::Signal<KWForumDraftInfoList> KWForumWebService::requestUserDraftInfo(
    uint64_t forumID, const std::vector<uint64_t>& draftIDs, const std::optional<std::string>& sessionKey,
    const std::string& region) {
  std::string joined;
  // Puts a comma before each id but the first: {3, 5} gives "3,5" and an empty list gives "". An
  // id never prints as an empty text, so joined is empty for the first one alone.
  for (uint64_t d : draftIDs) joined += (joined.empty() ? "" : ",") + forumWebServiceId(d);
  auto url = apiURL(region, "/api/v2/users/me/drafts");
  return mapped<KWForumDraftInfoList>(
      requestForumThreadAPI(url, json{{"forum_id", forumID}, {"filter", 2}, {"draft_ids", joined}},
                            sessionKey, "GET"),
      [forumID](const json& reply) -> platform::Result<KWForumDraftInfoList> {
        auto list = modelOf<KWForumDraftInfoList>(reply);
        if (!list) return list;
        list->forumID = forumID;
        // A reply without drafts stays without them; it is not turned into an empty list.
        if (list->drafts) {
          for (auto& draft : *list->drafts) {
            KWForumThreadBuilder builder(draft);
            // Forum, thread id and draft flag make up a thread's identity. The forum is taken from
            // the request and the flag is set to true whatever the reply says, so that a draft
            // fetched here compares equal to the same draft known by its object id. The builder
            // carries the other fields over.
            builder.threadObjID = KWForumThreadObjectID(forumID, draft.threadID(), true);
            draft = KWForumThread(builder);
          }
        }
        return list;
      });
}

// A null image is refused at once. The base address is worked out here and copied into the lambda,
// so a later change of the test switch does not move an upload that was already asked for. As in
// requestForumThreadAPI, the lambda borrows the session and does not hold the service.
rx::Signal<std::string> KWForumWebService::uploadThreadImage(
    const std::shared_ptr<platform::ui::Image>& image, const std::optional<std::string>& sessionKey,
    const std::string& region) {
  if (!image) return rx::Signal<std::string>::error(KWErrorUtility::nilParamError());
  platform::net::URLSession* session = hooks_.session;
  std::string base = forumURLForRegion(region).absoluteString();
  return rx::Signal<std::string>::create(
      [image, sessionKey, base, session](const rx::Subscriber<std::string>& sub) {
        auto jpeg = platform::ui::encodeJPEG(*image, 0.5);
        // A picture that cannot be encoded ends the signal like a form that cannot be built. The
        // empty Disposable is returned because there is no exchange to cancel yet.
        if (!jpeg) {
          sub.sendError(KWErrorUtility::wrongParamError());
          return rx::Disposable();
        }
        auto request = KWHttpRequestUtility::requestForMultipartForm(
            base, kUploadPath, kTimeout, json::object(), platform::Bytes(jpeg->begin(), jpeg->end()), "file",
            "file", kUploadBoundary, "image/jpeg");
        if (!request) {
          sub.sendError(KWErrorUtility::wrongParamError());
          return rx::Disposable();
        }
        addSessionKeyCookie(sessionKey, *request);
        return startTypedExchange(session, *request,
                                  [sub](const auto& response, const auto& body, const auto& error) {
                                    if (auto e = KWWebUtility::loggedResponseError(response, error, body)) {
                                      sub.sendError(*e);
                                      return;
                                    }
                                    // Upload replies have their own error rules and nesting, so
                                    // they are read here and not through requestForumThreadAPI.
                                    auto url = kwForumImageURLFromUploadReply(body);
                                    if (!url) {
                                      sub.sendError(url.error());
                                      return;
                                    }
                                    sub.sendNext(*url);
                                    sub.sendCompleted();
                                  });
      });
}

// Gives the addresses in item order, however the uploads overlap. Items without a picture are left
// out, so the result can be shorter than items and a position in it need not be the item's own. If
// one upload fails, the merged signal fails and no list is sent.
rx::Signal<std::vector<std::string>> KWForumWebService::uploadThreadImages(
    const std::vector<KWImageOrAsset>& items, const std::optional<std::string>& sessionKey,
    const std::string& region) {
  using Pair = std::pair<size_t, std::string>;
  std::vector<rx::Signal<Pair>> uploads;
  // The deferred steps hold the service weakly, so waiting uploads do not keep it alive.
  std::weak_ptr<KWForumWebService> weak = platform::weakSelf(this);
  for (size_t i = 0; i < items.size(); ++i) {
    auto full = items[i].fullResolutionImage(hooks_.loadAsset);
    if (!full) continue;  // neither an image nor an asset: nothing to send
    // A copy for the deferred lambda, since full ends with this turn of the loop and the lambda
    // runs later.
    auto producer = *full;
    uploads.push_back(rx::Signal<Pair>::defer([weak, producer, i, sessionKey, region]() -> rx::Signal<Pair> {
      auto self = weak.lock();
      if (!self) return rx::Signal<Pair>::error(KWErrorUtility::nilParamError());
      return rx::toSignal(producer).flattenMap(
          [weak, i, sessionKey, region](const std::shared_ptr<platform::ui::Image>& image) {
            auto service = weak.lock();
            // Here a missing service or picture gives an empty signal, which drops the item
            // without failing the others. The check before loading, in contrast, reports an error.
            if (!service || !image) return rx::Signal<Pair>::empty();
            // Resizing comes before uploadThreadImage, so the JPEG is made from the bounded
            // picture. A null result would be refused there as a nil parameter.
            auto bounded = kwResizeImageToFit(image, kwOptimalTransferSizeForSize(image->size()));
            return service->uploadThreadImage(bounded, sessionKey, region).map([i](const std::string& url) {
              return Pair{i, url};
            });
          });
    }));
  }
  // With nothing to send, subscribers still get one value, an empty list.
  if (uploads.empty()) return rx::Signal<std::vector<std::string>>::just({});
  return rx::Signal<Pair>::merge(uploads).collect().map([](const std::vector<Pair>& pairs) {
    // Uploads finish in whatever order the network allows, and the map sorts them by item index.
    // With three items, the second of them skipped and the third done first, the pairs arrive as 2
    // then 0 and the addresses come out as 0 then 2.
    std::map<size_t, std::string> byIndex(pairs.begin(), pairs.end());
    std::vector<std::string> urls;
    urls.reserve(byIndex.size());
    for (auto& [index, url] : byIndex) urls.push_back(url);
    return urls;
  });
}

}  // namespace tolvan
