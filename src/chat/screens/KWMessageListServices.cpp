/*
 * Answers for the list's hooks when they may be unset, falling back to shared empty objects, user
 * id 0 or a null user.
 */
#include "chat/screens/KWMessageListServices.h"

#include "chat/KWMessageElementTexts.h"

namespace tolvan {
namespace {

// The games of a hub without the sharing feature: none to name or open.
class KWMessageListServicesNoGames : public KWGameShareServices {
 public:
  std::optional<KWGameShareGame> gameObjectForGameID(uint32_t) const override { return std::nullopt; }
  void redirectWithAppMessage(const KWAppInfo&) const override {}
  void navigateToGameID(uint32_t) const override {}
  bool hasRanksInListedGame(uint32_t) const override { return false; }
};

}  // namespace

const KWGameShareServices& KWMessageListServices::games() const {
  // The fallback is static, so the returned reference stays valid; otherwise it refers to the
  // object gameShare holds and must not outlive it.
  static const KWMessageListServicesNoGames kNone;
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
  // Id 0 means no user and never reaches the hook.
  if (userID == 0 || !userVMForUserID) return nullptr;
  return userVMForUserID(userID);
}

}  // namespace tolvan
