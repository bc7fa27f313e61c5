#pragma once
// What the gift screens need of the app around them: the hub's region, the
// crystal top-up screen, the quantity picker's configuration (the session's
// purchase manager's list, GiftManager, which loads and caches
// "gift_send_quantity.json" of the content CDN) and whether a user is signed in (a guest's login,
// which leads back to the channel, is the channel pages'
// loginThenOpenLiveChannel). A port of the hub (hub/KWPorts.h): the screens
// read their live manager's hub's (kwHubPort), so two hubs side by side each
// top up and ask their own session. Unset entries do nothing.

#include <functional>
#include <string>

#include "live/gifts/GiftSendQuantityList.h"
#include "rx/Signal.h"

namespace tolvan {

struct KWTVGiftServices {
  std::function<std::string()> region;
  std::function<void()> openTopup;
  std::function<bool()> isSignedIn;
  std::function<rx::Signal<GiftSendQuantityList>()> quantityList;
};

}  // namespace tolvan
