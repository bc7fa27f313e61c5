/*
 * Keeps a connection state per app and serves it through a list route and a create route, both
 * needing a signed-on cookie. install sets the demo states and registers the service for of(). A
 * successful create moves the app to state 3, which the next list shows with account fields. One
 * mutex guards the states and the scripted create result.
 */
#include "devserver/GameConnectService.h"

#include <cstdlib>

#include "devserver/DevServer.h"
#include "devserver/GameCatalog.h"
#include "devserver/WebApiSupport.h"

namespace devserver {
namespace {

bool signedOn(const HttpRequest& r) {
  auto cookies = r.cookies();
  auto it = cookies.find("sso_key");
  // rfind at position 0 matches only at the start: "sso-12" passes, "my-sso-12" does not.
  return it != cookies.end() && it->second.rfind("sso-", 0) == 0;
}

}  // namespace

std::shared_ptr<GameConnectService> GameConnectService::install(DevServer& server) {
  auto service = std::make_shared<GameConnectService>();
  // Set without the lock, as nothing else can reach the service before it is registered.
  service->states_ = {{kDemoGameID, 1}, {kDemoSecondGameID, 3}, {kLiveAppGameID, 2}};
  WebApiRegistry::put(server, "gameconnect", service);
  std::weak_ptr<GameConnectService> weak = service;
  server.router().get(kListPath, [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return HttpResponse::notFound();
    if (!signedOn(r)) return HttpResponse::json({{"status", 1}, {"error", "error_session"}});
    return HttpResponse::json(self->list());
  });
  server.router().post(kCreatePath, [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return HttpResponse::notFound();
    if (!signedOn(r)) return HttpResponse::json({{"status", 1}, {"error", "error_session"}});
    auto form = r.formParams();
    // A missing or non-numeric "app_id" reads as 0 and gives error_params.
    const long id = std::atol(form["app_id"].c_str());
    if (id <= 0) return HttpResponse::json({{"status", 1}, {"error", "error_params"}});
    return HttpResponse::json(self->create(static_cast<uint32_t>(id)));
  });
  return service;
}

std::shared_ptr<GameConnectService> GameConnectService::of(const DevServer& server) {
  return WebApiRegistry::of<GameConnectService>(server, "gameconnect");
}

void GameConnectService::setState(uint32_t appID, uint32_t state) {
  std::lock_guard lock(mutex_);
  // Also adds an app that had no state, which then appears in the list.
  states_[appID] = state;
}

void GameConnectService::setNextCreateResult(uint32_t result) {
  std::lock_guard lock(mutex_);
  nextResult_ = result;
}

std::optional<uint32_t> GameConnectService::state(uint32_t appID) const {
  std::lock_guard lock(mutex_);
  auto it = states_.find(appID);
  if (it == states_.end()) return std::nullopt;
  return it->second;
}

nlohmann::json GameConnectService::list() const {
  std::lock_guard lock(mutex_);
  nlohmann::json apps = nlohmann::json::array();
  for (const auto& [id, state] : states_) {
    nlohmann::json app = {{"app_id", id}, {"platform", 1}, {"fb_app_id", 5000 + id}, {"status", state}};
    // Only state 3 carries an account. For app 8 that gives "fb_uid" 100000000008.
    if (state == 3) {
      app["fb_uid"] = 100000000000ull + id;
      app["fb_nickname"] = "Ava Demo";
      app["fb_icon"] = "https://graph.facebook.tolvan.test/ava/picture";
    }
    apps.push_back(std::move(app));
  }
  return {{"status", 0}, {"version", 1}, {"apps", apps}};
}

nlohmann::json GameConnectService::create(uint32_t appID) {
  std::lock_guard lock(mutex_);
  // A scripted result serves one create and is then dropped. When it is not 0, the app's state
  // stays as it was and "status" is still 0; the failure shows in "result" alone.
  const uint32_t result = nextResult_.value_or(0);
  nextResult_.reset();
  if (result == 0) states_[appID] = 3;
  return {{"status", 0}, {"result", result}};
}

}  // namespace devserver
