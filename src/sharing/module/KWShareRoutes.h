#pragma once
// The sharing routes (sharing/KWSharingRoutes.h): a game item shared into
// the chats the user picks (a clan chat in its own format), the link share
// sheet and the invite-sent card.

#include <memory>

namespace tolvan {

class KWClientStream;
class KWRoutes;

void kwAddShareRoutes(KWRoutes& routes, const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
