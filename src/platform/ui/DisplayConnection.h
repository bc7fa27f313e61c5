#pragma once
// The file descriptor of the display connection behind an SDL window, so
// that the main loop can sleep until the display has something for it
// instead of asking SDL on a timer. Its own file: the X headers SDL's
// window-manager info brings define macros (None, Bool, Status) that the
// rest of the UI code must not see.
struct SDL_Window;

namespace platform::ui {

// -1 when the video driver has no connection the loop can watch (not X11).
int displayConnectionFd(SDL_Window* window);

}  // namespace platform::ui
