/*
 * Holds one process-wide set of services, built with its hooks unset on first use; install() swaps
 * the whole value in place.
 */
#include "chat/screens/KWChatScreenServices.h"

namespace tolvan {
namespace {
KWChatScreenServices& installed() {
  static KWChatScreenServices services;
  return services;
}
}  // namespace

const KWChatScreenServices& KWChatScreenServices::current() {
  return installed();
}

void KWChatScreenServices::install(KWChatScreenServices services) {
  installed() = std::move(services);
}

}  // namespace tolvan
