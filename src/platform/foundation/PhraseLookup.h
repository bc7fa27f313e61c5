#pragma once
// Where code below the app's language layer gets user-visible phrases from:
// utilities, and the stand-ins of the system's own screens (the search bar,
// the text menu, the store's sheets). The language layer installs its lookup
// at start; until then (and in tests that install nothing) a key stands for
// itself, as a phrase missing from every table does.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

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

// A system screen's word: the app's phrase of `key`, or `english` while the
// app has none for it (no lookup installed, or the key missing everywhere).
std::string phraseOr(std::string_view key, std::string_view english);

}  // namespace platform
