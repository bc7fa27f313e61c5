/*
 * Turns the alert file's JSON into a checked item and picks a change log from it. fromJSON stops
 * at the first value of a wrong type, and changelogForLang later reads the change logs, which are
 * kept as raw JSON.
 */
#include "config/KWAlertConfigItem.h"

#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Returns false only for a wrong type. A missing key or a null is fine and leaves out unset. The
// other keys are less lenient: a null there fails the whole file.
bool readText(const json& object, const char* key, std::optional<std::string>& out) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::variant<KWAlertConfigItem, platform::Error> KWAlertConfigItem::fromJSON(const json& file) {
  const auto wrong = KWErrorUtility::wrongResultError();
  if (!file.is_object()) return wrong;
  KWAlertConfigItem item;
  if (auto it = file.find("enabled"); it != file.end()) {
    if (it->is_boolean())
      item.enabled = it->get<bool>();
    else if (it->is_number())
      item.enabled = it->get<double>() != 0;
    else
      return wrong;
  }
  if (auto it = file.find("latestVersion"); it != file.end()) {
    if (!it->is_object()) return wrong;
    KWAlertConfigVersionItem version;
    if (!readText(*it, "bundle_version", version.bundleVersion) ||
        !readText(*it, "app_store_id", version.appStoreId))
      return wrong;
    // An empty object still sets latestVersion, with both texts unset, so readers must test the
    // inner fields as well.
    item.latestVersion = version;
  }
  if (auto it = file.find("cooldown_hours"); it != file.end()) {
    if (!it->is_number()) return wrong;
    item.coolDownTime = it->get<double>();
  }
  if (!readText(file, "must_update_for_version_less_than", item.mustUpdateForVersionLessThan)) return wrong;
  if (auto it = file.find("enabled_for_regions"); it != file.end()) {
    if (!it->is_array()) return wrong;
    // An empty array stays a present but empty list, which is not the same as a missing key.
    std::vector<std::string> regions;
    for (const auto& region : *it) {
      if (!region.is_string()) return wrong;
      regions.push_back(region.get<std::string>());
    }
    item.enabledForRegions = std::move(regions);
  }
  if (auto it = file.find("changelogs"); it != file.end()) {
    if (!it->is_object()) return wrong;
    for (const auto& [language, logs] : it->items()) {
      if (!logs.is_object()) return wrong;
      for (const auto& [region, text] : logs.items()) {
        // Both levels are checked before the tree is stored, so one bad text rejects the whole
        // file.
        if (!text.is_string()) return wrong;
      }
    }
    item.changelogs = *it;
  }
  return item;
}

std::optional<std::string> KWAlertConfigItem::changelogForLang(const std::string& language,
                                                               const std::string& region) const {
  // Covers an item without change logs, whose JSON is null.
  if (!changelogs.is_object()) return std::nullopt;
  auto logs = changelogs.find(language);
  if (logs == changelogs.end() || !logs->is_object()) return std::nullopt;
  std::string upper = region;
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  // Region "us" looks up "US", then "*"; the language has to match exactly as written.
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (auto it = logs->find(upper); it != logs->end() && it->is_string()) return it->get<std::string>();
  if (auto it = logs->find("*"); it != logs->end() && it->is_string()) return it->get<std::string>();
  return std::nullopt;
}

}  // namespace tolvan
