/*
 * Holds one value in a function-local static, which installing overwrites and reading returns by
 * const reference.
 */
#include "live/gifts/KWTVGiftServices.h"

namespace tolvan {

namespace {
KWTVGiftServices& slot() {
  static KWTVGiftServices services;
  return services;
}
}  // namespace

void KWTVGiftServices::installShared(KWTVGiftServices services) {
  slot() = std::move(services);
}

const KWTVGiftServices& KWTVGiftServices::shared() {
  return slot();
}

}  // namespace tolvan
