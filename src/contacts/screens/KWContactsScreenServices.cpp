#include "contacts/screens/KWContactsScreenServices.h"

namespace tolvan {
namespace {

KWContactsScreenServices& installed() {
  static KWContactsScreenServices services;
  return services;
}

}  // namespace

const KWContactsScreenServices& KWContactsScreenServices::current() {
  return installed();
}

void KWContactsScreenServices::install(KWContactsScreenServices services) {
  installed() = std::move(services);
}

}  // namespace tolvan
