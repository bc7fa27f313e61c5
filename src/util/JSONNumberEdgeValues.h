#pragma once
// For tests of JSON readers: the numbers from outside that no integer field
// may take as a value (each is out of range or not whole for the fields
// these readers fill), spelled as they arrive in a JSON text.

#include <array>
#include <string_view>

namespace tolvan {

inline constexpr std::array<std::string_view, 6> kJSONNumberEdgeValues = {
    "1e300", "-1", "18446744073709551616", "\"18446744073709551616\"", "1.5", "-1e300",
};

}  // namespace tolvan
