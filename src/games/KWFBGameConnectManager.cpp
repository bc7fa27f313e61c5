/*
 * Fetches the list of connectable games, keeps it in memory and in the user cache, and sends
 * connect requests. A list request may be answered from the held copy, goes to the service
 * otherwise, and falls back to the held copy when the service fails. A successful connect drops
 * that copy, since the states in it are then out of date. Callbacks hold the manager weakly, so a
 * running request does not keep it alive.
 */
#include "games/KWFBGameConnectManager.h"

#include <nlohmann/json.hpp>

#include "games/KWGameStoreArchive.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWInternalSettings.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWRequestParams.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

using nlohmann::json;
// Written into the archive and asked for when reading, so both sides must use the same name.
constexpr const char* kListClass = "KWFBGameConnectList";

// A time in the future, as after the clock was set back, is not fresh. The limit itself is
// excluded: with 60 seconds, an age of 59 is fresh and 60 is not.
bool isFreshWithin(platform::WallTime createdAt, double seconds) {
  const auto now = platform::clock().now();
  return createdAt <= now && now - createdAt < std::chrono::duration_cast<platform::Duration>(
                                                   std::chrono::duration<double>(seconds));
}

platform::Error gameConnectFailed(uint32_t result) {
  return platform::Error(std::string(kKWServerErrorDomain) + ".gameconnect", result, json::object());
}

}  // namespace

bool KWFBGameConnectManager::isTest() const {
  return KWInternalSettings::sharedInstance().imServerUseTest();
}

// One cache file per environment, so a list from the test service is not read as a live one.
std::string KWFBGameConnectManager::listPathForCurrentEnv() const {
  return isTest() ? "com.tolvan.gameconnect.list.dev.v1" : "com.tolvan.gameconnect.list.v1";
}

std::string KWFBGameConnectManager::gameConnectURLForCurrentEnv() const {
  auto config = platform::Configuration::current();
  auto endpoint = config
                      ? config->service(isTest() ? platform::Environment::Test : platform::Environment::Live,
                                        "gameConnect")
                      : std::nullopt;
  // Without an endpoint the callers append their path to an empty string, and their https test
  // then turns the request down.
  if (!endpoint || endpoint->host.empty()) return {};
  return endpoint->baseURL() + "/";
}

const std::optional<KWFBGameConnectList>& KWFBGameConnectManager::list() {
  if (!list_ && !listRead_) {
    // Set before reading, so a missing or unreadable file is tried once and not on every call.
    listRead_ = true;
    auto files = stream().managerFile();
    auto data = files ? files->loadFromUserCache(listPathForCurrentEnv()) : std::nullopt;
    auto doc = data ? KWGameStoreArchive::unarchive(kListClass, *data) : std::nullopt;
    if (doc) {
      auto stored = KWJSONAdaptor::modelOfClass<KWFBGameConnectList>(*doc);
      if (stored) list_ = std::move(*stored);
    }
  }
  return list_;
}

// Marking the list as read matters most when clearing: list() then returns none without going back
// to the disk. With no file manager the change stays in memory.
void KWFBGameConnectManager::setList(std::optional<KWFBGameConnectList> list) {
  list_ = std::move(list);
  listRead_ = true;
  auto files = stream().managerFile();
  if (!files) return;
  if (!list_) {
    files->deleteFileAtUserCache(listPathForCurrentEnv());
    return;
  }
  json doc;
  KWJSONAdaptor::JSONDictionaryFromModel(*list_, doc);
  if (auto data = KWGameStoreArchive::archive(kListClass, doc))
    files->writeToUserCache(listPathForCurrentEnv(), *data);
}

rx::Signal<std::string> KWFBGameConnectManager::ssoToken() {
  // A hook, when set, takes the place of the login manager.
  if (hooks_.ssoToken) return hooks_.ssoToken();
  auto login = stream().manager<KWLoginManager>();
  return login ? login->ssoToken() : rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
}

