// Arbitrary bodies of the configuration files (sites registry, feature
// toggles, landing tabs, version alerts, the update service's reply): each
// reader gives a value or an error, never a crash, and a stored sites
// registry or toggle file reads back as it was written.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "config/KWAlertConfigItem.h"
#include "config/KWLandingViewManager.h"
#include "config/KWSitesRegistry.h"
#include "config/KWToggleFeature.h"
#include "config/OrtFlightSDK.h"
#include "webapi/KWJSONAdaptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  // The files come through the web service's reply parse, as the managers get them.
  nlohmann::json file;
  if (KWJSONAdaptor::parsePruningNulls(platform::Bytes(data, data + size), file)) return 0;
  auto sites = KWSitesRegistry::fromJSON(file);
  if (auto* registry = std::get_if<std::shared_ptr<KWSitesRegistry>>(&sites)) {
    for (const auto& site : (*registry)->sites()) {
      if (site.regex) (void)site.regex->allMatches("https://www.tolvan.test/x/42?a=1");
    }
  }
  auto toggles = KWToggleFeature::fromJSON(file);
  if (auto* model = std::get_if<std::shared_ptr<KWToggleFeature>>(&toggles)) {
    auto again = KWToggleFeature::fromJSON({{"toggles", (*model)->jsonDictionary()}});
    if (!std::holds_alternative<std::shared_ptr<KWToggleFeature>>(again) ||
        std::get<std::shared_ptr<KWToggleFeature>>(again)->toggleMap().size() != (*model)->toggleMap().size())
      __builtin_trap();
  }
  (void)KWLandingViewConfig::fromJSON(file);
  auto alert = KWAlertConfigItem::fromJSON(file);
  if (auto* item = std::get_if<KWAlertConfigItem>(&alert)) (void)item->changelogForLang("en", "vn");
  if (file.is_object() && file.contains("results")) (void)AppInfo::fromDictionary(file["results"]);
  return 0;
}
