#pragma once
// The sign-on service's answer to a registration from a Facebook login
// ("api/register_by_facebook"): the new account's id and user name, the
// address to return to, and the Facebook token the service holds (a
// secret: never logged).

#include <cstdint>
#include <optional>
#include <string>

#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWFBRegisterResponseItem {
  std::uint64_t uid = 0;
  std::optional<std::string> username;
  std::optional<std::string> redirectURI;
  std::optional<std::string> fbAccessToken;
  KW_JSON_MODEL(KWFBRegisterResponseItem)
};

}  // namespace tolvan
