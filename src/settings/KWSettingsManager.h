#pragma once
// The user's settings store, replaced with every session. Its feature fills
// in persistence; until then the values live in memory.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/KWManager.h"

namespace tolvan {

inline constexpr const char* kAppPreferedLanguageCodeKey = "kAppPreferedLanguageCodeKey";

class KWSettingsManager : public KWManager {
 public:
  explicit KWSettingsManager(KWClientStream& stream) : KWManager(stream, "KWSettingsManager") {}

  // The region whose country list holds the ISO code: SG (SG), MY (MY),
  // TW (TW, MO, HK), VN (VN), TH (TH), ID (ID), PH (PH); nullopt otherwise.
  static std::optional<std::string> zubCountryCodeForISOCode(const std::string& isoCode);

  const nlohmann::json& dictionary() const { return dictionary_; }
  void setObject(const nlohmann::json& value, const std::string& key) { dictionary_[key] = value; }
  void saveSettings() {}

 private:
  nlohmann::json dictionary_ = nlohmann::json::object();
};

}  // namespace tolvan
