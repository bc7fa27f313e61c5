#pragma once
// The game-assistant configuration files on the content CDN: per game, a JSON
// array of {"region", "url", "enable"}. Which games have a file, under which
// short code, and whether a development copy exists are deployment values
// ("games.assistConfig": {"<game identifier>": {"code": "<code>", "dev":
// bool}}); the files live under the product's live folder "zub" and, where
// "dev" is set, the development folder "zub_dev" of the CDN host.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Result.h"
#include "platform/foundation/URL.h"
#include "rx/Signal.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

class KWWebServiceCore;

struct KWGameAssistConfigItem {
  std::string region;
  std::optional<platform::URL> url;
  bool enable = false;
  KW_JSON_MODEL(KWGameAssistConfigItem)
  bool operator==(const KWGameAssistConfigItem&) const = default;
};

struct KWGameAssistConfig {
  std::vector<KWGameAssistConfigItem> items;
  bool operator==(const KWGameAssistConfig&) const = default;

  // A reply: a JSON array of items; anything else is the mapping error.
  static platform::Result<KWGameAssistConfig> fromJSON(const nlohmann::json& reply);
  nlohmann::json toJSON() const;

  struct Files {
    std::optional<platform::URL> live;
    std::optional<platform::URL> dev;
  };
  // The table of configuration files by game identifier, built once.
  static const std::map<std::string, Files>& gameAssistConfigURL();
  // Built from a deployment value (the shape above); entries that do not
  // read are left out.
  static std::map<std::string, Files> filesFromSetting(const nlohmann::json* setting);

  // The file of the game (the development one when asked): the nil-result
  // error at once when the table has none.
  static rx::Signal<KWGameAssistConfig> requestGameAssistConfigWithGameIdentifier(
      KWWebServiceCore& service, const std::string& gameIdentifier, bool useDev);
};

}  // namespace tolvan
