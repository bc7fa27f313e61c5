#include "chat/screens/KWMessageListServices.h"

#include "chat/KWMessageElementTexts.h"

namespace tolvan {
const KWMessageListServices& KWMessageListServices::none() {
  static const KWMessageListServices kNone;
  return kNone;
}

uint64_t KWMessageListServices::currentUserID() const {
  return textContext ? textContext->currentUserID() : 0;
}

std::shared_ptr<KWUserVM> KWMessageListServices::userVM(uint64_t userID) const {
  if (userID == 0 || !userVMForUserID) return nullptr;
  return userVMForUserID(userID);
}

}  // namespace tolvan
