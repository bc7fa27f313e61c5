#pragma once
// The HTTP face of the lucky draw on the hub's web service: the region's
// configuration, the spin, the user's history (on the lucky-draw host of the
// region) and the user's servers and roles in a game (on the app service).
// Each request waits for the session key first (nothing is sent when that
// fails), delivers one value and completes, or fails with one error, on the
// main loop. An empty value (a null item) is an answer without "result".
//
// Hosts come from the deployment configuration: "luckyDrawTW" and
// "luckyDrawPH" serve their countries, "luckyDraw" every other region (a
// "{region}" in its host takes the region code in lower case), and the test
// servers' "luckyDraw" serves every region. Only https hosts are used: a
// region without one fails every lucky-draw request with the unsupported
// region error, and nothing is sent.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "luckydraw/KWLuckyDrawServerObject.h"
#include "luckydraw/KWWebDrawRequestParams.h"
#include "luckydraw/KWWebLuckyDrawResponseItems.h"
#include "platform/foundation/Error.h"
#include "rx/Signal.h"

namespace tolvan {

class KWWebServiceCore;

// What the requests need of the login: the session key (asked for when there
// is none) and clearing it when the host refuses it.
struct KWLuckyDrawSession {
  std::function<rx::Signal<std::string>()> requestSessionKeyIfNeeded;
  std::function<void()> clearSessionKey;
  std::function<uint64_t()> currentUserID;
  std::function<bool()> useTestServers;
};

class KWLuckyDrawWebService {
 public:
  using ConfigItem = std::shared_ptr<const KWWebLuckyDrawConfigResponseItem>;
  using ResultItem = std::shared_ptr<const KWWebDoLuckyDrawResultResponseItem>;
  using HistoriesItem = std::shared_ptr<const KWWebLuckyDrawHistoriesResponseItem>;
  using Servers = std::optional<std::vector<KWLuckyDrawServerObject>>;

  static constexpr const char* kConfigPath = "service/luckydraw/";
  static constexpr const char* kHistoryPath = "service/luckydraw_history";
  static constexpr const char* kRoleInfoPath = "user/get_app_role_info";

  KWLuckyDrawWebService(std::weak_ptr<KWWebServiceCore> service, KWLuckyDrawSession session);

  // "https://host[:port]" of the region's lucky-draw host; none without one.
  static std::optional<std::string> luckyDrawServerURLForCurrentEnv(const std::string& region,
                                                                    bool useTestServers);
  static KWWebDrawRequestParams webLuckyDrawConfigRequestParams(const std::string& sessionKey);

  // GET "region", "tid", "sk"; fails with the signal library's time-out when
  // no answer came `timeoutSeconds` after the session key was there.
  rx::Signal<ConfigItem> requestLuckyDrawConfigForRegion(const std::string& region, double timeoutSeconds);
  // POST (form) "region", "game", "tid", "version", "server_id" and
  // "role_id" with a server, "sk".
  rx::Signal<ResultItem> requestDoLuckyDrawForRegion(const std::string& region, const std::string& game,
                                                     const std::string& version,
                                                     const std::optional<KWLuckyDrawServerObject>& server);
  // GET "region", "tid", "sk".
  rx::Signal<HistoriesItem> requestLuckyDrawHistoryForRegion(const std::string& region);
  // GET "session_key", "app_id" on the app service.
  rx::Signal<Servers> requestFetchLuckyDrawServerForGame(uint32_t gameID);

  // Codes 10 and 11 of the lucky-draw domain clear the session key; then the
  // web service's own rule (server code 5 clears it too).
  void handleLuckyDrawError(const platform::Error& error) const;

 private:
  template <class Item>
  rx::Signal<std::shared_ptr<const Item>> requestLuckyDraw(bool post, const std::string& region,
                                                           const std::string& path,
                                                           std::function<void(KWRequestParams&)> fill,
                                                           std::optional<double> timeoutSeconds);

  std::weak_ptr<KWWebServiceCore> service_;
  KWLuckyDrawSession session_;
};

}  // namespace tolvan
