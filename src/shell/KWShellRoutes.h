#pragma once
// The routes the shell itself opens, which features fill (their modules
// register them): the screens of the stacks and the guest login, which the
// shell shows without knowing their classes. A stack whose screen nobody
// registered shows a plain stand-in; the guest login unregistered is not
// offered.

#include <memory>

#include "hub/KWRoute.h"

namespace tolvan {

struct KWAuthorizeParams;

// The login screen with remembered accounts: with the guest's way in or
// not, from its second step (after the first root), for another app's
// authorisation request.
struct KWLoginScreenParams {
  bool guestLogin = false;
  bool skipSplash = false;
  bool fromAuthorization = false;
};
inline constexpr KWRoute<KWLoginScreenParams> kKWLoginScreenRoute{"account/login"};
// The consent screen of another app's authorisation request, for a signed-in user.
struct KWAuthorizeScreenParams {
  std::shared_ptr<const KWAuthorizeParams> params;
};
inline constexpr KWRoute<KWAuthorizeScreenParams> kKWAuthorizeScreenRoute{"account/authorize"};
// The guest login in a navigation controller over the front-most presented
// screen, one value once it has appeared; without a session, one value at
// once.
inline constexpr KWRoute<KWNoParams> kKWGuestLoginRoute{"account/guestLogin"};
// The game select screen, root of the game select stack.
inline constexpr KWRoute<KWNoParams> kKWGameSelectRoute{"gameSelect"};

}  // namespace tolvan
