#pragma once
// The version alert file: the newest app version, the versions that must
// update, the regions, the cool-down between two prompts and the change logs
// per language and region. Every key is optional.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/Error.h"

namespace tolvan {

struct KWAlertConfigVersionItem {
  std::optional<std::string> bundleVersion;
  std::optional<std::string> appStoreId;
};

struct KWAlertConfigItem {
  bool enabled = false;
  std::optional<KWAlertConfigVersionItem> latestVersion;
  double coolDownTime = 0;  // hours
  std::optional<std::string> mustUpdateForVersionLessThan;
  std::optional<std::vector<std::string>> enabledForRegions;
  nlohmann::json changelogs;  // language -> (region or "*" -> text), or null

  // The item of a file; an error (client domain, code 2) when the file is not
  // an object or a present key has a value of another type, so that no prompt
  // is built from half a file.
  static std::variant<KWAlertConfigItem, platform::Error> fromJSON(const nlohmann::json& file);

  // The change log for the language: the region's entry (region upper-cased),
  // else the "*" entry; none without the language.
  std::optional<std::string> changelogForLang(const std::string& language, const std::string& region) const;
};

}  // namespace tolvan
