#pragma once
// Folding of text for searches that ignore case and/or diacritics (ICU):
// both the stored text and the search text are folded the same way and then
// compared byte for byte.

#include <string>
#include <string_view>

namespace platform::store {

// `options` is a combination of TextOptions. Invalid UTF-8 is folded as far
// as ICU reads it (bad bytes become U+FFFD).
std::string foldText(std::string_view utf8, unsigned options);

}  // namespace platform::store
