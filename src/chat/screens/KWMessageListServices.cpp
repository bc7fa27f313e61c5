#include "chat/screens/KWMessageListServices.h"

#include "chat/KWMessageElementTexts.h"

namespace tolvan {
namespace {
KWMessageListServices& storage() {
  static KWMessageListServices services;
  return services;
}
}  // namespace

const KWMessageListServices& KWMessageListServices::current() {
  return storage();
}

void KWMessageListServices::install(KWMessageListServices services) {
  storage() = std::move(services);
}

uint64_t KWMessageListServices::currentUserID() const {
  return textContext ? textContext->currentUserID() : 0;
}

std::shared_ptr<KWUserVM> KWMessageListServices::userVM(uint64_t userID) const {
  if (userID == 0 || !userVMForUserID) return nullptr;
  return userVMForUserID(userID);
}

}  // namespace tolvan
