#pragma once
// The players that float over the portal page (picture-in-picture): a
// playback is a layer the portal's root hosts beside its page. The shell's
// portal stack hosts the layer and names no player; the live feature makes
// the layers and its module provides the maker (KWPortalPlayers) on each hub.
// A hub without it plays nothing: the stack answers the nil-result error.
//
//   auto layer = players->makePlayerLayer(play, host);   // null: no player for it
//   root hosts layer->layerViewController(), grown by presentInView

#include <functional>
#include <memory>
#include <optional>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform::ui {
class NavigationController;
class View;
class ViewController;
enum class StatusBarStyle;
}  // namespace platform::ui

namespace tolvan {

class KWTVStreamPlayObject;

// One playback's window over the portal page.
class KWPortalPlayerLayer {
 public:
  virtual ~KWPortalPlayerLayer() = default;
  // The controller the host adds as its child.
  virtual std::shared_ptr<platform::ui::ViewController> layerViewController() = 0;
  // Grows the layer into `host` (the root's view), then calls the completion.
  virtual void presentInView(platform::ui::View& host, std::function<void()> completion) = 0;
  // Fades the layer out and removes its view, then calls the completion.
  virtual void dismissWithCompletion(std::function<void()> completion) = 0;
  // The player fills the window: the front-most walks start at the layer's
  // navigation controller, where pushes from inside the player land.
  virtual bool isInFullView() const = 0;
  virtual platform::ui::NavigationController* layerNavigationController() const = 0;
  // The style of a screen pushed over the player, which the status bar
  // follows; none while the player itself is on top.
  virtual std::optional<platform::ui::StatusBarStyle> pushedScreenStatusBarStyle() const = 0;
  // The layer's first appearance: one value.
  virtual rx::Signal<rx::Unit> firstAppearance() = 0;
};

// What the layer asks of the portal it floats over.
class KWPortalPlayerHost {
 public:
  virtual ~KWPortalPlayerHost() = default;
  // The player closed itself: the host removes its layer.
  virtual void playerLayerDidDismiss() = 0;
  virtual void playerLayerNeedsStatusBarUpdate() = 0;
  // Where touches go that the small player does not take (the page).
  virtual platform::ui::View* fallbackViewForPlayerTouches() = 0;
};

class KWPortalPlayers {
 public:
  virtual ~KWPortalPlayers() = default;
  // The layer that plays `play` (its loading started), or null for a play
  // object no player takes.
  virtual std::shared_ptr<KWPortalPlayerLayer> makePlayerLayer(
      std::shared_ptr<const KWTVStreamPlayObject> play, std::weak_ptr<KWPortalPlayerHost> host) = 0;
  // What the portal page's live entry plays: the portal's live channel,
  // growing from a band across the middle of the screen.
  virtual std::shared_ptr<const KWTVStreamPlayObject> portalLiveEntryPlay() = 0;
};

}  // namespace tolvan
