#pragma once
// Colours from numbers and hexadecimal text. Malformed text gives no colour
// (never a partial or random one): a wrong length or any character that is
// not a hexadecimal digit is refused.

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Color.h"

namespace tolvan {

// 0xRRGGBB of a 32-bit number, opaque.
platform::ui::Color colorFromNumber(int64_t n);
// "#" or "0x" then 3 (doubled, opaque), 6 (opaque) or 8 (with alpha) digits.
std::optional<platform::ui::Color> colorFromHexString(std::string_view text);
// A number or a string as above; anything else gives no colour.
std::optional<platform::ui::Color> colorFromObj(const nlohmann::json& obj);
// "#" or "0x" then 3 or 6 digits, with the given alpha.
std::optional<platform::ui::Color> colorWithRGBHex(std::string_view text, double alpha);

}  // namespace tolvan
