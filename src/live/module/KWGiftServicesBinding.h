#pragma once
// The gift screens' services (live/gifts' port KWTVGiftServices) bound to
// the hub: the hub's region, the session's sign-in state, the crystal top-up
// entry (the payments feature's route "payments/crystalTopup"),
// and the gift quantities of the session's purchase manager (the payments'
// port KWGiftQuantities; none without them).

#include <memory>

namespace tolvan {

class KWClientStream;
struct KWTVGiftServices;

std::shared_ptr<KWTVGiftServices> makeGiftServices(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
