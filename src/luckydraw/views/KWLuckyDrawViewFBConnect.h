#pragma once
// The handler of both lucky-draw front ends' game-unavailable signal: for a
// game that cannot be drawn it offers Facebook connect when the game is a
// mobile game and the user has not connected Facebook ("ky_lucky_draw_
// redirect_fb_connect", Cancel without action, OK to the Facebook-connect
// screen), and otherwise asks the view for its game-not-available alert. A
// game that can be drawn gets nothing. The subscription holds the view
// weakly and ends when the signal completes or the returned handle goes.
// It asks the hub's KWFacebookLink (the user manager) and KWNavigator (the
// root UI manager), which also presents the prompt on its front-most screen;
// without them (the hub shutting down) the user counts as not connected and
// nothing is shown.

#include <memory>

#include "hub/KWScreenContext.h"
#include "rx/Signal.h"

namespace tolvan {

class KWGameConnectableLuckyDrawView;
class KWLuckyDrawGameObject;

class KWLuckyDrawViewFBConnect {
 public:
  KWLuckyDrawViewFBConnect() = delete;

  // The account's Facebook-connect route, reached by its path (for users
  // only: a guest gets the guest login).
  static constexpr const char* kFBConnectPath = "account/fbConnect";

  [[nodiscard]] static rx::Subscription setUpFBConnectWithTriggerSignal(
      const KWScreenContext& context, const rx::Signal<std::shared_ptr<KWLuckyDrawGameObject>>& trigger,
      std::weak_ptr<KWGameConnectableLuckyDrawView> view);
};

}  // namespace tolvan
