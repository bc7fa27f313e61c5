#pragma once
// What the gift screens need of the app around them, installed once by the
// assembly: the hub's region, the crystal top-up screen, whether a user is
// signed in and the login for a guest.

#include <functional>
#include <string>

namespace tolvan {

struct KWTVGiftServices {
  std::function<std::string()> region;
  std::function<void()> openTopup;
  std::function<bool()> isSignedIn;
  std::function<void()> openLogin;

  static void installShared(KWTVGiftServices services);
  static const KWTVGiftServices& shared();
};

}  // namespace tolvan
