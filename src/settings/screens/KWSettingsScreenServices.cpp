/*
 * Holds one process-wide object, built on first use; installing assigns over it and reading
 * returns a reference to that same object.
 */
#include "settings/screens/KWSettingsScreenServices.h"

namespace tolvan {
namespace {
KWSettingsScreenServices& installed() {
  static KWSettingsScreenServices services;
  return services;
}
}  // namespace

const KWSettingsScreenServices& KWSettingsScreenServices::current() {
  return installed();
}

void KWSettingsScreenServices::install(KWSettingsScreenServices services) {
  installed() = std::move(services);
}

}  // namespace tolvan
