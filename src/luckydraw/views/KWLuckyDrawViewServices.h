#pragma once
// What the lucky draw's views need of the subsystems above them, as the
// feature module (luckydraw/module) provides it on the hub's ports: whether
// the signed-in user has connected Facebook, the way to the Facebook-connect
// screen, and the front-most presented screen, on which every lucky-draw
// alert is presented.

#include <functional>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

struct KWLuckyDrawViewServices {
  std::function<bool()> isFacebookConnected;
  // Deferred: acts when subscribed.
  std::function<rx::Signal<rx::Unit>()> navigateToFBConnect;
  std::function<platform::ui::ViewController*()> frontMostPresentedViewController;
};

}  // namespace tolvan
