#include "chat/screens/KWMessageListServices.h"

#include "chat/KWMessageElementTexts.h"

namespace tolvan {
const KWGameShareServices& KWMessageListServices::games() const {
  static const KWGameShareServices kNone;
  return gameShare ? *gameShare : kNone;
}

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
