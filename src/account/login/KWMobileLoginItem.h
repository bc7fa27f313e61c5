#pragma once
// The state a mobile sign-up carries from step to step: the number, its
// calling code and country, then the one-time code and the password (as the
// login request carries it: the MD5 digest in lower-case hex). Never
// archived. The stores of the older login scheme, which hold items of the
// same names, are read by the login manager (net/KWOldLoginItems).

#include <cstdint>
#include <string>

namespace tolvan {

struct KWMobileLoginItem {
  std::int32_t userID = 0;
  std::string password;
  std::string mobileCountry;      // region code, such as "SG"
  std::string mobileCountryCode;  // calling code digits, no plus sign
  std::string mobileNumber;       // national number as typed
  std::string otpCode;

  // The calling code immediately followed by the national number.
  std::string account() const { return mobileCountryCode + mobileNumber; }
};

}  // namespace tolvan
