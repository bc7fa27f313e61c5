/*
 * Turns live API operations into signals that POST JSON when subscribed and yield a typed value.
 * The public operations choose a path, parameters and session key and send through
 * requestTVChannelAPI, which builds the request and passes the body of the answer to readEnvelope.
 * That gives the inner reply object or an error, and kwTVMapped then makes the model where one is
 * wanted. The signals capture copies of their inputs and the raw session pointer but not the
 * service, so they may outlive the service, while a session given to the constructor must outlive
 * their use.
 */
#include "live/KWTVWebService.h"

#include <nlohmann/json.hpp>

#include "live/KWTVError.h"
#include "live/KWTVHosts.h"
#include "live/KWTVReplySignals.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/URL.h"
#include "platform/net/URLSession.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {

namespace {

using nlohmann::json;

// The inner braces form one name and value pair, so the result is an object such as {"channel_id":
// 12} and not an array.
json channelParams(uint64_t channelID) {
  return {{"channel_id", channelID}};
}

// An empty key counts as no key, so the request then goes out without a session cookie instead of
// with a blank one.
bool hasKey(const KWTVSessionKey& key) {
  return key && !key->empty();
}

// "name=value; name=value".
std::string cookieHeader(const std::vector<std::pair<std::string, std::string>>& cookies) {
  std::string out;
  for (const auto& [name, value] : cookies) {
    // The separator goes in front of every pair but the first, so a lone csrftoken gives no stray
    // "; ".
    if (!out.empty()) out += "; ";
    out += name + "=" + value;
  }
  return out;
}

// The envelope of one reply: the reply object (null when absent) or the error.
rx::Signal<json> readEnvelope(const platform::Bytes& body, bool expectsModel) {
  // Tested before parsing, so that an empty body is reported as no data and not as a JSON syntax
  // error.
  if (body.empty()) return kwTVFailed<json>(KWErrorUtility::nilResultError());
  json parsed;
  if (auto e = KWJSONAdaptor::parsePruningNulls(body, parsed)) return kwTVFailed<json>(*e);
  // Without this test an array or a number would have no "result" to find and would be reported as
  // a live-domain failure instead of a malformed reply.
  if (!parsed.is_object()) return kwTVFailed<json>(KWErrorUtility::wrongResultError());
  const auto result = parsed.find("result");
  // Stays empty when "result" is missing or no string. An empty optional is unequal to "success",
  // so such replies fail below along with the named server errors.
  std::optional<std::string> text;
  if (result != parsed.end() && result->is_string()) text = result->get<std::string>();
  if (text != "success") return kwTVFailed<json>(tv_errorWithServerResult(text));
  const auto reply = parsed.find("reply");
  // A "reply" of another type counts as absent. {"result": "success", "reply": []} therefore fails
  // when a model is expected and otherwise yields a null value, which callers passing false must
  // be ready for.
  const bool hasReply = reply != parsed.end() && reply->is_object();
  if (!hasReply && expectsModel) return kwTVFailed<json>(KWErrorUtility::wrongClassParamError());
  return rx::Signal<json>::just(hasReply ? *reply : json());
}

}  // namespace

KWTVWebService::KWTVWebService(std::function<bool()> useTestServers, platform::net::URLSession* session)
    : useTestServers_(std::move(useTestServers)), session_(session) {}

// The callback given to the constructor wins; the global setting is asked only when there is none.
// The answer is not cached, so a change of the switch shows at the next call.
bool KWTVWebService::useTestServers() const {
  return useTestServers_ ? useTestServers_() : KWTVHosts::useTestServers();
}

std::string KWTVWebService::tvChannelServiceURL() const {
  return KWTVHosts::webBaseURL(useTestServers());
}

std::string KWTVWebService::profileURLForChannelID(uint64_t channelID) const {
  return tvChannelServiceURL() + "/profile/" + std::to_string(channelID);
}

std::string KWTVWebService::channelURLForChannelID(uint64_t channelID) const {
  return tvChannelServiceURL() + "/" + std::to_string(channelID);
}

std::string KWTVWebService::makeCSRFToken() {
  static constexpr char kHex[] = "0123456789abcdef";
  const platform::Bytes bytes = platform::randomBytes(16);
  std::string token;
  token.reserve(32);
  // Each byte gives two digits, high half first: 0x3f becomes "3f", and 16 bytes fill the 32
  // reserved characters.
  for (uint8_t b : bytes) {
    token.push_back(kHex[b >> 4]);
    token.push_back(kHex[b & 0x0f]);
  }
  return token;
}

