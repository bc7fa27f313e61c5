#include "account/screens/login/KWLoginScreenServices.h"

#include "platform/foundation/RunLoop.h"

namespace tolvan {
namespace {

KWLoginScreenServices& shared() {
  static KWLoginScreenServices services;
  return services;
}

}  // namespace

const KWLoginScreenServices& KWLoginScreenServices::current() {
  TOLVAN_ASSERT_MAIN();
  return shared();
}

void KWLoginScreenServices::install(KWLoginScreenServices services) {
  TOLVAN_ASSERT_MAIN();
  shared() = std::move(services);
}

}  // namespace tolvan
