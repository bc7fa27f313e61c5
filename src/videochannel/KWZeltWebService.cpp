/*
 * Fetches video lists, game schedules and live channels as signals over GET requests. Video lists
 * take two steps: a search yields ids, then a second request turns those ids into full video
 * models. Schedules and live channels take one request to the partner's service, whose reply is
 * then parsed. Both paths meet in get(), which turns transport, status and parse failures into
 * signal errors and otherwise delivers one JSON object. Arguments or settings that cannot make a
 * request give a signal that fails without sending anything.
 */
#include "videochannel/KWZeltWebService.h"

#include <chrono>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/net/URLSession.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"
#include "videochannel/KWZeltScheduleReply.h"
#include "videochannel/KWZeltSearchReply.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {

namespace {

using nlohmann::json;

constexpr int kTopViewedCount = 5;
constexpr int kRecentCount = 10;
constexpr int kRelatedCount = 20;

template <class T>
rx::Signal<T> fail(const platform::Error& e) {
  return rx::Signal<T>::error(e);
}

// "<scheme>://<host>[:port]" of a configured host, or empty.
std::string originOf(const platform::Configuration& configuration, std::string_view service) {
  auto endpoint = configuration.service(platform::Environment::Live, service);
  return endpoint && !endpoint->host.empty() ? endpoint->baseURL() : std::string();
}

// A status error that carries the site's own reason ("quotaExceeded",
// "keyInvalid"), read from its error body when it has one.
platform::Error withSiteReason(const platform::Error& error, const platform::Bytes& body) {
  json parsed;
  if (KWJSONAdaptor::parse(body, parsed) || !parsed.is_object()) return error;
  // Points into `parsed`, so it is copied into the new error before that goes out of scope. Only
  // the first entry of the "errors" list is looked at.
  const json* reason = nullptr;
  if (auto e = parsed.find("error"); e != parsed.end() && e->is_object())
    if (auto list = e->find("errors");
        list != e->end() && list->is_array() && !list->empty() && (*list)[0].is_object())
      if (auto r = (*list)[0].find("reason"); r != (*list)[0].end() && r->is_string()) reason = &*r;
  if (!reason) return error;
  json info = error.userInfo().is_object() ? error.userInfo() : json::object();
  info[kKWZeltSiteReasonKey] = *reason;
  return platform::Error(error.domain(), error.code(), info);
}

// The alias as one path segment; none for an alias that could leave it.
std::optional<std::string> aliasSegment(const std::string& alias) {
  // Dots are unreserved characters and pass through percent-encoding unchanged, so "." and ".."
  // have to be refused here; as a path segment they would mean the current or parent directory.
  if (alias.empty() || alias == "." || alias == ".." || alias.find_first_of("/\\") != std::string::npos)
    return std::nullopt;
  return platform::percentEncode(alias, platform::CharacterSet::unreserved());
}

}  // namespace

KWZeltWebSettings KWZeltWebSettings::fromConfiguration() {
  KWZeltWebSettings settings;
  auto configuration = platform::Configuration::current();
  if (!configuration) return settings;
  if (auto origin = originOf(*configuration, "youtube"); !origin.empty())
    settings.youtubeBaseURL = origin + "/youtube/v3";
  if (auto origin = originOf(*configuration, "partnerSchedule"); !origin.empty())
    settings.partnerBaseURL = origin + "/restful/";
  settings.youtubeAPIKey = configuration->string("keys.youtubeApiKey");
  return settings;
}

// The session is borrowed and may be null, in which case get() looks up the shared one when the
// transfer starts; a given session must outlive the signals made with it.
KWZeltWebService::KWZeltWebService(KWZeltWebSettings settings, std::string viewerTimeZone,
                                   platform::net::URLSession* session)
    : settings_(std::move(settings)), viewerTimeZone_(std::move(viewerTimeZone)), session_(session) {}

std::optional<platform::URL> KWZeltWebService::urlWithAPIPath(const std::string& name) const {
  if (settings_.youtubeBaseURL.empty()) return std::nullopt;
  return KWWebUtility::URLWithBaseUrl(settings_.youtubeBaseURL, name);
}

