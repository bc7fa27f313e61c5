#pragma once
// What the gift screens need of the app around them: the hub's region, the
// crystal top-up screen, the quantity picker's configuration (the session's
// purchase manager's list, GiftManager, which loads and caches
// "gift_send_quantity.json" of the content CDN) and whether a user is signed
// in (a guest's login, which leads back to the channel, is the channel pages'
// loginThenOpenLiveChannel). A port of the hub (hub/KWPorts.h) that the live
// module provides (live/module/KWGiftServicesBinding.h): the screens read
// their live manager's hub's (kwHubProvider), so two hubs side by side each
// top up and ask their own session, and a debug build stops when none is
// provided.

#include <string>

#include "live/gifts/GiftSendQuantityList.h"
#include "rx/Signal.h"

namespace tolvan {

class KWTVGiftServices {
 public:
  virtual ~KWTVGiftServices() = default;
  // The hub's region.
  virtual std::string region() = 0;
  // The crystal top-up screen, pushed on the front-most stack.
  virtual void openTopup() = 0;
  // Whether a user (not a guest) is signed in.
  virtual bool isSignedIn() = 0;
  // The session's list of gift quantities; an error without one (the
  // picker then offers the built-in quantities).
  virtual rx::Signal<GiftSendQuantityList> quantityList() = 0;
};

}  // namespace tolvan
