/*
 * Starts from the base class's JSON and adds at most one member, the session key.
 */
#include "luckydraw/KWWebDrawRequestParams.h"

#include <nlohmann/json.hpp>

namespace tolvan {

nlohmann::json KWWebDrawRequestParams::params() const {
  nlohmann::json out = KWRequestParams::params();
  if (sessionKey() && !sessionKey()->empty()) out["sk"] = *sessionKey();
  return out;
}

}  // namespace tolvan
