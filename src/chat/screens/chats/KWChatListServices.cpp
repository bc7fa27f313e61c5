/*
 * Keeps one process-wide set of services in a function-local static: install() replaces it whole,
 * current() returns a reference to it.
 */
#include "chat/screens/chats/KWChatListServices.h"

namespace tolvan {

namespace {
KWChatListServices& slot() {
  static KWChatListServices services;
  return services;
}
}  // namespace

const KWChatListServices& KWChatListServices::current() {
  return slot();
}

void KWChatListServices::install(KWChatListServices services) {
  slot() = std::move(services);
}

}  // namespace tolvan
