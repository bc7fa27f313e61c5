/*
 * Converts JSON values from the script into view options. The two text conversions have no failure
 * result: an absent value, another type or an unknown text gives the default.
 */
#include "scriptui/views/KWRCTOptsConversion.h"

#include <nlohmann/json.hpp>

#include "platform/script/ScriptConvert.h"
#include "util/KWGamePortalNestLevel.h"

namespace tolvan {

uint32_t kwRCTNestLevel(const nlohmann::json* value) {
  // The type test must come first, since get_ref throws on a value that is not a string.
  return value && value->is_string() && value->get_ref<const std::string&>() == "subtab"
             ? KWGamePortalNestLevelSubtab
             : KWGamePortalNestLevelTab;
}

uint32_t kwRCTThemeType(const nlohmann::json* value) {
  return value && value->is_string() && value->get_ref<const std::string&>() == "light" ? 1u : 0u;
}

std::optional<std::optional<platform::Color>> kwRCTLenientColorField(const nlohmann::json& value) {
  return platform::script::toColor(value);
}

const KWJSONFields<KWRCTViewCycleOpts>& kwRCTViewCycleFields() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const auto fields =
      KWJSONFields<KWRCTViewCycleOpts>().field("selected", &KWRCTViewCycleOpts::selected);
  return fields;
}

}  // namespace tolvan
