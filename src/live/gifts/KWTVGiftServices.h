#pragma once
// What the gift screens need of the app around them, installed once by the
// assembly: the hub's region, the crystal top-up screen and whether a user
// is signed in (a guest's login, which leads back to the channel, is the
// channel pages' loginThenOpenLiveChannel).

#include <functional>
#include <string>

namespace tolvan {

struct KWTVGiftServices {
  std::function<std::string()> region;
  std::function<void()> openTopup;
  std::function<bool()> isSignedIn;

  static void installShared(KWTVGiftServices services);
  static const KWTVGiftServices& shared();
};

}  // namespace tolvan
