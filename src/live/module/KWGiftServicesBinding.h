#pragma once
// The gift screens' services (live/gifts' port KWTVGiftServices) on a hub,
// held weakly: the hub's region, the session's sign-in state, the crystal
// top-up entry (the payments feature's route "payments/crystalTopup") and
// the gift quantities of the session's purchase manager (the payments' port
// KWGiftQuantities; an error without them). Once the hub is gone it answers
// no region, no user and an error, and opens nothing.

#include <memory>
#include <string>

#include "live/gifts/KWTVGiftServices.h"

namespace tolvan {

class KWClientStream;

class KWGiftServicesBinding : public KWTVGiftServices {
 public:
  explicit KWGiftServicesBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  std::string region() override;
  void openTopup() override;
  bool isSignedIn() override;
  rx::Signal<GiftSendQuantityList> quantityList() override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
