#pragma once
// Which window the display draws, and the work that waits for its next
// frame. Some work started on the main loop would hold back the frame that
// shows what a screen holds now: a request whose new connection sets up TLS
// on the main loop, started as a cached page comes in, delays that page's
// frame by its key exchange and certificate check. Such work asks to run
// after the next frame: while the display draws the view's window, it is
// posted to the main loop once the display has drawn a frame of it; where
// nothing draws the window (tests, snapshots, another window), it runs at
// once. Main loop only.

#include <functional>

namespace platform::ui {

class View;
class Window;

class DisplayFrames {
 public:
  // The window the display draws from now on (none: it draws nothing). The
  // work that waited for the window drawn before is posted.
  static void setDrawnWindow(Window* window);
  static bool isDrawn(const Window& window);
  // The display has drawn a frame of its window: the waiting work is posted.
  static void frameDrawn();
  // `task` after the next frame of `view`'s window, as above.
  static void performAfterNextFrame(const View& view, std::function<void()> task);
};

}  // namespace platform::ui
