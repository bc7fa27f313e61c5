#pragma once
// The parameters of a user-bound game request: the web session key
// ("session_key", only when there is one) and never an app id of their own,
// so that "app_id" can name a game.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/URL.h"
#include "webapi/KWRequestParams.h"

namespace tolvan {

class KWWebGameRequestParams : public KWRequestParams {
 public:
  explicit KWWebGameRequestParams(std::optional<std::string> sessionKey);
  nlohmann::json params() const override;
};

// base + path when base is an https address (a request that carries the
// session key goes nowhere else); none otherwise.
std::optional<platform::URL> kwSecureURL(const std::string& base, std::string_view path);

}  // namespace tolvan
