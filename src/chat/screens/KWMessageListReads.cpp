#include "chat/screens/KWMessageListReads.h"

#include "chat/KWMessageElementTexts.h"
#include "chat/screens/KWChatUsers.h"
#include "chat/screens/KWGameShareServices.h"
#include "hub/KWScreenContext.h"

namespace tolvan {
namespace {

// The games of a hub without the sharing feature: none to name or open.
class KWMessageListReadsNoGames final : public KWGameShareServices {
 public:
  std::optional<KWGameShareGame> gameObjectForGameID(uint32_t) const override { return std::nullopt; }
  void redirectWithAppMessage(const KWAppInfo&) const override {}
  void navigateToGameID(uint32_t) const override {}
  bool hasRanksInListedGame(uint32_t) const override { return false; }
};

}  // namespace

uint64_t kwListCurrentUserID(const KWScreenContext& context) {
  auto texts = context.port<KWMessageTextContext>();
  return texts ? texts->currentUserID() : 0;
}

std::shared_ptr<KWUserVM> kwListUser(const KWScreenContext& context, uint64_t userID) {
  if (userID == 0) return nullptr;
  auto users = context.port<KWChatUsers>();
  return users ? users->userVMForUserID(userID) : nullptr;
}

std::shared_ptr<const KWGameShareServices> kwListGames(const KWScreenContext& context) {
  static const auto kNone = std::make_shared<const KWMessageListReadsNoGames>();
  // The games are the sharing feature's, which a hub may be built without.
  auto games = context.findPort<KWGameShareServices>();
  return games ? std::shared_ptr<const KWGameShareServices>(std::move(games)) : kNone;
}

}  // namespace tolvan
