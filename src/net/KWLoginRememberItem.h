#pragma once
// One account remembered on the device: its identity, how it last signed in
// (the mobile number, when it did so with one) and when. The login manager
// keeps one as its record of the mobile number behind the login under way;
// the remembered-logins manager (account/) keeps one per user id.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"

namespace tolvan {

struct KWLoginRememberItem {
  std::string mobileCountry;      // region code, such as "SG"
  std::string mobileCountryCode;  // calling code digits, no plus sign
  std::string mobileNumber;       // national number as typed
  std::optional<std::string> username;
  std::uint64_t userId = 0;
  std::optional<std::vector<std::uint8_t>> avatarId;
  std::optional<platform::WallTime> lastLogin;

  // Both mobile fields set: the account signed in with its number.
  bool isMobileItem() const { return !mobileNumber.empty() && !mobileCountryCode.empty(); }
  // Neither set: it signed in with its account name.
  bool isUsernameItem() const { return mobileNumber.empty() && mobileCountryCode.empty(); }
};

}  // namespace tolvan
