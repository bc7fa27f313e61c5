#pragma once
// The share navigation as routes (shell/KWRoutes.h), which the sharing
// feature's module registers and its share managers (KWUINavShare), the
// pages' bridge and the comment composers open.

#include <cstdint>
#include <memory>
#include <string>

#include "hub/KWRoute.h"
#include "sharing/KWGameInviteSentViewOpts.h"

namespace tolvan {

struct KWGameShareItem;

// The chat picker on the front-most navigation controller; each chosen chat
// opens, asks there to confirm the item (with a comment) and sends it: one
// true per sent share, false for a cancel or a failed send. Outside a user
// session the wrong-result error; a chat that does not open fails it.
struct KWShareGameItemParams {
  std::shared_ptr<KWGameShareItem> item;
};
inline constexpr KWRoute<KWShareGameItemParams, bool> kKWShareGameItemRoute{"sharing/gameItem"};
// The link share sheet over the front-most screen; one value once it has
// appeared. No URL: the nil-result error.
struct KWShareLinkParams {
  std::string url;
  uint32_t gameID = 0;
};
inline constexpr KWRoute<KWShareLinkParams> kKWShareLinkRoute{"sharing/link"};
// A new invite-sent card per subscription: one boolean per tap (true:
// back), completion once the card has gone.
struct KWInviteSentParams {
  KWGameInviteSentViewOpts opts;
};
inline constexpr KWRoute<KWInviteSentParams, bool> kKWInviteSentRoute{"sharing/inviteSent"};

}  // namespace tolvan
