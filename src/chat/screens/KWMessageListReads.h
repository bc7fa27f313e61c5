#pragma once
// What the message list's datasources, rows and cells read of their
// screen's context (hub/KWScreenContext.h), in one place: the texts' current
// user, a stored user by id, and the game rows' games, which a hub without
// the sharing feature does not have (its cards name no game and open
// nothing).

#include <cstdint>
#include <memory>

namespace tolvan {

class KWGameShareServices;
class KWScreenContext;
class KWUserVM;

// The signed-in user of the context's texts; 0 without them.
uint64_t kwListCurrentUserID(const KWScreenContext& context);
// The stored user, or null (id 0, or not stored).
std::shared_ptr<KWUserVM> kwListUser(const KWScreenContext& context, uint64_t userID);
std::shared_ptr<const KWGameShareServices> kwListGames(const KWScreenContext& context);

}  // namespace tolvan