// A missing URL, which is what urlWithAPIPath gives without a base, fails here, so callers pass it
// on unchecked. Subscribers get one JSON object or an error, so later steps can look up fields
// without testing for an object.
rx::Signal<json> KWZeltWebService::get(const std::optional<platform::URL>& url, const json& params) const {
  if (!url) return fail<json>(KWErrorUtility::wrongParamError());
  auto request =
      KWWebUtility::requestMethod("GET", *url, std::chrono::seconds(60), params, kKWFormContentType);
  request.shouldHandleCookies = false;
  // Identical requests in flight (the same address and query) share one
  // transfer; a later one, once it has answered, sends its own.
  const std::string key = "KWZeltWebService GET " + request.url;
  // Copied into a local so the lambda captures the pointer and not `this`; the service may be gone
  // when the transfer starts.
  platform::net::URLSession* session = session_;
  auto transfer = rx::Signal<json>::create(
      [session, request = std::move(request)](const rx::Subscriber<json>& subscriber) -> rx::Disposable {
        platform::net::URLSession& s = session ? *session : platform::net::URLSession::shared();
        auto task = s.dataTask(
            request, [subscriber](const std::optional<platform::net::HTTPURLResponse>& response,
                                  const platform::Bytes& body, const std::optional<platform::Error>& error) {
              KWWebUtility::logResponse(response, error, body);
              // Transport and status errors come first: the body of an error reply is only
              // searched for a reason, not parsed as a result.
              if (auto e = KWErrorUtility::parseErrorFromURLResponse(
                      KWWebUtility::statusCodeOfResponse(response), error)) {
                subscriber.sendError(withSiteReason(*e, body));
                return;
              }
              json parsed;
              if (body.empty()) {
                subscriber.sendError(KWErrorUtility::nilResultError());
                return;
              }
              if (auto e = KWJSONAdaptor::parsePruningNulls(body, parsed)) {
                subscriber.sendError(*e);
                return;
              }
              if (!parsed.is_object()) {
                subscriber.sendError(KWErrorUtility::wrongResultError());
                return;
              }
              subscriber.sendNext(parsed);
              subscriber.sendCompleted();
            });
        task->resume();
        // The transfer answers whoever still waits; it is not stopped when one leaves.
        return rx::Disposable();
      });
  return kw_performSideEffect(transfer, key, std::chrono::seconds(60));
}

rx::Signal<json> KWZeltWebService::search(const json& params) const {
  json withKey = params;
  withKey["key"] = settings_.youtubeAPIKey;
  withKey["type"] = "video";
  // Without a key every request would be refused; nothing is sent.
  if (settings_.youtubeAPIKey.empty()) return fail<json>(KWErrorUtility::wrongParamError());
  return get(urlWithAPIPath("search"), withKey);
}

rx::Signal<json> KWZeltWebService::requestVideoInfo(const std::vector<std::string>& videoIDs) const {
  // Tested before the key, so an empty list succeeds even when no key is configured.
  if (videoIDs.empty()) return rx::Signal<json>::just(json::array());
  if (settings_.youtubeAPIKey.empty()) return fail<json>(KWErrorUtility::wrongParamError());
  std::string ids;
  for (const auto& id : videoIDs) {
    if (!ids.empty()) ids += ",";
    ids += id;
  }
  const json params = {{"key", settings_.youtubeAPIKey}, {"part", "snippet, statistics"}, {"id", ids}};
  return get(urlWithAPIPath("videos"), params).map([](const json& reply) {
    auto items = reply.find("items");
    return items != reply.end() && items->is_array() ? *items : json::array();
  });
}

// Second step of the video lists. The result follows the order of the detail reply, and an id that
// reply leaves out is simply absent, so the list can be shorter than `ids`.
rx::Signal<std::vector<KWZeltVideo>> KWZeltWebService::videosOf(const std::vector<std::string>& ids) const {
  using Videos = std::vector<KWZeltVideo>;
  if (ids.empty()) return rx::Signal<Videos>::just({});
  return requestVideoInfo(ids).flattenMap([](const json& items) -> rx::Signal<Videos> {
    auto models = KWJSONAdaptor::modelsOfClass<KWZeltVideo>(items);
    if (!models) return fail<Videos>(models.error());
    return rx::Signal<Videos>::just(std::move(*models));
  });
}

// Asks the search for ids alone, since the details come from videosOf. The cut-off is computed
// when this is called, not when the reply arrives, so a signal kept past midnight still carries
// the old date.
rx::Signal<std::vector<KWZeltVideo>> KWZeltWebService::requestTopViewedVideosForChannel(
    const std::string& channelID) const {
  const json params = {{"part", "id"},
                       {"channelId", channelID},
                       {"order", "viewCount"},
                       {"maxResults", kTopViewedCount},
                       {"publishedAfter", kwZeltTopViewedCutoff(platform::clock().now(), viewerTimeZone_)}};
  // A copy of the whole service goes into the callback, which may run after the caller's object is
  // gone; the same is done below wherever a callback needs the service.
  auto self = *this;
  return search(params).flattenMap(
      [self](const json& reply) { return self.videosOf(kwZeltVideoIDsFromSearchReply(reply)); });
}