// The shared path of all operations. Nothing is sent until the returned signal is subscribed, and
// problems with the URL or the body also arrive as signal errors, not as a return value here.
rx::Signal<json> KWTVWebService::requestTVChannelAPI(const std::string& path, const json& params,
                                                     const KWTVSessionKey& sessionKey,
                                                     bool expectsModel) const {
  // Read when the signal is made and captured, so subscribing to the same signal again goes to the
  // same choice of servers even if the switch has changed since.
  const bool test = useTestServers();
  platform::net::URLSession* session = session_;
  return rx::Signal<json>::create([test, session, path, params, sessionKey,
                                   expectsModel](const rx::Subscriber<json>& subscriber) -> rx::Disposable {
    std::string base = KWTVHosts::webBaseURL(test);
    std::string_view rest = path;
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    // The leading slashes are gone by now, so exactly one slash joins base and path:
    // "/api/sticker_get" and "api/sticker_get" give the same URL.
    auto url = platform::URL::parse(base + "/" + std::string(rest));
    if (!url) {
      subscriber.sendError(KWErrorUtility::wrongParamError());
      return rx::Disposable();
    }
    auto request =
        KWWebUtility::requestMethod("POST", *url, std::chrono::seconds(60), params, kKWJSONContentType);
    // The request carries this property when its parameters could not be written as a body.
    // Stopping here keeps a request without its parameters from being sent.
    if (request.properties.count(kKWUnwritableBodyProperty)) {
      subscriber.sendError(KWErrorUtility::wrongParamError());
      return rx::Disposable();
    }
    // The cookies live in this request alone: they are neither taken from
    // nor written to the shared cookie store.
    request.shouldHandleCookies = false;
    std::vector<std::pair<std::string, std::string>> cookies;
    if (hasKey(sessionKey)) cookies.emplace_back("sso_session", *sessionKey);
    // Made inside the subscription, so a repeated subscription gets a new token. Cookie and header
    // must carry the same one, hence the single variable for both.
    const std::string token = makeCSRFToken();
    cookies.emplace_back("csrftoken", token);
    request.setHeader("X-CSRFToken", token);
    request.setHeader("Cookie", cookieHeader(cookies));

    // The shared session is looked up only at subscription, and only when none was given.
    platform::net::URLSession& s = session ? *session : platform::net::URLSession::shared();
    // Shared by the completion handler, which fills it when the answer comes, and by the disposer
    // returned below, which may run before or after that. It has to exist before the task does.
    auto inner = std::make_shared<rx::Subscription>();
    // The stream operations answer with stream addresses (hosts, paths and
    // keys the redaction cannot tell by name): their bodies stay off the log.
    const bool carriesStreams = path == "/api/channel_stream_get" || path == "/api/playback_stream_get";
    auto task = s.dataTask(
        std::move(request), [subscriber, expectsModel, inner, carriesStreams](
                                const std::optional<platform::net::HTTPURLResponse>& response,
                                const platform::Bytes& body, const std::optional<platform::Error>& error) {
          // Logged before the error check, so failed requests leave a line too.
          KWWebUtility::logResponse(
              response, error, carriesStreams ? platform::toBytes("(stream addresses, not logged)") : body);
          // Transfer errors and bad statuses are settled before the body is looked at, so an HTML
          // error page is reported by its HTTP status and not as broken JSON.
          if (auto e = KWErrorUtility::parseErrorFromURLResponse(KWWebUtility::statusCodeOfResponse(response),
                                                                 error)) {
            subscriber.sendError(*e);
            return;
          }
          *inner = readEnvelope(body, expectsModel)
                       .subscribe([subscriber](const json& v) { subscriber.sendNext(v); },
                                  [subscriber](const platform::Error& e) { subscriber.sendError(e); },
                                  [subscriber] { subscriber.sendCompleted(); });
        });
    task->resume();
    // The disposer holds the task weakly, so keeping the subscription does not keep a finished
    // task alive; when the task is gone there is nothing left to cancel.
    std::weak_ptr<platform::net::URLSessionTask> weakTask = task;
    return rx::Disposable::action([weakTask, inner] {
      if (auto t = weakTask.lock()) t->cancel();
      inner->dispose();
    });
  });
}

