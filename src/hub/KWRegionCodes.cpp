/*
 * Maps country codes to serving regions with a scan of one fixed table, from which the region test
 * is derived too.
 */
#include "hub/KWRegionCodes.h"

#include <array>
#include <utility>

namespace tolvan {

std::optional<std::string> zubCountryCodeForISOCode(const std::string& isoCode) {
  static constexpr std::array<std::pair<const char*, const char*>, 9> kCountries{{
      {"SG", "SG"},
      {"MY", "MY"},
      {"TW", "TW"},
      {"MO", "TW"},
      {"HK", "TW"},
      {"VN", "VN"},
      {"TH", "TH"},
      {"ID", "ID"},
      {"PH", "PH"},
  }};
  for (const auto& [country, region] : kCountries)
    if (isoCode == country) return std::string(region);
  return std::nullopt;
}

}  // namespace tolvan

namespace tolvan {

bool isRegionCode(const std::string& code) {
  // A region maps to itself: TW gives TW and passes, HK gives TW and fails, JP gives nullopt and
  // fails.
  return zubCountryCodeForISOCode(code) == code;
}

}  // namespace tolvan
