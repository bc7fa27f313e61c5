#pragma once
// The value converter's own types, which the hosted views' "opts" converters
// use (util/KWJSONFields.h reads the rest): the portal's nest level and
// theme names, and the view cycle wrapper's options.

#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "util/KWJSONFields.h"

namespace tolvan {

struct KWRCTViewCycleOpts {
  bool selected = false;
};

// "tab" 0, "subtab" 1, anything else 0.
uint32_t kwRCTNestLevel(const nlohmann::json* value);
// The value converter's "KWThemeType": "dark" 0, "light" 1, anything else 0.
uint32_t kwRCTThemeType(const nlohmann::json* value);
// The nest level as a field's conversion: every value converts.
inline std::optional<uint32_t> kwRCTNestLevelField(const nlohmann::json& value) {
  return kwRCTNestLevel(&value);
}
// A colour as a field's conversion that never refuses: an unreadable
// colour is no colour.
std::optional<std::optional<platform::Color>> kwRCTLenientColorField(const nlohmann::json& value);
// "selected": a boolean.
const KWJSONFields<KWRCTViewCycleOpts>& kwRCTViewCycleFields();

}  // namespace tolvan
