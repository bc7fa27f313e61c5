/*
 * Runs each request as a signal chain: obtain a session key, build the URL and parameters, send
 * through the shared web service, decode the reply. The three lucky-draw requests share one
 * template and differ in method, path, extra parameters and time-out, while the server list has
 * its own chain to the app service. The chains hold copies of the session functions and a weak
 * service reference, so they do not depend on the object that started them. An error found in a
 * reply passes handleLuckyDrawError before the subscriber sees it, so a refused key is already
 * cleared when the caller tries again.
 */
#include "luckydraw/KWLuckyDrawWebService.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "luckydraw/KWLuckyDrawError.h"
#include "luckydraw/KWLuckyDrawReply.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/URL.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"
#include "webapi/KWWebServiceCore.h"

namespace tolvan {
namespace {

using platform::Configuration;
using platform::Environment;

// A region code as it may join a host name: two letters, in lower case.
std::optional<std::string> hostCode(const std::string& region) {
  // The result becomes part of a host name, so anything but two letters is refused: "SG" gives
  // "sg", while "S/G" fails on its length and "s." on the dot.
  if (region.size() != 2) return std::nullopt;
  std::string out;
  for (char c : region) {
    // The cast keeps a byte above 127 from reaching isalpha as a negative int, which the C library
    // leaves undefined.
    if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

void logRefused(const std::string& region, const std::string& why) {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWWebService"),
                       "luckyDrawServerURLForCurrentEnv:", KWLogLevelError,
                       "No lucky-draw host for region %@: %@", region, why);
}

}  // namespace

KWLuckyDrawWebService::KWLuckyDrawWebService(std::weak_ptr<KWWebServiceCore> service,
                                             KWLuckyDrawSession session)
    : service_(std::move(service)), session_(std::move(session)) {}

std::optional<std::string> KWLuckyDrawWebService::luckyDrawServerURLForCurrentEnv(const std::string& region,
                                                                                  bool useTestServers) {
  auto code = hostCode(region);
  if (!code) {
    logRefused(region, "not a region code");
    return std::nullopt;
  }
  std::string name = "luckyDraw";
  // The region is compared as given, in upper case: "tw" stays with the shared entry, where its
  // code can still fill the placeholder.
  if (!useTestServers && (region == "TW" || region == "PH")) name += region;
  auto endpoint =
      Configuration::current()->service(useTestServers ? Environment::Test : Environment::Live, name);
  if (!endpoint || endpoint->host.empty()) {
    logRefused(region, "no host configured");
    return std::nullopt;
  }
  // The key travels in the query string: only over TLS.
  if (!endpoint->scheme.empty() && endpoint->scheme != "https") {
    logRefused(region, "the configured host is not https");
    return std::nullopt;
  }
  // The placeholder is filled before parsing, so the check below sees the final host. Only its
  // first occurrence is replaced, and a host without one is used as it stands.
  std::string host = endpoint->host;
  static constexpr std::string_view kRegion = "{region}";
  if (auto at = host.find(kRegion); at != std::string::npos) host.replace(at, kRegion.size(), *code);
  // Parsing serves as a check only. The origin is returned as text because requestLuckyDraw
  // appends "/" and the path to it.
  auto url = platform::URL::parse(platform::URL::originString("https", host, endpoint->port));
  if (!url || url->host().empty()) {
    logRefused(region, "the configured host is no URL");
    return std::nullopt;
  }
  return platform::URL::originString("https", host, endpoint->port);
}

KWWebDrawRequestParams KWLuckyDrawWebService::webLuckyDrawConfigRequestParams(const std::string& sessionKey) {
  return KWWebDrawRequestParams(sessionKey);
}

// A session without a clear function skips that step, and once the service is gone the clearing is
// all that happens.
void KWLuckyDrawWebService::handleLuckyDrawError(const platform::Error& error) const {
  if ((isLuckyDrawErrorOfCode(error, kKWLuckyDrawErrorSessionExpired) ||
       isLuckyDrawErrorOfCode(error, kKWLuckyDrawErrorSessionInvalid)) &&
      session_.clearSessionKey)
    session_.clearSessionKey();
  if (auto service = service_.lock()) service->handleError(error);
}

template <class Item>
rx::Signal<std::shared_ptr<const Item>> KWLuckyDrawWebService::requestLuckyDraw(
    bool post, const std::string& region, const std::string& path, std::function<void(KWRequestParams&)> fill,
    std::optional<double> timeoutSeconds) {
  using Value = std::shared_ptr<const Item>;
  using ValueSignal = rx::Signal<Value>;
  // Copies, not `this`: the signal may run after this object is gone. The service is held weakly,
  // so a waiting request does not keep it alive.
  auto session = session_;
  auto weakService = service_;
  if (!session.requestSessionKeyIfNeeded) return ValueSignal::error(KWErrorUtility::wrongSessionError());
  // Errors of the lucky-draw host pass the same handling as the service's.
  auto fail = [session, weakService](const platform::Error& error) {
    // A temporary object built from the captured copies gives access to the shared error rule
    // without needing the original one.
    KWLuckyDrawWebService(weakService, session).handleLuckyDrawError(error);
    return ValueSignal::error(error);
  };
  // One key starts one request, even if the key signal were to deliver more. An error of the key
  // signal skips the lambda and so does not pass `fail`.
  return session.requestSessionKeyIfNeeded().take(1).flattenMap(
      [session, weakService, post, region, path, fill, timeoutSeconds, fail](const std::string& key) {
        auto service = weakService.lock();
        if (!service) return ValueSignal::error(KWErrorUtility::nilResultError());
        KWWebDrawRequestParams params = webLuckyDrawConfigRequestParams(key);
        params.setObject("region", region);
        // A session without a user function sends "0" as the user.
        params.setObject("tid", std::to_string(session.currentUserID ? session.currentUserID() : 0));
        if (fill) fill(params);
        // The switch is read once the key has arrived, so a change made during the wait still
        // counts.
        const bool useTest = session.useTestServers && session.useTestServers();
        auto base = luckyDrawServerURLForCurrentEnv(region, useTest);
        auto url = base ? platform::URL::parse(*base + "/" + path) : std::nullopt;
        // With no usable host the chain ends before anything is sent, but the error still takes
        // the common path through `fail`.
        if (!url) return fail(KWLuckyDrawErrorUtility::kUnsupportedRegionError());
        auto json = post ? service->requestPOSTJSONWithURL(*url, params.params())
                         : service->requestGETJSONWithURL(*url, params.params());
        // Only an error read from a reply goes through `fail` here; a transport error of `json`
        // passes on unchanged. A null item is an ordinary value.
        auto answer = json.flattenMap([fail](const nlohmann::json& reply) {
          auto item = KWLuckyDrawReply::decode<Item>(reply);
          if (!item) return fail(item.error());
          return ValueSignal::just(*item);
        });
        // The limit is laid on the answer inside the lambda, so waiting for the key does not use
        // it up. Fractions of a second survive down to the platform's tick.
        if (timeoutSeconds)
          answer = answer.timeout(
              std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(*timeoutSeconds)));
        return answer;
      });
}

rx::Signal<KWLuckyDrawWebService::ConfigItem> KWLuckyDrawWebService::requestLuckyDrawConfigForRegion(
    const std::string& region, double timeoutSeconds) {
  return requestLuckyDraw<KWWebLuckyDrawConfigResponseItem>(false, region, kConfigPath, nullptr,
                                                            timeoutSeconds);
}

rx::Signal<KWLuckyDrawWebService::ResultItem> KWLuckyDrawWebService::requestDoLuckyDrawForRegion(
    const std::string& region, const std::string& game, const std::string& version,
    const std::optional<KWLuckyDrawServerObject>& server) {
  // Captured by value, since the function runs when the key arrives and the caller's references
  // may have ended by then.
  auto fill = [game, version, server](KWRequestParams& params) {
    params.setObject("game", game);
    params.setObject("version", version);
    if (server) {
      params.setObject("server_id", server->appServerID);
      params.setObject("role_id", server->roleID);
    }
  };
  return requestLuckyDraw<KWWebDoLuckyDrawResultResponseItem>(true, region, kConfigPath, fill, std::nullopt);
}

rx::Signal<KWLuckyDrawWebService::HistoriesItem> KWLuckyDrawWebService::requestLuckyDrawHistoryForRegion(
    const std::string& region) {
  return requestLuckyDraw<KWWebLuckyDrawHistoriesResponseItem>(false, region, kHistoryPath, nullptr,
                                                               std::nullopt);
}

rx::Signal<KWLuckyDrawWebService::Servers> KWLuckyDrawWebService::requestFetchLuckyDrawServerForGame(
    uint32_t gameID) {
  using ServersSignal = rx::Signal<Servers>;
  auto session = session_;
  auto weakService = service_;
  if (!session.requestSessionKeyIfNeeded) return ServersSignal::error(KWErrorUtility::wrongSessionError());
  auto fail = [session, weakService](const platform::Error& error) {
    KWLuckyDrawWebService(weakService, session).handleLuckyDrawError(error);
    return ServersSignal::error(error);
  };
  return session.requestSessionKeyIfNeeded().take(1).flattenMap(
      [weakService, gameID, fail](const std::string& key) {
        auto service = weakService.lock();
        if (!service) return ServersSignal::error(KWErrorUtility::nilResultError());
        // The path has no leading slash, so the service's base URL has to end in one.
        auto url = platform::URL::parse(service->tolvanAppServiceURLForCurrentEnv() + kRoleInfoPath);
        // The key travels in the query: only to an https host.
        if (!url || url->scheme() != "https") return ServersSignal::error(KWErrorUtility::nilResultError());
        KWRequestParams params;
        params.setObject("session_key", key);
        params.setObject("app_id", gameID);
        return service->requestGETJSONWithURL(*url, params.params())
            .flattenMap([fail](const nlohmann::json& reply) {
              auto servers = KWLuckyDrawReply::decodeServers(reply);
              if (!servers) return fail(servers.error());
              // A reply that yields no servers is delivered as an empty optional, not as an error.
              return ServersSignal::just(*servers);
            });
      });
}

}  // namespace tolvan
