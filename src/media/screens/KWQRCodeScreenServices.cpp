/*
 * Keeps one program-wide set of services, default-built until install replaces it.
 */
#include "media/screens/KWQRCodeScreenServices.h"

namespace tolvan {

namespace {
KWQRCodeScreenServices& installed() {
  static KWQRCodeScreenServices services;
  return services;
}
}  // namespace

const KWQRCodeScreenServices& KWQRCodeScreenServices::current() {
  return installed();
}

void KWQRCodeScreenServices::install(KWQRCodeScreenServices services) {
  // Assigned in place, so references already taken from current() see the new set.
  installed() = std::move(services);
}

}  // namespace tolvan
