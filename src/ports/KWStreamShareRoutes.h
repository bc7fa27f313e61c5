#pragma once
// The live stream's share sheet as a route (shell/KWRoutes.h): the sharing
// feature's module registers it, the live channel's share button opens it.
// Without the sharing feature the route answers "not offered".

#include <cstdint>
#include <memory>

#include "hub/KWRoute.h"

namespace tolvan {

class KWStreamShareViewControllerDelegate;

// The sheet over the front-most screen, for the device's `orientation`;
// after a share into a chat it offers the way back to the screen on top when
// it opened. `delegate` (the stream screen) names where its messages show.
// One value once the sheet has appeared; nothing without a front-most screen.
struct KWStreamShareParams {
  int64_t orientation = 0;
  uint64_t channelID = 0;
  std::weak_ptr<KWStreamShareViewControllerDelegate> delegate;
};
inline constexpr KWRoute<KWStreamShareParams> kKWStreamShareRoute{"sharing/stream"};

}  // namespace tolvan
