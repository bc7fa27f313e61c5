#include "games/KWGameManager.h"

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWManagerErrors.h"
#include "platform/foundation/Configuration.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"
#include "util/KWInternalSettings.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"
#include "webapi/KWRequestParams.h"
#include "webapi/KWWebService.h"

namespace tolvan {

KWGameManager::GamePtr KWGameManager::gameObjectForGameID(uint32_t gameID) const {
  auto it = games_.find(gameID);
  return it == games_.end() ? nullptr : it->second;
}

void KWGameManager::updatedGameObject(KWGameObject game) {
  game.lastDetailUpdate = platform::clock().now();
  const uint32_t id = game.gameID;
  games_[id] = std::make_shared<const KWGameObject>(std::move(game));
}

std::string KWGameManager::gameLocaleForLanguage(const std::optional<std::string>& language) {
  static const std::map<std::string, std::string> kLocales = {
      {"en", "en_SG"}, {"zh-Hant", "zh_TW"}, {"zh-Hans", "zh_CN"}, {"th", "th_TH"},
      {"vi", "vi_VN"}, {"id", "in_ID"},      {"ru", "ru_RU"}};
  if (!language) return "en";
  auto it = kLocales.find(*language);
  return it == kLocales.end() ? "en" : it->second;
}

std::string KWGameManager::currentGameLocale() const {
  return gameLocaleForLanguage(stream().locale());
}

std::string KWGameManager::currentGameCountry() const {
  return stream().region();
}

std::string KWGameManager::appInfoServiceURLForCurrentEnv() {
  auto endpoint = platform::Configuration::current()->service(platform::Environment::Live, "appInfo");
  if (!endpoint || endpoint->host.empty()) return {};
  return endpoint->baseURL() + "/api/";
}

rx::Signal<KWGameManager::GamePtr> KWGameManager::updatedGameObjectForGameID(uint32_t gameID,
                                                                             bool forceUpdate) {
  GamePtr stored = gameObjectForGameID(gameID);
  if (!forceUpdate && stored && stored->lastDetailUpdate &&
      platform::clock().now() - *stored->lastDetailUpdate <=
          std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(kDetailFreshSeconds)))
    return rx::Signal<GamePtr>::just(stored);
  const std::string locale = currentGameLocale();
  const std::string country = currentGameCountry();
  auto weak = weakSelf(this);
  auto refresh =
      requestGameObject(gameID, locale, country)
          .flattenMap([weak, stored, locale, country](const GamePtr& game) -> rx::Signal<GamePtr> {
            auto self = weak.lock();
            if (!self || self->currentGameLocale() != locale || self->currentGameCountry() != country)
              return rx::Signal<GamePtr>::error(manager_wrongRegion());
            if (!game) {
              if (stored) return rx::Signal<GamePtr>::just(stored);
              return rx::Signal<GamePtr>::error(manager_nilResult());
            }
            self->updatedGameObject(*game);
            return rx::Signal<GamePtr>::just(self->gameObjectForGameID(game->gameID));
          })
          .catchError([stored](const rx::Error& error) -> rx::Signal<GamePtr> {
            if (stored && !error.is(manager_wrongRegion().domain(), manager_wrongRegion().code()))
              return rx::Signal<GamePtr>::just(stored);
            return rx::Signal<GamePtr>::error(error);
          });
  return kw_performSideEffect(refresh, "updatedGameObjectForGameID_" + std::to_string(gameID));
}

rx::Signal<KWGameManager::GamePtr> KWGameManager::requestGameObject(uint32_t gameID,
                                                                    const std::string& locale,
                                                                    const std::string& country) {
  if (gameID == 0) return rx::Signal<GamePtr>::error(manager_nilResult());
  const auto& service = stream().webService();
  auto url = platform::URL::parse(appInfoServiceURLForCurrentEnv() + "app/detail");
  if (!service || !url) return rx::Signal<GamePtr>::error(KWErrorUtility::nilResultError());
  KWWebRequestParams params = service->webAppRequestParams();
  params.setObject("app_id", gameID);
  params.setObject("version", 0);
  if (!locale.empty()) params.setObject("locale", locale);
  if (!country.empty()) params.setObject("country", country);
  std::weak_ptr<KWWebServiceCore> weakService = service;
  return service->requestKRPGETWithURL(*url, params)
      .flattenMap([weakService](const nlohmann::json& reply) -> rx::Signal<GamePtr> {
        auto fail = [&](const platform::Error& error) {
          if (auto s = weakService.lock()) s->handleError(error);
          return rx::Signal<GamePtr>::error(error);
        };
        bool complete = reply.is_object();
        for (const char* key : KWGameObject::kRequiredKeys) complete = complete && reply.contains(key);
        if (!complete) {
          KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWWebService"), "requestGameObject", KWLogLevelError,
                               "Invalid game detail object from app/detail: %@", reply);
          return fail(KWErrorUtility::serverErrorWithCode(999));
        }
        auto game = KWGameObject::gameObjectWithJSONDictionary(reply);
        if (!game) return fail(game.error());
        return rx::Signal<GamePtr>::just(std::make_shared<const KWGameObject>(std::move(*game)));
      });
}

rx::Signal<std::vector<int64_t>> KWGameManager::updatedUserGameIDArrForceUpdate(bool forceUpdate) {
  using IDs = std::vector<int64_t>;
  const bool cacheEnabled = !KWInternalSettings::sharedInstance().gamesCacheDisabled();
  const auto now = platform::clock().now();
  if (!forceUpdate && cacheEnabled && userGameIDsUpdated_ && *userGameIDsUpdated_ <= now &&
      now - *userGameIDsUpdated_ <= std::chrono::duration_cast<platform::Duration>(
                                        std::chrono::duration<double>(kUserGamesFreshSeconds)))
    return rx::Signal<IDs>::just(userGameIDs_);
  auto weak = weakSelf(this);
  auto fetch = requestUserGameIDs().doNext([weak](const IDs& ids) {
    if (auto self = weak.lock()) {
      self->userGameIDs_ = ids;
      self->userGameIDsUpdated_ = platform::clock().now();
    }
  });
  return kw_performSideEffect(fetch, "updatedUserGameIDArr_" + std::to_string(stream().currentUserID()));
}

rx::Signal<std::vector<int64_t>> KWGameManager::requestUserGameIDs() {
  using IDs = std::vector<int64_t>;
  const auto& service = stream().webService();
  auto url = service
                 ? platform::URL::parse(service->tolvanAppServiceURLForCurrentEnv() + "user/get_recent_games")
                 : std::nullopt;
  // The session key travels in the query: only to an https host.
  if (!service || !url || url->scheme() != "https")
    return rx::Signal<IDs>::error(KWErrorUtility::nilResultError());
  return service->requestKRPGETWithURL(*url, service->webRequestParamsWithCurrentSession())
      .flattenMap([](const nlohmann::json& reply) -> rx::Signal<IDs> {
        const nlohmann::json* result =
            reply.is_object() && reply.contains("result") ? &reply["result"] : nullptr;
        const nlohmann::json* list =
            result && result->is_object() && result->contains("app_ids") ? &(*result)["app_ids"] : nullptr;
        if (!list || !list->is_array()) return rx::Signal<IDs>::error(KWErrorUtility::wrongResultError());
        IDs ids;
        for (const auto& entry : *list) {
          // An id that is no whole number of an app id's range is left out.
          if (auto id = jsonIntegerOrText<uint32_t>(entry)) ids.push_back(*id);
        }
        return rx::Signal<IDs>::just(std::move(ids));
      });
}

}  // namespace tolvan
