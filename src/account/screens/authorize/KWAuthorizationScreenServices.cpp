/*
 * Keeps one process-wide set of game look-ups, empty when first used, which install replaces as a
 * whole and current reads.
 */
#include "account/screens/authorize/KWAuthorizationScreenServices.h"

namespace tolvan {

namespace {

KWAuthorizationScreenServices& slot() {
  static KWAuthorizationScreenServices services;
  return services;
}

}  // namespace

const KWAuthorizationScreenServices& KWAuthorizationScreenServices::current() {
  return slot();
}

void KWAuthorizationScreenServices::install(KWAuthorizationScreenServices services) {
  slot() = std::move(services);
}

}  // namespace tolvan