rx::Signal<KWFBGameConnectList> KWFBGameConnectManager::requestAppListWithMode(int mode) {
  using List = KWFBGameConnectList;
  // Modes 1 and 2 accept a held list within the short or the long limit; any other mode goes
  // straight to the service.
  if (mode == 1 || mode == 2) {
    const auto& held = list();
    if (held && isFreshWithin(held->createdAt, mode == 1 ? kShortListSeconds : kLongListSeconds))
      return rx::Signal<List>::just(*held);
  }
  auto weak = platform::weakSelf(this);
  auto url = platform::URL::parse(gameConnectURLForCurrentEnv() + "game/connect/facebook/list/get");
  // The token's value is not used here, but obtaining it must succeed before the request is sent.
  // take(1) keeps later tokens from starting another fetch.
  auto fetch = ssoToken().take(1).flattenMap([weak, url](const std::string&) -> rx::Signal<List> {
    auto self = weak.lock();
    const auto& service = self ? self->stream().webService() : nullptr;
    if (!service || !url || url->scheme() != "https")
      return rx::Signal<List>::error(KWErrorUtility::nilResultError());
    KWRequestParams params;
    params.setObject("version", 0);
    std::weak_ptr<KWWebServiceCore> weakService = service;
    return service->requestKRPGETWithURL(*url, params).flattenMap([weak, weakService](const json& reply) {
      auto list = List::fromReply(reply);
      if (!list) {
        if (auto s = weakService.lock()) s->handleError(list.error());
        return rx::Signal<List>::error(list.error());
      }
      // Stored as a copy before the next line moves the list out; the other order would store an
      // emptied one. If the manager is gone, the caller still gets the list.
      if (auto self = weak.lock()) self->setList(*list);
      return rx::Signal<List>::just(std::move(*list));
    });
  });
  return fetch.catchError([weak](const rx::Error& error) -> rx::Signal<List> {
    auto self = weak.lock();
    // Age is ignored here: after a failure even an outdated list is preferred to an error.
    if (self && self->list()) return rx::Signal<List>::just(*self->list());
    return rx::Signal<List>::error(error);
  });
}

rx::Signal<rx::Unit> KWFBGameConnectManager::requestConnectApp(uint32_t appID, uint32_t state) {
  // Refused before any request is made.
  if (state == 2)
    return rx::Signal<rx::Unit>::error(
        KWErrorUtility::nilResultErrorWithDescription("Unexpected fb connect state"));
  auto url = platform::URL::parse(gameConnectURLForCurrentEnv() + "game/connect/facebook/create");
  const auto& service = stream().webService();
  if (!service || !url || url->scheme() != "https")
    return rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
  KWRequestParams params;
  params.setObject("app_id", appID);
  auto weak = platform::weakSelf(this);
  std::weak_ptr<KWWebServiceCore> weakService = service;
  return service->requestKRPPOSTWithURL(*url, params).flattenMap([weak, weakService](const json& reply) {
    auto item = KWJSONAdaptor::modelOfClass<KWFBGameConnectCreateResponseItem>(reply);
    if (!item) {
      if (auto s = weakService.lock()) s->handleError(item.error());
      return rx::Signal<rx::Unit>::error(item.error());
    }
    if (!item->success()) return rx::Signal<rx::Unit>::error(gameConnectFailed(item->result));
    // With nothing held, the next list request in any mode has to ask the service for the new
    // states.
    if (auto self = weak.lock()) self->setList(std::nullopt);
    return rx::Signal<rx::Unit>::just(rx::Unit{});
  });
}

platform::URL KWFBGameConnectManager::fbAuthNativeURL() {
  // The result is dereferenced unchecked, so the constant must remain a valid URL.
  return *platform::URL::parse(kFBAuthNativeURL);
}

std::optional<platform::URL> KWFBGameConnectManager::fbAuthRedirectURLForAppID(uint32_t appID) const {
  const auto& service = stream().webService();
  if (!service) return std::nullopt;
  // The redirect address is the constant that fbAuthNativeURL() returns, so the two must change
  // together. formEncode escapes it, as it is a URL inside a query.
  json params = {{"response_type", "code"},
                 {"client_id", std::to_string(appID)},
                 {"redirect_uri", kFBAuthNativeURL},
                 {"all_platforms", "1"}};
  return platform::URL::parse(service->ssoWebServiceUrlForCurrentEnv() + "oauth/login?" +
                              platform::formEncode(params));
}

}  // namespace tolvan
