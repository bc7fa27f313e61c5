/*
 * Holds one services object for the whole process, built on first use; install replaces its
 * contents and current reads it.
 */
#include "profiles/screens/KWProfileScreenServices.h"

namespace tolvan {
namespace {
KWProfileScreenServices& installed() {
  static KWProfileScreenServices services;
  return services;
}
}  // namespace

const KWProfileScreenServices& KWProfileScreenServices::current() {
  return installed();
}

void KWProfileScreenServices::install(KWProfileScreenServices services) {
  installed() = std::move(services);
}

}  // namespace tolvan
