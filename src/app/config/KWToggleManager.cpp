/*
 * Answers whether a feature is switched on for the stream's region, from a toggle file fetched
 * over HTTP and kept in the object cache inherited from KWManager. The URL and the cache path both
 * depend on imServerUseTest, so test and production toggles are stored apart. Reads are
 * synchronous: they start a cache subscription and use what the cache holds at that moment, so a
 * result that arrives later is seen by a later call.
 */
#include "app/config/KWToggleManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/config/KWContentHost.h"
#include "app/core/KWClientStream.h"
#include "util/KWSignalAdditions.h"
#include "webapi/KWErrorUtility.h"
#include "webapi/KWWebService.h"

namespace tolvan {

KWToggleManager::KWToggleManager(KWClientStream& stream) : KWManager(stream, "KWToggleManager") {
  KWToggleFeature::registerClass();
}

std::optional<platform::URL> KWToggleManager::urlForCurrentEnv() const {
  return KWContentHost::urlForPath(
      KWContentHost::envPath(KWContentHost::imServerUseTest(), "toggles/ios.json"));
}

std::string KWToggleManager::storePathForCurrentEnv() const {
  return KWContentHost::imServerUseTest() ? "com.tolvan.quorvalen.toggleFeature.dev.v2"
                                          : "com.tolvan.quorvalen.toggleFeature.v2";
}

rx::Signal<KWManager::Object> KWToggleManager::requestToggles() {
  auto url = urlForCurrentEnv();
  auto service = stream().webService();
  if (!url || !service) return rx::Signal<Object>::error(KWErrorUtility::nilParamError());
  // Held weakly so that the mapping closure does not keep the web service alive while the request
  // is pending.
  std::weak_ptr<KWWebServiceCore> weakService = service;
  return service->requestGETJSONWithURL(*url, nlohmann::json::object())
      .flattenMap([weakService](const nlohmann::json& body) -> rx::Signal<Object> {
        auto toggles = KWToggleFeature::fromJSON(body);
        // A file of the wrong shape reaches the service's error handling, if the service still
        // exists, and ends the signal without emitting a toggle object.
        if (auto* error = std::get_if<platform::Error>(&toggles)) {
          if (auto s = weakService.lock()) s->handleError(*error);
          return rx::Signal<Object>::error(*error);
        }
        return rx::Signal<Object>::just(std::get<std::shared_ptr<KWToggleFeature>>(toggles));
      });
}

KWManagerCacheOptions KWToggleManager::cacheOptionForCurrentEnv() {
  const std::string path = storePathForCurrentEnv();
  // The options are rebuilt only when the path changes, as after a switch between the test and
  // production servers.
  if (!opts_ || optsPath_ != path) {
    // opts_ belongs to this manager, so a strong capture in its source would form a cycle.
    // shared_from_this also needs a shared owner, which rules out calling this from the
    // constructor.
    std::weak_ptr<KWToggleManager> weak = std::static_pointer_cast<KWToggleManager>(shared_from_this());
    auto source = rx::Signal<Object>::defer([weak]() -> rx::Signal<Object> {
      auto self = weak.lock();
      return self ? self->requestToggles() : rx::Signal<Object>::error(KWErrorUtility::nilResultError());
    });
    opts_ = KWManagerCacheOptions::withPath(path, source, kToggleTimeout, /*useRoot=*/true);
    opts_->valueClasses = {KWToggleFeature::kClassName};
    optsPath_ = path;
  }
  return *opts_;
}

std::shared_ptr<const KWToggleFeature> KWToggleManager::toggleConfig() {
  const auto opts = cacheOptionForCurrentEnv();
  kw_subscribeEmpty(cache_objectWithOptions(opts));
  return std::dynamic_pointer_cast<const KWToggleFeature>(cache_peekValueWithOptions(opts));
}

// Anything unknown counts as off: no cached file, no such feature, or no region list. With
// enableAllRegions false and regions SG and TW, region TW gives true, while tw gives false because
// the comparison is exact.
bool KWToggleManager::isFeatureActive(const std::string& feature) {
  auto config = toggleConfig();
  if (!config || config->toggleMap().empty()) return false;
  auto it = config->toggleMap().find(feature);
  if (it == config->toggleMap().end()) return false;
  if (it->second.enableAllRegions) return true;
  if (!it->second.enabledRegions) return false;
  const std::string region = stream().region();
  const auto& regions = *it->second.enabledRegions;
  return std::find(regions.begin(), regions.end(), region) != regions.end();
}

void KWToggleManager::didBecomeActive(Application*) {
  kw_subscribeEmpty(cache_objectWithOptions(cacheOptionForCurrentEnv()));
}

}  // namespace tolvan