rx::Signal<KWTVChannel> KWTVWebService::requestTVChannelInfoWithChannelID(uint64_t channelID,
                                                                          const KWTVSessionKey& key) const {
  // flattenMap and not map, because the mapping itself can fail and must then be able to end the
  // signal with an error.
  return requestTVChannelAPI("/api/channel_info_get", channelParams(channelID), key, true)
      .flattenMap(kwTVMapped<KWTVChannel>);
}

rx::Signal<std::optional<KWTVChannel>> KWTVWebService::requestTVChannelInfoWithAlias(
    const std::optional<std::string>& alias, const KWTVSessionKey& key) const {
  using Result = std::optional<KWTVChannel>;
  // Only a missing alias is answered locally; an empty string is still sent to the server.
  if (!alias) return rx::Signal<Result>::just(std::nullopt);
  return requestTVChannelAPI("/api/channel_info_get", {{"alias", *alias}}, key, true)
      .flattenMap(kwTVMapped<KWTVChannel>)
      .map([](const KWTVChannel& c) { return Result(c); });
}

rx::Signal<KWTVChannelStreams> KWTVWebService::requestTVChannelStreamsWithChannelID(
    uint64_t channelID, const KWTVSessionKey& key) const {
  // requestTVChannelAPI compares this exact path to keep the body off the log, so a changed path
  // has to be changed there as well.
  return requestTVChannelAPI("/api/channel_stream_get", channelParams(channelID), key, true)
      .flattenMap(kwTVMapped<KWTVChannelStreams>)
      .map([channelID](KWTVChannelStreams streams) {
        streams.channelID = channelID;
        return streams;
      });
}

rx::Signal<json> KWTVWebService::requestFollowWithChannelID(uint64_t channelID,
                                                            const KWTVSessionKey& key) const {
  // A follow can succeed without a "reply" object, so none is demanded; the subscriber then gets
  // null as its value.
  return requestTVChannelAPI("/api/channel_follow", channelParams(channelID), key, false);
}

rx::Signal<json> KWTVWebService::requestUnFollowWithChannelID(uint64_t channelID,
                                                              const KWTVSessionKey& key) const {
  return requestTVChannelAPI("/api/channel_unfollow", channelParams(channelID), key, false);
}

rx::Signal<KWTVGiftInfoList> KWTVWebService::requestGiftInfoListWithSessionKey(
    const KWTVSessionKey& key) const {
  return requestTVChannelAPI("/api/gift_info_list_get", json::object(), key, true)
      .flattenMap(kwTVMapped<KWTVGiftInfoList>);
}

rx::Signal<KWTVPointGiftBalanceReply> KWTVWebService::requestGiftPointBalanceWithSessionKey(
    const KWTVSessionKey& key) const {
  return requestTVChannelAPI("/api/point_balance_get", json::object(), key, true)
      .flattenMap(kwTVMapped<KWTVPointGiftBalanceReply>);
}

rx::Signal<KWTVPointGiftSendReply> KWTVWebService::requestSendGiftPoint(
    const KWTVSessionKey& key, const KWTVPointGiftSendRequest& request) const {
  // The body is filled during the call and copied into the signal, so the caller's request need
  // not live until the subscription.
  json body;
  KWJSONAdaptor::JSONDictionaryFromModel(request, body);
  return requestTVChannelAPI("/api/point_gift_send", body, key, true)
      .flattenMap(kwTVMapped<KWTVPointGiftSendReply>);
}

rx::Signal<uint32_t> KWTVWebService::requestSubscribeChannel(const KWTVSubscriptionRequest& request,
                                                             const KWTVSessionKey& key) const {
  json body;
  KWJSONAdaptor::JSONDictionaryFromModel(request, body);
  // The reply is mapped as a whole first, so a mapping error reaches the caller as an error and
  // not as a balance of 0.
  return requestTVChannelAPI("/api/point_subscribe_channel", body, key, true)
      .flattenMap(kwTVMapped<KWTVSubscriptionReply>)
      .map([](const KWTVSubscriptionReply& reply) { return reply.crystalBalance; });
}

