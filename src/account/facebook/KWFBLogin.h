#pragma once
// The Facebook login of the login screen: the Facebook login manager signs
// in to Facebook, then the login manager signs in to the messenger with the
// token. Its errors pass through (kLoginResultFacebookNotConnected, 168: no
// account has this identity yet).

#include <cstdint>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWClientStream;

rx::Signal<rx::Unit> loginWithFB(KWClientStream& hub);

}  // namespace tolvan
