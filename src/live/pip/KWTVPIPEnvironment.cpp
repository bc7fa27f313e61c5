/*
 * Holds one environment in a function-local static, which install overwrites and current hands out
 * by const reference.
 */
#include "live/pip/KWTVPIPEnvironment.h"

namespace tolvan {

namespace {
KWTVPIPEnvironment& slot() {
  static KWTVPIPEnvironment environment;
  return environment;
}
}  // namespace

const KWTVPIPEnvironment& KWTVPIPEnvironment::current() {
  return slot();
}
void KWTVPIPEnvironment::install(KWTVPIPEnvironment environment) {
  slot() = std::move(environment);
}

}  // namespace tolvan
