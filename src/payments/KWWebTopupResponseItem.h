#pragma once
// The pay web service's answer to a credited top-up: the number of Vorns
// credited ("vorn_amount"; 0 when the reply leaves it out).

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Result.h"

namespace tolvan {

struct KWWebTopupResponseItem {
  int32_t numVorns = 0;

  // A reply object whose "vorn_amount", when present, is a whole number in
  // the 32-bit range; anything else there is a wrong result.
  static platform::Result<KWWebTopupResponseItem> webResponseItemWithJsonDictionary(
      const nlohmann::json& reply);
};

}  // namespace tolvan
