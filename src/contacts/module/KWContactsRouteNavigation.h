#pragma once
// What the contact screens open of the other features (KWContactsNavigation),
// by the routes the features register, on the front-most stack of its hub's
// UI manager. Each navigation is pushed when its signal is subscribed, not
// when it is made; without a UI manager (the hub gone) the route is not
// offered.

#include <memory>

#include "contacts/screens/KWContactsNavigation.h"

namespace tolvan {

class KWClientStream;

class KWContactsRouteNavigation : public KWContactsNavigation {
 public:
  explicit KWContactsRouteNavigation(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  rx::Signal<rx::Unit> navigateToUserProfile(uint64_t userID) override;
  rx::Signal<rx::Unit> navigateToChat(const KWChatParams& chat) override;
  rx::Signal<rx::Unit> navigateToFindBuddy() override;
  rx::Signal<rx::Unit> navigateToCreateTag() override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
