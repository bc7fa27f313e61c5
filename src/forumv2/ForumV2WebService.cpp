/*
 * Turns parameter records into HTTP requests for the forum and the answers back into typed
 * records. Each endpoint method follows one path: requestURL puts the ids behind the base URL,
 * wireObject makes the JSON to send with the session key taken out, and keyOf hands that key over
 * separately for the header. The inherited requestJSONParams then builds the producer, and a few
 * methods map its result to add the forum id or change its type. Failed answers are offered to
 * errorFromData, which recognises the forum's own messages.
 */
#include "forumv2/ForumV2WebService.h"

#include <nlohmann/json.hpp>

#include "forumv2/ForumV2Error.h"
#include "platform/foundation/BoundedJSON.h"
#include "webapi/KWRegionalHost.h"

namespace tolvan {

using nlohmann::json;

namespace {

// The full-drafts answer read leniently, with the number of drafts the
// server listed (so a caller can tell "none listed" from "none readable").
struct ForumV2DraftInfosWire {
  ForumV2DraftInfosResponse response;
  size_t rawCount = 0;
  KW_JSON_MODEL(ForumV2DraftInfosWire)
};
// The response is decoded by its own overload, and an error there returns before the count is set.
// The count is taken from the raw JSON, so entries that the lenient decoding dropped still count:
// a list of 3 with one unreadable entry gives 2 drafts and a rawCount of 3.
KWJSONReadError fv2Decode(const json& v, ForumV2DraftInfosWire& out, const DecodeContext& cx) {
  if (auto e = fv2Decode(v, out.response, cx)) return e;
  // The order of the tests matters: indexing a const json by a key it lacks is undefined, so
  // "drafts" is looked up only once the value is known to be an object that has it. A missing or
  // non-array list counts as 0.
  out.rawCount = v.is_object() && v.contains("drafts") && v["drafts"].is_array() ? v["drafts"].size() : 0;
  return std::nullopt;
}
// rawCount is not written, as it is no field of the wire format; decoding works it out from the
// list again.
void fv2Encode(const ForumV2DraftInfosWire& v, json& out, const EncodeOptions& ex) {
  fv2Encode(v.response, out, ex);
}
FORUMV2_JSON_SCHEMA(ForumV2DraftInfosWire)

// Parameters as the wire carries them: the record's JSON without the
// session key, which goes in the header alone.
template <class Record>
json wireObject(const Record& record) {
  json out;
  fv2Encode(record, out, EncodeOptions{});
  // erase by key throws on a JSON value that is not an object, hence the check. On an object,
  // erasing an absent key does nothing, so both spellings can be removed without looking first.
  // Only the top level is searched, so a key nested deeper would stay in.
  if (out.is_object()) {
    out.erase("session_key");
    out.erase("sessionKey");
  }
  return out;
}

// Some records hold the session key as an optional, others as a plain string; the two overloads
// let every endpoint write keyOf(params.sessionKey) the same way. An absent key stays nullopt.
std::optional<std::string> keyOf(const std::optional<std::string>& key) {
  return key;
}
// The result always holds a value here, even for an empty string, so an empty key is not the same
// as an absent one.
std::optional<std::string> keyOf(const std::string& key) {
  return key;
}

}  // namespace

std::string forumV2DomainCode(std::string_view region) {
  return kwRegionDomainCode(region);
}

std::optional<platform::URL> forumV2HostURL(std::string_view service, bool useTestServers,
                                            std::string_view region) {
  return kwRegionalServiceURL(service, useTestServers, region);
}

ForumV2WebService::ForumV2WebService(std::function<bool()> useTestServers, platform::net::URLSession* session)
    : WebService(session), useTestServers_(std::move(useTestServers)) {}

// The test switch wins over the region. With it off, the region's live host is used, and the test
// host steps in when no live URL can be formed, for example for the region "S G/", which cannot be
// part of a host name.
platform::URL ForumV2WebService::baseURL(const std::string& region) const {
  auto testURL = [] {
    // The region is left empty because the test host is the same for all regions.
    auto url = forumV2HostURL("forumV2", true, "");
    auto text = (url ? url->absoluteString() : std::string("https://forumv2-api.test.tolvan.test"));
    if (text.empty() || text.back() != '/') text += "/";
    return *platform::URL::parse(text);
  };
  // Calling an empty std::function throws, so it is tested first; without a switch the live host
  // is used.
  if (useTestServers_ && useTestServers_()) return testURL();
  auto live = forumV2HostURL("forumV2", false, region);
  // The live URL is returned as it was formed, without a slash being added, so a caller that
  // appends a path has to see to the slash itself, as requestURL does.
  return live ? *live : testURL();
}

platform::URL ForumV2WebService::requestURL(const std::string& region, uint64_t forumID,
                                            std::string_view rest) const {
  std::string base = baseURL(region).absoluteString();
  // The test base ends with a slash and a live one may not; this makes both join "api/" with
  // exactly one.
  if (base.empty() || base.back() != '/') base += "/";
  std::string text = base + "api/forum/forums/" + std::to_string(forumID) + std::string(rest);
  auto url = platform::URL::parse(text);
  // Text that does not parse as a URL gives the bare base URL, so the method has a result in
  // either case.
  return url ? *url : baseURL(region);
}

// Each nullopt means "not a forum error" and leaves the choice of error to the web layer. The
// message is matched with its exact case: "ERROR_USER_BAN" is known, "error_user_ban" is not.
std::optional<platform::Error> ForumV2WebService::errorFromData(const platform::Bytes& data) const {
  auto parsed = platform::parseBoundedJSON(data);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  auto it = parsed->find("message");
  // get<std::string>() throws on any other JSON type, so a numeric or null message has to be
  // turned away here.
  if (it == parsed->end() || !it->is_string()) return std::nullopt;
  auto message = forumV2ServerErrorMessageFromRawValue(it->get<std::string>());
  if (!message) return std::nullopt;
  return ForumV2Error::server(*message).toError();
}

namespace {
// Brings its own leading slash, so path pieces can be joined directly: "/threads" and 42 give
// "/threads/42".
std::string forumV2WebServiceIds(uint64_t a) {
  return "/" + std::to_string(a);
}
}  // namespace

rx::SignalProducer<ForumV2UserStatus> ForumV2WebService::requestUserStatus(
    const ForumV2UserStatusParams& params, const std::string& region) {
  return requestJSONParams<ForumV2UserStatus>(requestURL(region, params.forumID, "/users/status"),
                                              wireObject(params), HTTPMethod::GET, std::nullopt,
                                              keyOf(params.sessionKey));
}

// The forum id goes out twice, in the path and as the query's forum_id, because the whole record
// is sent. It is also copied into a local for the lambda: the answer arrives later, when the
// caller's `params` may be gone, so capturing the reference would not do.
rx::SignalProducer<ForumV2ThreadList> ForumV2WebService::requestThreadList(
    const ForumV2ThreadListParams& params, const std::string& region) {
  uint64_t forumID = params.forumID;
  return requestJSONParams<ForumV2ThreadList>(requestURL(region, forumID, "/threads"), wireObject(params),
                                              HTTPMethod::GET, std::nullopt, keyOf(params.sessionKey))
      .map([forumID](ForumV2ThreadList list) {
        for (auto& thread : list.threads) thread.forumID = forumID;
        return list;
      });
}

// A read sent as a POST: the search payload travels as the body, while the forum id goes in the
// path and the key in the header.
rx::SignalProducer<ForumV2ThreadList> ForumV2WebService::requestThreadSearch(
    const ForumV2ThreadSearchParams& params, const std::string& region) {
  uint64_t forumID = params.forumID;
  return requestJSONParams<ForumV2ThreadList>(requestURL(region, forumID, "/threads/search"),
                                              wireObject(params.payload), HTTPMethod::POST, std::nullopt,
                                              keyOf(params.sessionKey))
      .map([forumID](ForumV2ThreadList list) {
        for (auto& thread : list.threads) thread.forumID = forumID;
        return list;
      });
}

// Shares its path with requestThreadList; the HTTP method alone tells the server which one is
// meant.
rx::SignalProducer<ForumV2ThreadCreateResponse> ForumV2WebService::requestThreadCreate(
    const ForumV2ThreadCreateParams& params, const std::string& region) {
  return requestJSONParams<ForumV2ThreadCreateResponse>(requestURL(region, params.forumID, "/threads"),
                                                        wireObject(params.payload), HTTPMethod::POST,
                                                        std::nullopt, keyOf(params.sessionKey));
}

rx::SignalProducer<Ok> ForumV2WebService::requestThreadUpdate(const ForumV2ThreadUpdateParams& params,
                                                              const std::string& region) {
  return requestJSONParams<Ok>(
      requestURL(region, params.forumID, "/threads" + forumV2WebServiceIds(params.threadID)),
      wireObject(params.payload), HTTPMethod::PUT, std::nullopt, keyOf(params.sessionKey));
}

// This DELETE carries a JSON body, the payload that goes with the deletion.
rx::SignalProducer<Ok> ForumV2WebService::requestThreadDelete(const ForumV2ThreadDeleteParams& params,
                                                              const std::string& region) {
  return requestJSONParams<Ok>(
      requestURL(region, params.forumID, "/threads" + forumV2WebServiceIds(params.threadID)),
      wireObject(params.payload), HTTPMethod::DELETE, std::nullopt, keyOf(params.sessionKey));
}

// The ids in the path say everything, so an empty object is passed and the request has neither
// query nor body. The forum id is stamped on the single thread as it is on those of a list.
rx::SignalProducer<ForumV2Thread> ForumV2WebService::requestThreadDetail(
    const ForumV2ThreadDetailParams& params, const std::string& region) {
  uint64_t forumID = params.forumID;
  return requestJSONParams<ForumV2Thread>(
             requestURL(region, forumID, "/threads" + forumV2WebServiceIds(params.threadID)), json::object(),
             HTTPMethod::GET, std::nullopt, keyOf(params.sessionKey))
      .map([forumID](ForumV2Thread thread) {
        thread.forumID = forumID;
        return thread;
      });
}

rx::SignalProducer<ForumV2PostCreateResponse> ForumV2WebService::requestPostCreate(
    const ForumV2PostCreateParams& params, const std::string& region) {
  return requestJSONParams<ForumV2PostCreateResponse>(
      requestURL(region, params.forumID, "/threads" + forumV2WebServiceIds(params.threadID) + "/posts"),
      wireObject(params.payload), HTTPMethod::POST, std::nullopt, keyOf(params.sessionKey));
}

// Both ids are needed to address a post: thread 3 and post 9 give "/threads/3/posts/9".
rx::SignalProducer<Ok> ForumV2WebService::requestPostUpdate(const ForumV2PostUpdateParams& params,
                                                            const std::string& region) {
  return requestJSONParams<Ok>(requestURL(region, params.forumID,
                                          "/threads" + forumV2WebServiceIds(params.threadID) + "/posts" +
                                              forumV2WebServiceIds(params.postID)),
                               wireObject(params.payload), HTTPMethod::PUT, std::nullopt,
                               keyOf(params.sessionKey));
}

// The sticky list, the topic and the special users take the same record type. Its key is optional,
// and without one the request goes out with no Session-Key header.
rx::SignalProducer<ForumV2StickyList> ForumV2WebService::requestStickyList(const ForumV2TopicPrams& params,
                                                                           const std::string& region) {
  return requestJSONParams<ForumV2StickyList>(requestURL(region, params.forumID, "/sticky"),
                                              wireObject(params), HTTPMethod::GET, std::nullopt,
                                              keyOf(params.sessionKey));
}

rx::SignalProducer<ForumV2Topic> ForumV2WebService::requestTopic(const ForumV2TopicPrams& params,
                                                                 const std::string& region) {
  return requestJSONParams<ForumV2Topic>(requestURL(region, params.forumID, "/topic"), wireObject(params),
                                         HTTPMethod::GET, std::nullopt, keyOf(params.sessionKey));
}

rx::SignalProducer<ForumV2SpecialUser> ForumV2WebService::requestSpecialUsers(const ForumV2TopicPrams& params,
                                                                              const std::string& region) {
  return requestJSONParams<ForumV2SpecialUser>(requestURL(region, params.forumID, "/users/special/list"),
                                               wireObject(params), HTTPMethod::GET, std::nullopt,
                                               keyOf(params.sessionKey));
}

// One level below a post: "/threads/3/posts/9/replies" for thread 3 and post 9.
rx::SignalProducer<ForumV2ReplyCreateResponse> ForumV2WebService::requestReplyCreate(
    const ForumV2ReplyCreateParams& params, const std::string& region) {
  return requestJSONParams<ForumV2ReplyCreateResponse>(
      requestURL(region, params.forumID,
                 "/threads" + forumV2WebServiceIds(params.threadID) + "/posts" +
                     forumV2WebServiceIds(params.postID) + "/replies"),
      wireObject(params.payload), HTTPMethod::POST, std::nullopt, keyOf(params.sessionKey));
}

// Drafts reuse the thread records in both directions, so the new draft's id comes back in the
// response's threadID.
rx::SignalProducer<ForumV2ThreadCreateResponse> ForumV2WebService::requestDraftCreate(
    const ForumV2ThreadCreateParams& params, const std::string& region) {
  return requestJSONParams<ForumV2ThreadCreateResponse>(requestURL(region, params.forumID, "/drafts"),
                                                        wireObject(params.payload), HTTPMethod::POST,
                                                        std::nullopt, keyOf(params.sessionKey));
}

// params.threadID holds the id of the draft here, not of a published thread; it goes behind
// "/drafts".
rx::SignalProducer<Ok> ForumV2WebService::requestDraftUpdate(const ForumV2ThreadUpdateParams& params,
                                                             const std::string& region) {
  return requestJSONParams<Ok>(
      requestURL(region, params.forumID, "/drafts" + forumV2WebServiceIds(params.threadID)),
      wireObject(params.payload), HTTPMethod::PUT, std::nullopt, keyOf(params.sessionKey));
}

// Has the same method and path as requestDraftInfos; what differs is the query made from the
// record, and the type the answer is decoded into. Keep the closing slash of the path the same in
// both.
rx::SignalProducer<ForumV2RemoteDraftIDList> ForumV2WebService::requestDraftIDList(
    const ForumV2DraftIDListParams& params, const std::string& region) {
  return requestJSONParams<ForumV2RemoteDraftIDList>(requestURL(region, params.forumID, "/me/drafts/"),
                                                     wireObject(params), HTTPMethod::GET, std::nullopt,
                                                     keyOf(params.sessionKey));
}

// Decodes into the wire type first, because the response record alone cannot tell how many drafts
// were listed before unreadable ones dropped out.
rx::SignalProducer<ForumV2WebService::DraftInfos> ForumV2WebService::requestDraftInfos(
    const ForumV2DraftInfosParams& params, const std::string& region) {
  uint64_t forumID = params.forumID;
  return requestJSONParams<ForumV2DraftInfosWire>(requestURL(region, forumID, "/me/drafts/"),
                                                  wireObject(params), HTTPMethod::GET, std::nullopt,
                                                  keyOf(params.sessionKey))
      .map([forumID](ForumV2DraftInfosWire wire) {
        for (auto& draft : wire.response.drafts) draft.forumID = forumID;
        // Moving the response out leaves rawCount untouched, as it is a separate member; the
        // stamping above has to come before the move.
        return DraftInfos{std::move(wire.response), wire.rawCount};
      });
}

rx::SignalProducer<Ok> ForumV2WebService::requestDraftDelete(const ForumV2DraftDeleteParams& params,
                                                             const std::string& region) {
  return requestJSONParams<Ok>(
      requestURL(region, params.forumID, "/drafts" + forumV2WebServiceIds(params.draftID)),
      wireObject(params.payload), HTTPMethod::DELETE, std::nullopt, keyOf(params.sessionKey));
}

rx::SignalProducer<ForumV2Followees> ForumV2WebService::requestFollowees(const ForumV2FollowingParams& params,
                                                                         const std::string& region) {
  return requestJSONParams<ForumV2Followees>(requestURL(region, params.forumID, "/followees"),
                                             wireObject(params), HTTPMethod::GET, std::nullopt,
                                             keyOf(params.sessionKey));
}

rx::SignalProducer<ForumV2Followers> ForumV2WebService::requestFollowers(
    const ForumV2FollowersParams& params) {
  return requestJSONParams<ForumV2Followers>(requestURL(params.region, params.forumID, "/followers"),
                                             wireObject(params), HTTPMethod::GET, std::nullopt,
                                             keyOf(params.sessionKey));
}

// Following and unfollowing share URL and body, so the user to unfollow is named in the body of
// the DELETE; the method is the only difference.
rx::SignalProducer<Ok> ForumV2WebService::requestFollow(const ForumV2FollowParams& params, bool follow,
                                                        const std::string& region) {
  auto self = this;
  auto url = requestURL(region, params.forumID, "/follows");
  auto body = wireObject(params.payload);
  if (follow)
    return self->requestJSONParams<Ok>(url, body, HTTPMethod::POST, std::nullopt, keyOf(params.sessionKey));
  return self->requestJSONParams<Ok>(url, body, HTTPMethod::DELETE, std::nullopt, keyOf(params.sessionKey));
}

// The two branches decode different types, since just the POST answers with a record. The map on
// the removal brings both to the one return type, so after a removal the fields hold their
// defaults and say nothing about the reaction.
rx::SignalProducer<ForumV2EmotionalActionsResponse> ForumV2WebService::requestEmotionalActions(
    const ForumV2EmotionalActionsParams& params, bool add, const std::string& region) {
  auto self = this;
  auto url = requestURL(region, params.forumID,
                        "/threads" + forumV2WebServiceIds(params.threadID) + "/posts" +
                            forumV2WebServiceIds(params.postID) + "/actions");
  auto body = wireObject(params.payload);
  if (add)
    return self->requestJSONParams<ForumV2EmotionalActionsResponse>(url, body, HTTPMethod::POST, std::nullopt,
                                                                    keyOf(params.sessionKey));
  // A removal has no body to read; its success is the answer.
  return self->requestJSONParams<Ok>(url, body, HTTPMethod::DELETE, std::nullopt, keyOf(params.sessionKey))
      .map([](const Ok&) { return ForumV2EmotionalActionsResponse{}; });
}

rx::SignalProducer<ForumV2CategoryList> ForumV2WebService::requestCategoryList(
    const ForumV2CategoryParams& params, const std::string& region) {
  return requestJSONParams<ForumV2CategoryList>(requestURL(region, params.forumID, "/category/list"),
                                                wireObject(params), HTTPMethod::GET, std::nullopt,
                                                keyOf(params.sessionKey));
}

}  // namespace tolvan
