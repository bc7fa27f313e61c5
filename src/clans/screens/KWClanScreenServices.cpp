/*
 * Holds one process-wide set of services, empty until `install` replaces it whole; `current`
 * returns a reference that sees later installs.
 */
#include "clans/screens/KWClanScreenServices.h"

namespace tolvan {

namespace {
KWClanScreenServices& clanScreenSlot() {
  static KWClanScreenServices services;
  return services;
}
}  // namespace

const KWClanScreenServices& KWClanScreenServices::current() {
  return clanScreenSlot();
}

void KWClanScreenServices::install(KWClanScreenServices services) {
  clanScreenSlot() = std::move(services);
}

}  // namespace tolvan
