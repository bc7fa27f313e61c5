/*
 * Reads feature toggles from the configuration file or from an archive and writes them back in the
 * same shape. Both ways in end in read, which fills toggleMap_, and jsonDictionary produces what
 * the archive stores, so a change to one side needs the same change to the other.
 */
#include "app/config/KWToggleFeature.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "webapi/KWErrorUtility.h"

namespace tolvan {
namespace {

// A wrongly typed field rejects the whole item, while a missing one is accepted:
// {"enabled_regions": ["SG", 5]} gives nothing, {} gives an item with its defaults.
std::optional<KWToggleFeatureItem> readItem(const std::string& key, const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  KWToggleFeatureItem item;
  item.feature = key;
  if (auto it = value.find("enable_all_regions"); it != value.end()) {
    if (!it->is_boolean()) return std::nullopt;
    item.enableAllRegions = it->get<bool>();
  }
  if (auto it = value.find("enabled_regions"); it != value.end()) {
    if (!it->is_array()) return std::nullopt;
    std::vector<std::string> regions;
    for (const auto& region : *it) {
      if (!region.is_string()) return std::nullopt;
      regions.push_back(region.get<std::string>());
    }
    item.enabledRegions = std::move(regions);
  }
  return item;
}

}  // namespace

// Only a wrong outer shape is an error; bad single entries are skipped, so the result can be a
// model with no toggles.
std::variant<std::shared_ptr<KWToggleFeature>, platform::Error> KWToggleFeature::fromJSON(
    const nlohmann::json& file) {
  if (!file.is_object()) return KWErrorUtility::wrongResultError();
  auto toggles = file.find("toggles");
  if (toggles == file.end() || !toggles->is_object()) return KWErrorUtility::wrongResultError();
  auto model = std::make_shared<KWToggleFeature>();
  model->read(*toggles);
  return model;
}

// A constructor has no error to return, so a missing or non-object value leaves the map empty.
KWToggleFeature::KWToggleFeature(platform::KeyedUnarchiver& coder) {
  auto stored = coder.decodeJSON("toggles");
  if (stored && stored->is_object()) read(*stored);
}

void KWToggleFeature::read(const nlohmann::json& toggles) {
  toggleMap_.clear();
  for (const auto& [key, value] : toggles.items()) {
    if (auto item = readItem(key, value)) toggleMap_.emplace(key, std::move(*item));
  }
}

nlohmann::json KWToggleFeature::jsonDictionary() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, item] : toggleMap_) {
    nlohmann::json entry = {{"enable_all_regions", item.enableAllRegions}};
    // An unset list is left out rather than written as [], so that "no list" and "empty list" stay
    // distinct after reading back.
    if (item.enabledRegions) entry["enabled_regions"] = *item.enabledRegions;
    out[key] = std::move(entry);
  }
  return out;
}

void KWToggleFeature::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeJSON(jsonDictionary(), "toggles");
}

void KWToggleFeature::registerClass() {
  // The static makes repeated calls register the class once.
  static const bool registered = platform::registerArchivable<KWToggleFeature>(kClassName);
  (void)registered;
}

}  // namespace tolvan
