#pragma once
// Stand-in of the account screens' country calling code until the sign-up
// part builds its calling-code service: one country by its region code, with
// the calling code the phone-number library gives it.

#include <string>

namespace tolvan {

struct KWCountryPhoneCodeItem {
  std::string countryCode;  // region code, such as "SG"
  std::string callingCode;  // digits, no plus sign; empty for an unknown region

  // The calling code filled in from the region code.
  static KWCountryPhoneCodeItem withCountryCode(const std::string& countryCode);
  // The device's country; the region every other fallback ends in.
  static std::string defaultCountryCode() { return "SG"; }
};

}  // namespace tolvan
