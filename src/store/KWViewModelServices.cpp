#include "store/KWViewModelServices.h"

namespace tolvan {

namespace {
KWViewModelServices& installed() {
  static KWViewModelServices services;
  return services;
}
}  // namespace

const KWViewModelServices& KWViewModelServices::current() {
  return installed();
}

void KWViewModelServices::install(KWViewModelServices services) {
  installed() = std::move(services);
}

}  // namespace tolvan
