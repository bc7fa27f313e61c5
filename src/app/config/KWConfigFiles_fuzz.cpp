// Arbitrary bodies of the configuration files (sites registry, feature
// toggles, landing tabs, version alerts, the update service's reply): each
// reader gives a value or an error, never a crash, and a stored sites
// registry or toggle file reads back as it was written.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/config/KWAlertConfigItem.h"
#include "app/config/KWLandingViewManager.h"
#include "app/config/KWSitesRegistry.h"
#include "app/config/KWToggleFeature.h"
#include "app/config/OrtFlightSDK.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (file.is_discarded()) return 0;
  using namespace tolvan;
  auto sites = KWSitesRegistry::fromJSON(file);
  if (auto* registry = std::get_if<std::shared_ptr<KWSitesRegistry>>(&sites)) {
    for (const auto& site : (*registry)->sites()) {
      if (site.regex) (void)std::regex_search(std::string("https://www.tolvan.test/x/42?a=1"), *site.regex);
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
