#pragma once
// Error values of the client domain that every layer returns for a missing
// result, a wrong result, a wrong session or a missing parameter.

#include <cstdint>

#include "platform/foundation/Error.h"

namespace tolvan {

inline constexpr const char* kKWClientErrorDomain = "com.quorvalen.tolvan";

class KWErrorUtility {
 public:
  static platform::Error nilResultError() { return platform::Error(kKWClientErrorDomain, 1); }
  static platform::Error wrongResultError() { return platform::Error(kKWClientErrorDomain, 2); }
  static platform::Error wrongSessionError() { return platform::Error(kKWClientErrorDomain, 6); }
  static platform::Error nilParamError() { return platform::Error(kKWClientErrorDomain, 7); }
};

}  // namespace tolvan
