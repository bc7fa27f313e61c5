#pragma once
// The parameters of a lucky-draw request: no app id, the session key sent as
// "sk" (and no "sk" at all when the key is empty or missing).

#include <optional>
#include <string>

#include "webapi/KWRequestParams.h"

namespace tolvan {

class KWWebDrawRequestParams : public KWRequestParams {
 public:
  explicit KWWebDrawRequestParams(std::optional<std::string> sessionKey)
      : KWRequestParams(std::nullopt, std::move(sessionKey)) {}
  nlohmann::json params() const override;
};

}  // namespace tolvan
