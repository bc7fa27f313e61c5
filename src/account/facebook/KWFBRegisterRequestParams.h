#pragma once
// The form of the sign-on service's Facebook registration
// ("api/register_by_facebook"): the app id always, every other field only
// when set. The access token is a secret of the form: never logged.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "webapi/KWRequestParams.h"

namespace tolvan {

class KWFBRegisterRequestParams : public KWRequestParams {
 public:
  std::optional<std::string> accessToken;
  std::optional<std::string> username;
  std::optional<std::string> password;
  std::optional<std::string> email;
  std::optional<std::string> location;
  std::uint32_t gender = 0;                    // left out when 0
  std::optional<platform::WallTime> birthday;  // "yyyyMMdd"
  std::optional<std::string> redirectURI;
  std::optional<std::string> captchaKey;
  std::optional<std::string> captcha;

  // "app_id" (the web service's app id as a number), then the set fields in
  // the order above.
  nlohmann::json params() const override;
};

}  // namespace tolvan
