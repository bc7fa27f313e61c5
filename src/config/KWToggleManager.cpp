/*
 * Answers whether a feature is on from the stored toggles and has the object cache refresh them. A
 * question takes the cache options for the current environment, subscribes to the cache and reads
 * what is stored at that moment; the options' source leads back to `requestToggles` when a
 * download is due. The options are kept together with their store path and rebuilt when the path
 * changes.
 */
#include "config/KWToggleManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "config/KWContentHost.h"
#include "config/KWToggleWebService.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "rx/ProducerBridge.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

KWToggleManager::KWToggleManager(KWClientStream& stream)
    : KWManager(stream, "KWToggleManager"), service_(std::make_shared<KWToggleWebService>()) {
  // Registered before the cache can be asked, because a stored copy is decoded by its class name.
  KWToggleFeature::registerClass();
}

KWToggleManager::~KWToggleManager() = default;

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
  if (!url) return rx::Signal<Object>::error(KWErrorUtility::nilParamError());
  // The typed producer fetches and maps the file; a file of the wrong shape
  // fails here, so the object cache keeps the toggles in force. The object
  // cache speaks signals: the producer is bridged once, at the end, and
  // callers that ask while a download runs share it.
  auto toggles = service_->toggleFile(*url).flatMap(
      rx::FlattenStrategy::concat, [](const KWToggleFile& file) -> rx::SignalProducer<Object> {
        auto mapped = KWToggleFeature::fromFile(file);
        // Passed on as the signal's error, so that a refused file does not arrive as a value to
        // store.
        if (auto* error = std::get_if<platform::Error>(&mapped))
          return rx::SignalProducer<Object>::error(*error);
        return rx::SignalProducer<Object>::value(std::get<std::shared_ptr<KWToggleFeature>>(mapped));
      });
  // The URL is part of the name, so a download for the live environment is not shared with one for
  // the test environment.
  return kw_performSideEffect(rx::toSignal(toggles),
                              "KWToggleManager.requestToggles " + url->absoluteString());
}

KWManagerCacheOptions KWToggleManager::cacheOptionForCurrentEnv() {
  const std::string path = storePathForCurrentEnv();
  // A switch of environment changes the path; keeping the old options would answer from the other
  // environment's copy.
  if (!opts_ || optsPath_ != path) {
    // The source is stored in `opts_`, a member of this manager, so a strong reference would form
    // a cycle and keep the manager alive.
    auto weak = platform::weakSelf(this);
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
  // The subscription starts a refresh if one is due, and its errors are dropped; the peek does not
  // wait for it. Both use the same options, so they concern the same environment.
  kw_subscribeEmpty(cache_objectWithOptions(opts));
  return std::dynamic_pointer_cast<const KWToggleFeature>(cache_peekValueWithOptions(opts));
}

bool KWToggleManager::isFeatureActive(const std::string& feature) {
  auto config = toggleConfig();
  if (!config || config->toggleMap().empty()) return false;
  auto it = config->toggleMap().find(feature);
  if (it == config->toggleMap().end()) return false;
  // The flag for all regions wins over the list. With the flag off and the list "sg", "MY", region
  // "MY" is on and "SG" is off.
  if (it->second.enableAllRegions) return true;
  if (!it->second.enabledRegions) return false;
  const std::string region = stream().region();
  const auto& regions = *it->second.enabledRegions;
  return std::find(regions.begin(), regions.end(), region) != regions.end();
}

void KWToggleManager::didBecomeActive(Application*) {
  // The cache's timeout decides whether this leads to a download.
  kw_subscribeEmpty(cache_objectWithOptions(cacheOptionForCurrentEnv()));
}

}  // namespace tolvan
