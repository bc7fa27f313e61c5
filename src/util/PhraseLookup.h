#pragma once
// Where utilities get user-visible phrases from. The language layer installs
// its lookup at start; until then (and in tests that install nothing) a key
// stands for itself, as a phrase missing from every table does.

#include <functional>
#include <string>
#include <string_view>

namespace tolvan {

using PhraseLookup = std::function<std::string(std::string_view key)>;
using PluralPhraseLookup = std::function<std::string(std::string_view key, double count)>;

// nullptr restores the identity lookup.
void setPhraseLookup(PhraseLookup lookup);
std::string localizedPhrase(std::string_view key);

// The phrase of `key` for `count` things: its variant for the plural
// category the language gives the count ("key#one"), when the language has
// one, else the key's own phrase. nullptr leaves counted phrases to the
// plain lookup.
void setPluralPhraseLookup(PluralPhraseLookup lookup);
std::string localizedPluralPhrase(std::string_view key, double count);

}  // namespace tolvan