rx::Signal<KWZeltVideoArrAndToken> KWZeltWebService::requestRecentVideoForChannelID(
    const std::string& channelID, const std::optional<std::string>& pageToken) const {
  json params = {{"part", "id"}, {"channelId", channelID}, {"order", "date"}, {"maxResults", kRecentCount}};
  if (pageToken) params["pageToken"] = *pageToken;
  auto self = *this;
  return search(params).flattenMap([self](const json& reply) {
    // The token is read from the search reply, not the detail reply, so it is captured here and
    // joined to the videos afterwards. A page without ids still passes its token on.
    auto token = kwZeltNextPageToken(reply);
    return self.videosOf(kwZeltVideoIDsFromSearchReply(reply))
        .map([token](const std::vector<KWZeltVideo>& v) {
          return KWZeltVideoArrAndToken{v, token};
        });
  });
}

rx::Signal<std::vector<KWZeltVideo>> KWZeltWebService::requestRelatedVideosForVideoID(
    const std::optional<std::string>& videoID) const {
  if (!videoID) return fail<std::vector<KWZeltVideo>>(KWErrorUtility::nilResultError());
  const json params = {{"part", "snippet"}, {"relatedToVideoId", *videoID}, {"maxResults", kRelatedCount}};
  auto self = *this;
  return search(params).flattenMap(
      [self](const json& reply) { return self.videosOf(kwZeltVideoIDsFromSearchReply(reply)); });
}

// A missing alias and an unusable one fail with different errors. With configured settings, path
// "schedule" and alias abc give an address ending in "/restful/schedule/abc".
rx::Signal<json> KWZeltWebService::partnerGET(const std::optional<std::string>& alias,
                                              const std::string& path) const {
  if (!alias) return fail<json>(KWErrorUtility::nilParamError());
  auto segment = aliasSegment(*alias);
  if (!segment || settings_.partnerBaseURL.empty()) return fail<json>(KWErrorUtility::wrongParamError());
  std::string base = settings_.partnerBaseURL;
  // Settings built by hand may lack the final slash that fromConfiguration adds; the emptiness
  // test above keeps back() valid.
  if (base.back() != '/') base += '/';
  return get(platform::URL::parse(base + path + "/" + *segment), json::object());
}

platform::Result<KWZeltSchedule> KWZeltWebService::scheduleFromReply(const json& reply,
                                                                     const std::string& alias) const {
  return kwZeltScheduleFromReply(reply, alias, viewerTimeZone_);
}

// Parses the reply only to reject one that gives no schedule, then passes on the raw JSON, so a
// caller that keeps the reply can turn it into a schedule later with scheduleFromReply.
rx::Signal<json> KWZeltWebService::requestScheduleReplyForGameAlias(
    const std::optional<std::string>& alias) const {
  auto self = *this;
  // The empty string is a placeholder: partnerGET has already failed for a missing alias, so the
  // callback does not run with it.
  const std::string requested = alias.value_or("");
  return partnerGET(alias, "schedule").flattenMap([self, requested](const json& reply) -> rx::Signal<json> {
    auto schedule = self.scheduleFromReply(reply, requested);
    if (!schedule) return fail<json>(schedule.error());
    return rx::Signal<json>::just(reply);
  });
}

rx::Signal<KWZeltSchedule> KWZeltWebService::requestScheduleForGameAlias(
    const std::optional<std::string>& alias) const {
  auto self = *this;
  const std::string requested = alias.value_or("");
  return partnerGET(alias, "schedule")
      .flattenMap([self, requested](const json& reply) -> rx::Signal<KWZeltSchedule> {
        auto schedule = self.scheduleFromReply(reply, requested);
        if (!schedule) return fail<KWZeltSchedule>(schedule.error());
        return rx::Signal<KWZeltSchedule>::just(std::move(*schedule));
      });
}

// The reply is parsed without the alias or the viewer's zone, unlike a schedule, so no copy of the
// service is captured.
rx::Signal<KWZeltGameLiveChannel> KWZeltWebService::requestLiveChannelForGameAlias(
    const std::optional<std::string>& alias) const {
  return partnerGET(alias, "channel/default/detail")
      .flattenMap([](const json& reply) -> rx::Signal<KWZeltGameLiveChannel> {
        auto channels = KWZeltGameLiveChannel::fromReply(reply);
        if (!channels) return fail<KWZeltGameLiveChannel>(channels.error());
        return rx::Signal<KWZeltGameLiveChannel>::just(std::move(*channels));
      });
}

}  // namespace tolvan
