#pragma once
// The rows of the calling-code picker: the country table's sections (the
// featured countries under "#", then the countries under the index titles
// of the device's language, each section by name) and the search results
// (the names that hold the search text, letter case aside).

#include <memory>
#include <string>
#include <vector>

#include "account/signup/KWCountryPhoneService.h"

namespace tolvan {

struct KWCallingCodeSection {
  std::string sectionTitle;
  KWCountryPhoneService::Items items;
};

// `collationLanguage`: the language whose index titles group the names.
std::vector<KWCallingCodeSection> callingCodeSections(const KWCountryPhoneService::Items& all,
                                                      const KWCountryPhoneService::Items& featured,
                                                      const std::string& collationLanguage);
// In the full list's order; an empty text finds nothing.
KWCountryPhoneService::Items callingCodeSearchResults(const KWCountryPhoneService::Items& all,
                                                      const std::string& searchString);

}  // namespace tolvan
