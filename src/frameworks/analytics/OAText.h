#pragma once
// Trimming as the phone's whitespace-and-newline set does it: ASCII white
// space and line breaks plus the Unicode spaces and separators, from both ends.

#include <string>
#include <string_view>

namespace tolvan {

std::string oaTrimmed(std::string_view text);

}  // namespace tolvan
