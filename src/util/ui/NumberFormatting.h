#pragma once
// Counters in compact form (likes, viewers, gifts: 1.2k, 3.4M), numbers with
// the locale's grouping, and colours written as hexadecimal text with the
// alpha first.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"

namespace tolvan {

// Decimal style, 0 to 2 fraction digits, the formatting locale.
std::string formattedNumber(double value);
// Decimal style with the formatting locale's grouping separator.
std::string formattedCommaDelimitedNumber(double value);
// Upper-case hexadecimal without leading zeros.
std::string hexU64String(uint64_t value);

// 1950 -> "2.0k" (rounded) ...
std::string roundFormattedTextForUnsignedInt(uint64_t n);
// ... and "1.9k" (truncated); 0 gives the empty text here.
std::string formattedTextForUnsignedInt(uint64_t n);

// "#AARRGGBB", "0xRRGGBB" (opaque) or "#RGB" (each digit doubled, opaque);
// nullopt for any other length or a character that is not a hex digit.
std::optional<platform::ui::Color> colorWithHexAlpha(std::string_view text);

}  // namespace tolvan