rx::Signal<std::optional<KWTVUser>> KWTVWebService::requestAccountInfoWithSessionKey(
    const KWTVSessionKey& key) const {
  return requestTVChannelAPI("/api/account_info_get", json::object(), key, true)
      .flattenMap(kwTVMapped<KWTVAccountInfoGet>)
      .map([](const KWTVAccountInfoGet& info) { return info.user; });
}

rx::Signal<KWTVEmojiInfoByRegion> KWTVWebService::requestEmojiInfoByRegion(const std::string& region) const {
  // With nullopt as the key the session cookie is left out, while the token cookie and its header
  // are still sent.
  return requestTVChannelAPI("/api/emoji_by_region_list_get", {{"region", region}}, std::nullopt, true)
      .flattenMap(kwTVMapped<KWTVEmojiInfoByRegion>);
}

rx::Signal<KWTVStickerInfoByChannel> KWTVWebService::requestStickerInfoByChannel(
    uint64_t channelID, const KWTVSessionKey& key) const {
  return requestTVChannelAPI("/api/sticker_channel_list_get", channelParams(channelID), key, true)
      .flattenMap(kwTVMapped<KWTVStickerInfoByChannel>);
}

rx::Signal<KWTVStickerInfo> KWTVWebService::requestStickerInfo(uint64_t stickerID) const {
  return requestTVChannelAPI("/api/sticker_get", {{"id", stickerID}}, std::nullopt, true)
      .flattenMap(kwTVMapped<KWTVStickerInfo>);
}

rx::Signal<KWTVChannelSubscriptionInfo> KWTVWebService::requestChannelSubscriptionInfoForChannelID(
    uint64_t channelID, const KWTVSessionKey& key) const {
  // As with the streams, the id asked for is written over the mapped one, so the caller can match
  // the answer to its channel.
  return requestTVChannelAPI("/api/subscribe_channel_info_get", channelParams(channelID), key, true)
      .flattenMap(kwTVMapped<KWTVChannelSubscriptionInfo>)
      .map([channelID](KWTVChannelSubscriptionInfo info) {
        info.channelID = channelID;
        return info;
      });
}

rx::Signal<KWTVGiftRankingInfoResults> KWTVWebService::requestGiftRankingForChannelID(
    uint64_t channelID) const {
  return requestTVChannelAPI("/api/gift_ranking_get", channelParams(channelID), std::nullopt, true)
      .flattenMap(kwTVMapped<KWTVGiftRankingInfoResults>);
}

rx::Signal<KWTVChannelFreeGiftByViewingStatusReply>
KWTVWebService::requestFreeGiftByViewingStatusForChannelID(uint64_t channelID,
                                                           const KWTVSessionKey& key) const {
  return requestTVChannelAPI("/api/free_gift_by_viewing_status", channelParams(channelID), key, true)
      .flattenMap(kwTVMapped<KWTVChannelFreeGiftByViewingStatusReply>);
}

rx::Signal<KWTVChannelFreeGiftByGiftingStatusReply> KWTVWebService::requestFreeGiftByGiftingStatusForRegion(
    const std::string& region, const KWTVSessionKey& key) const {
  return requestTVChannelAPI("/api/free_gift_by_gifting_status", {{"region", region}}, key, true)
      .flattenMap(kwTVMapped<KWTVChannelFreeGiftByGiftingStatusReply>);
}

rx::Signal<KWTVChannelFreeGiftByViewingClaimReply> KWTVWebService::requestFreeGiftByViewingClaimForChannelID(
    uint64_t channelID, const KWTVSessionKey& key) const {
  return requestTVChannelAPI("/api/free_gift_by_viewing_claim", channelParams(channelID), key, true)
      .flattenMap(kwTVMapped<KWTVChannelFreeGiftByViewingClaimReply>);
}

rx::Signal<KWTVChannelFreeGiftCoinBalanceReply> KWTVWebService::requestFreeGiftCoinBalanceWithSessionKey(
    const KWTVSessionKey& key) const {
  return requestTVChannelAPI("/api/coin_info_get", json::object(), key, true)
      .flattenMap(kwTVMapped<KWTVChannelFreeGiftCoinBalanceReply>);
}

