#pragma once
// The clan screens' services over the hub: an open clan chat's list over the
// session's clan chat manager and the store's user changes (what the
// conversation screen makes for a clan chat).

#include <functional>
#include <memory>

#include "chat/screens/KWMessageListServices.h"

namespace tolvan {

class KWClientStream;

// The maker of the message list's services (`makeClanDatasource`): each list
// is bound to the session in force when the screen makes it.
decltype(KWMessageListServices::makeClanDatasource) kwClanMessageListMaker(std::weak_ptr<KWClientStream> hub);

}  // namespace tolvan
