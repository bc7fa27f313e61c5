#pragma once
// Versions compare as text with runs of digits compared by their value, so
// "1.10.0" is newer than "1.9.2" and "2.3" is older than "2.3.0".

#include <string_view>

namespace tolvan {

// -1, 0 or 1 as `a` is older than, equal to or newer than `b`.
int kw_compareVersions(std::string_view a, std::string_view b);

}  // namespace tolvan
