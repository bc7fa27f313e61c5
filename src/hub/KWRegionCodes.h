#pragma once
// The app's regions by the ISO country codes they serve. The hub's region
// fallback uses it, so it sits with the hub below every subsystem.

#include <optional>
#include <string>

namespace tolvan {

// SG (SG), MY (MY), TW (TW, MO, HK), VN (VN), TH (TH), ID (ID), PH (PH);
// nullopt otherwise.
std::optional<std::string> zubCountryCodeForISOCode(const std::string& isoCode);
// Whether the code is one of the seven region codes (exact, upper case).
bool isRegionCode(const std::string& code);

}  // namespace tolvan
