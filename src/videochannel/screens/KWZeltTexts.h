#pragma once
// Texts the video channel's screens share: counts in a phrase, titles in
// upper case, and the texts of a recorded video (date, duration, views).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"

namespace tolvan {

class KWLanguage;

// The phrase (in the language given: the screen's) as a format with the
// count in the locale's grouping, or "-" without a count.
std::string kwZeltCountText(KWLanguage& language, const char* phraseKey, const std::optional<int64_t>& count);
// Upper case by the Unicode rules (not byte by byte).
std::string kwZeltUppercased(const std::string& text);
// "yyyy-MM-dd" in the Gregorian calendar; empty without a date.
std::string kwVODDateText(const std::optional<platform::WallTime>& date);
// Up to 999 as is, then "%.1fk" of thousands and "%.1fM" of millions, rounded.
std::string kwVODViewCountText(uint64_t count);

}  // namespace tolvan
