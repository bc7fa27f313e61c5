#pragma once
// The signed-in user's small settings file "settings.plist" in the user's
// folder (a flat dictionary of JSON values: the preferred language, the last
// update prompt, legacy region values), mirrored into the app group's
// "Caches/<user id>/settings.plist". Replaced with every session; loaded on
// first use and written by `save` only. Also the fixed tables of the seven
// regions: which ISO countries belong to each and the domain code of its
// regional hosts.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hub/KWManager.h"
#include "ports/KWUserSettingsStore.h"
#include "settings/ports/KWRegionDomains.h"

namespace tolvan {

inline constexpr const char* kAppPreferedLanguageCodeKey = "kAppPreferedLanguageCodeKey";
inline constexpr const char* kKWServerRegionSetting = "kKWServerRegionSetting";
inline constexpr const char* kKWRegionSettingV2 = "kKWRegionSettingV2";

class KWSettingsManager : public KWManager, public KWRegionDomains, public KWUserSettingsStore {
 public:
  static constexpr const char* kFileName = "settings.plist";

  explicit KWSettingsManager(KWClientStream& stream);

  // The region whose ISO list holds the code (exact, case-sensitive): SG, MY,
  // TW (TW, MO, HK), VN, TH, ID, PH; "SG" for every other code.
  static std::string zubCountryCodeForISOCode(const std::string& isoCode);
  // "in.th" for TH, "co.id" for ID, the code in lower case otherwise.
  static std::string domainCodeForZubCountryCode(const std::string& regionCode);
  std::string domainCodeForRegion(const std::string& region) const override {
    return domainCodeForZubCountryCode(region);
  }
  // Whether the code is one of the seven regions.
  static bool isZubCountryCode(const std::string& code);
  // The seven region codes in their fixed order.
  static const std::vector<std::string>& zubCountryCodes();
  // Each of the seven regions' names for the region screen: TW, VN and TH
  // from their phrases, the other four as the language names the country
  // (English names when it has none).
  static std::map<std::string, std::string> countryCodeToDisplayName(const std::string& languageCode);
  // The same in the current language.
  static std::map<std::string, std::string> countryCodeToDisplayName();

  // The value, or null when the key is missing.
  nlohmann::json objectForKeyedSubscript(const std::string& key) const override;
  // The value when it is a string; nullopt for a missing key or another type.
  std::optional<std::string> stringForKey(const std::string& key) const;
  // Stores the value in memory (a null value is refused: nothing changes).
  void setObject(const nlohmann::json& value, const std::string& key) override;
  void removeObjectForKey(const std::string& key) override;
  // Writes the user copy, then the shared copy (both atomic, in order on the
  // file manager's write queue).
  void save() override;
  void saveSettings() { save(); }
  void saveToSharedPath();
  // The whole dictionary, loaded when needed. A file that is not a JSON
  // object is set aside ("settings.plist.corrupt") and the defaults apply.
  const nlohmann::json& dictionary() const;
  void reloadSettings() { dictionary_.reset(); }

  void streamDidLoadAllManagers() override { saveToSharedPath(); }

 private:
  // Both fixed when the manager is made, for the session's own user: a
  // manager kept past a user switch never writes another user's file.
  uint64_t userID_ = 0;
  std::filesystem::path userPath_;
  mutable std::optional<nlohmann::json> dictionary_;
};

}  // namespace tolvan
