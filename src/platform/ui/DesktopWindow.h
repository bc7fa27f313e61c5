#pragma once
// The desktop window of `make run`: an SDL2 window at phone size that shows
// the key window's screen (drawn by the cairo renderer), redraws it as it
// changes, and turns the mouse and keyboard into the input driver's events
// (a press and drag is a finger, the wheel, Page Down, Page Up and the
// arrow keys scroll, typed text goes to the first responder; Control with an
// arrow key turns the device, as a phone held sideways would). Minimising
// the window sends the application to the background and restoring it
// brings it back, as leaving the app and returning to it do on the phone.
// Without a display it reports so and nothing opens; the app keeps running
// headless.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class Image;

class InputDriver;
class Window;

struct DesktopWindowOptions {
  std::string title = "Tolvan";
  // Window pixels per point.
  double scale = 1;
};

class DesktopWindow {
 public:
  // Opens the window; an error value when there is no display or SDL fails.
  static std::unique_ptr<DesktopWindow> open(const DesktopWindowOptions& options, Error* error = nullptr);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Handles waiting input and redraws when anything changed; false once the
  // user has closed the window.
  bool pump();
  // Handles waiting input and redraws when input changed the screen or
  // `screenMayHaveChanged` says other work may have; false once closed.
  bool serve(bool screenMayHaveChanged);
  // The display connection a loop can sleep on until input comes; -1 when
  // the video driver has none to watch.
  int connectionFd() const;
  // Draws the key window's screen now.
  void redraw();
  bool isClosed() const { return closed_; }
  // Pixels as the desktop shows them (read back from the window).
  std::shared_ptr<Image> screenshot() const;
  std::optional<Error> writeScreenshot(const std::filesystem::path& path) const;
  // Puts input into SDL's queue as the desktop would deliver it (tests,
  // scripted demos); the next pump handles it. Positions in window pixels.
  void injectMouseClick(Point pixel);
  void injectText(const std::string& text);
  // The desktop minimising (true) or restoring (false) the window.
  void injectWindowEvent(bool minimised);
  enum class ArrowKey { Left, Right, Up, Down };
  // An arrow key, with Control held or not (Control turns the device).
  void injectArrowKey(ArrowKey key, bool withControl);
  void injectQuit();
  // Brings the window to the front and asks for the focus; a minimised one
  // is restored first, which returns the app to the front.
  void raise();
  // Window size in pixels.
  int pixelWidth() const;
  int pixelHeight() const;

 private:
  struct Impl;
  explicit DesktopWindow(std::unique_ptr<Impl> impl);
  void handleEvents(bool& changed);
  void followMinimising(uint8_t event);
  void injected();
  Window* target() const;

  std::unique_ptr<Impl> impl_;
  bool closed_ = false;
};

// Shows the key window in a desktop window driven by the main loop (input
// when the display has some, a redraw at most once a frame after work that
// may have changed the screen; the loop sleeps in between) until the user closes it, which stops the main
// loop. Without a display it logs "no display: running headless" through `log` and returns false; the caller
// keeps running.
bool runDesktopWindow(const DesktopWindowOptions& options = {},
                      const std::function<void(const std::string&)>& log = {});
// Closes the window runDesktopWindow opened (at exit).
void closeDesktopWindow();
// The window runDesktopWindow opened, or null.
DesktopWindow* shownDesktopWindow();
// Raises the window runDesktopWindow opened; false when none is open.
bool raiseDesktopWindow();

}  // namespace platform::ui
