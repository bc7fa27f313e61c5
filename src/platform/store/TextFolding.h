#pragma once
// Folding of text for searches that ignore case and/or diacritics (ICU):
// both the stored text and the search text are folded the same way and then
// compared byte for byte.
//
// Stored text is folded at query time by the SQL function tolvan_fold that
// every connection registers; the search text is folded once and bound. This
// keeps writes (bulk message inserts) free of ICU work and the tables free of
// shadow columns that every migration would have to carry, at the cost of
// folding the rows a search visits, which are the small tables of names
// (tags, discussions, users) that such searches run over.

#include <string>
#include <string_view>

namespace platform::store {

// `options` is a combination of TextOptions. Invalid UTF-8 is folded as far
// as ICU reads it (bad bytes become U+FFFD).
std::string foldText(std::string_view utf8, unsigned options);

}  // namespace platform::store
