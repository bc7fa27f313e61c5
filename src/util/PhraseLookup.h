#pragma once
// Where utilities get user-visible phrases from. The language layer installs
// its lookup at start; until then (and in tests that install nothing) a key
// stands for itself, as a phrase missing from every table does.

#include <functional>
#include <string>
#include <string_view>

namespace tolvan {

using PhraseLookup = std::function<std::string(std::string_view key)>;

// nullptr restores the identity lookup.
void setPhraseLookup(PhraseLookup lookup);
std::string localizedPhrase(std::string_view key);

}  // namespace tolvan
