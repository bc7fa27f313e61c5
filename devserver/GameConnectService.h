#pragma once
// The game connect service (on the https listener, the payment service's
// request shape): GET "/game/connect/facebook/list/get" (version) lists the
// signed-in user's game apps with their Facebook connection state; POST
// "/game/connect/facebook/create" (app_id) connects one ("result" 0, or 5
// for an app that cannot be connected now). Both need the "sso_key" cookie
// the messenger issued ("sso-..."); without it "error_session". The demo
// list: Puzzle Night connectable (1), Star Racers connected (3), the live
// entry refused (2). Tests script states and the next result. Thread-safe.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;

class GameConnectService {
 public:
  static constexpr const char* kListPath = "/game/connect/facebook/list/get";
  static constexpr const char* kCreatePath = "/game/connect/facebook/create";

  static std::shared_ptr<GameConnectService> install(DevServer& server);
  static std::shared_ptr<GameConnectService> of(const DevServer& server);

  void setState(uint32_t appID, uint32_t state);
  void setNextCreateResult(uint32_t result);
  std::optional<uint32_t> state(uint32_t appID) const;

 private:
  nlohmann::json list() const;
  nlohmann::json create(uint32_t appID);

  mutable std::mutex mutex_;
  std::map<uint32_t, uint32_t> states_;
  std::optional<uint32_t> nextResult_;
};

}  // namespace devserver
