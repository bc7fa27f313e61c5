#include "chat/screens/KWChatScreenServices.h"

namespace tolvan {

namespace {
KWChatScreenServices& slot() {
  static KWChatScreenServices services;
  return services;
}
}  // namespace

const KWChatScreenServices& KWChatScreenServices::current() {
  return slot();
}

void KWChatScreenServices::install(KWChatScreenServices services) {
  slot() = std::move(services);
}

}  // namespace tolvan
