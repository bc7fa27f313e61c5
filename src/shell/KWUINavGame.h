#pragma once
// The game navigation: only the portal stack offers it; the root UI manager
// drops it with a log line while another stack is in place.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "ports/KWPortalPage.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWTVStreamPlayObject;

class KWUINavGame {
 public:
  virtual ~KWUINavGame() = default;
  // Switches the portal to the game. Fails with the nil-result error for an
  // unknown game and the wrong-result error for a game without a portal.
  virtual rx::Signal<rx::Unit> navigateToGameID(uint32_t gameID) = 0;
  // Opens the link on the portal page of a game with a portal (no game
  // change is announced); other games as navigateToGameID.
  virtual rx::Signal<rx::Unit> navigateToGameDeeplink(const KWPortalPageLink& link) = 0;
  // The portal page when it runs the module, else null.
  virtual platform::ui::ViewController* reactViewControllerForModule(const std::string& moduleName) = 0;
  // The choose-game popover over the front-most screen (one at a time).
  virtual void exitReactModule() = 0;
  // Plays a stream or video in the picture-in-picture window; sends once it
  // has appeared, or fails with the nil-result error for a play object
  // without a usable provider.
  virtual rx::Signal<rx::Unit> presentPIPStreamPlay(
      std::shared_ptr<const KWTVStreamPlayObject> playObject) = 0;
};

}  // namespace tolvan
