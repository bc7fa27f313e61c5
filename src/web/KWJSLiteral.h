#pragma once
// Text handed to a page's functions goes in as a JSON string literal: quotes,
// backslashes and control characters escaped, and U+2028/U+2029 too (a JSON
// text may hold them raw, a script line may not). Text that is not UTF-8 has
// its bad bytes replaced with U+FFFD, so what a page gets is always one
// well-formed string.

#include <string>
#include <string_view>

namespace tolvan {

std::string kwJSStringLiteral(std::string_view text);

}  // namespace tolvan