rx::Signal<KWTVChannelFreeGiftSendReply> KWTVWebService::requestFreeGiftSendWithSessionKey(
    const KWTVSessionKey& key, const KWTVFreeGiftSendRequest& request) const {
  json body;
  KWJSONAdaptor::JSONDictionaryFromModel(request, body);
  return requestTVChannelAPI("/api/free_gift_send", body, key, true)
      .flattenMap(kwTVMapped<KWTVChannelFreeGiftSendReply>);
}

rx::Signal<KWTVChannelProfilePanelListReply> KWTVWebService::requestStreamerProfile(
    uint64_t channelID) const {
  return requestTVChannelAPI("/api/channel_profile_panel_info_list_get", channelParams(channelID),
                             std::nullopt, true)
      .flattenMap(kwTVMapped<KWTVChannelProfilePanelListReply>)
      .map([](KWTVChannelProfilePanelListReply reply) {
        // An absent list stays absent and is not turned into an empty one. erase_if keeps the
        // order of the panels that remain.
        if (reply.panelInfoList)
          std::erase_if(*reply.panelInfoList,
                        [](const KWTVChannelProfilePanelInfo& panel) { return !panel.hasContent(); });
        return reply;
      });
}

rx::Signal<KWTVPlaybackStreamReply> KWTVWebService::requestPlaybackStreamWithVOD(uint64_t vodID) const {
  // This path too is named in requestTVChannelAPI's log rule, so both places have to change
  // together.
  return requestTVChannelAPI("/api/playback_stream_get", {{"playback_stream_id", vodID}}, std::nullopt, true)
      .flattenMap(kwTVMapped<KWTVPlaybackStreamReply>);
}

rx::Signal<std::vector<uint64_t>> KWTVWebService::requestRecommendedChannelIDArrForChannelID(
    uint64_t channelID) const {
  // No reply object is demanded here: a null value reaches the map below and becomes an empty list
  // instead of an error.
  return requestTVChannelAPI("/api/channel_info_list_category_first_all_get", channelParams(channelID),
                             std::nullopt, false)
      .map([channelID](const json& reply) {
        std::vector<uint64_t> ids;
        // The key is checked first because operator[] on a const json must not be used with a
        // missing key.
        const json* list =
            reply.is_object() && reply.contains("channel_ids") ? &reply["channel_ids"] : nullptr;
        if (!list || !list->is_array()) return ids;
        for (const auto& element : *list) {
          // Only whole numbers name channels; anything else is left out.
          if (!element.is_number_unsigned()) continue;
          const auto id = element.get<uint64_t>();
          // Asked for channel 5, a list of 5, 7, "8", -1, 7 gives 7, 7: the channel itself, the
          // string and the negative number drop out, while repeats stay.
          if (id != channelID) ids.push_back(id);
        }
        return ids;
      });
}

rx::Signal<std::vector<KWTVChannel>> KWTVWebService::requestChannelArrWithIDArr(
    const std::vector<uint64_t>& channelIDs, const KWTVSessionKey& key) const {
  using Channels = std::vector<KWTVChannel>;
  // An empty id list is sent like any other. The reply object is optional here, so the lambda has
  // to cope with null.
  return requestTVChannelAPI("/api/channel_info_list_get", {{"channel_ids", channelIDs}}, key, false)
      .flattenMap([](const json& reply) -> rx::Signal<Channels> {
        if (!reply.is_object() || !reply.contains("channels") || !reply["channels"].is_array())
          return rx::Signal<Channels>::just({});
        auto channels = KWJSONAdaptor::modelsOfClass<KWTVChannel>(reply["channels"]);
        // A list that is there but cannot be mapped is an error, unlike a missing list, which
        // counts as no channels.
        if (!channels) return kwTVFailed<Channels>(channels.error());
        return rx::Signal<Channels>::just(std::move(*channels));
      });
}

rx::Signal<KWTVPlaybackInfoList> KWTVWebService::requestPlaybackInfoList(uint64_t channelID,
                                                                         uint64_t lastID) const {
  json params = channelParams(channelID);
  // For channel 12 a lastID of 0 sends {"channel_id": 12} alone, while 90 adds "last_id": 90.
  if (lastID != 0) params["last_id"] = lastID;
  return requestTVChannelAPI("/api/playback_info_list_get", params, std::nullopt, true)
      .flattenMap(kwTVMapped<KWTVPlaybackInfoList>);
}

}  // namespace tolvan
