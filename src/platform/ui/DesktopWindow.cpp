#include "platform/ui/DesktopWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>
#include <poll.h>

#include <SDL.h>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/DisplayConnection.h"
#include "platform/ui/DisplayFrames.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/ScrollInput.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
constexpr int kMouseFinger = 1;

int64_t orientationForArrowKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
      return DeviceOrientationLandscapeLeft;
    case SDLK_RIGHT:
      return DeviceOrientationLandscapeRight;
    case SDLK_UP:
      return DeviceOrientationPortrait;
    case SDLK_DOWN:
      return DeviceOrientationPortraitUpsideDown;
    default:
      return DeviceOrientationUnknown;
  }
}
constexpr auto kFrame = std::chrono::milliseconds(16);
constexpr auto kIdleRedraw = std::chrono::milliseconds(250);

Error sdlError(const std::string& what) {
  return Error::described("TolvanDesktopWindow", 1, what + ": " + SDL_GetError());
}

// SDL loads the X libraries itself and unloads them when its video ends;
// their process-long caches would then be leaks nobody can name. Each window
// ends SDL's video (so the next one connects to the display of its own time),
// and every library loaded by then stays mapped.
void pinLoadedLibraries() {
  std::vector<std::string> names;
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name)
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  // NOLOAD: only what is loaded; the extra reference is never dropped.
  for (const auto& name : names) (void)::dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

namespace {
void askForFrame();

// runDesktopWindow's window and what drives it. With a display connection to
// watch, the loop sleeps until the display sends something or a task runs:
// input is read when the connection has some, and the screen is drawn (at
// most once a frame) after a burst of work that could have changed it. Only
// without one (not X11) does a frame timer look every 16 ms.
struct Running {
  std::unique_ptr<DesktopWindow> window;
  TimerId timer = 0;  // the frame timer, without a connection to watch
  int fd = -1;
  uint64_t observer = 0;
  TimerId frame = 0;  // the next frame, once one is asked for
  MonoTime lastFrame{};
  // The loop's turns when the window last served: any turn beyond the
  // window's own since then was somebody else's work, which may have changed the screen.
  uint64_t seenTurns = 0;
};
Running& running() {
  static Running r;
  return r;
}

void serveFrame() {
  auto& r = running();
  r.frame = 0;
  auto& loop = RunLoop::main();
  const bool othersRan = loop.turnsRun() - 1 != r.seenTurns;  // this frame's task is one turn
  r.lastFrame = clock().monotonicNow();
  const bool open = r.window && r.window->serve(othersRan);
  r.seenTurns = loop.turnsRun();
  if (!open) {
    closeDesktopWindow();
    loop.stop();
  }
}

void askForFrame() {
  auto& r = running();
  if (r.frame || !r.window) return;
  const auto untilNext = std::chrono::duration_cast<Duration>(r.lastFrame + kFrame - clock().monotonicNow());
  r.frame = RunLoop::main().schedule(std::max(Duration::zero(), untilNext), &serveFrame);
}
}  // namespace

struct DesktopWindow::Impl {
  DesktopWindowOptions options;
  SDL_Window* window = nullptr;
  bool mouseDown = false;
  std::weak_ptr<View> shownWindow;
  std::unique_ptr<InputDriver> input;
  MonoTime lastDraw{};
};

DesktopWindow::DesktopWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DesktopWindow::~DesktopWindow() {
  DisplayFrames::setDrawnWindow(nullptr);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_StopTextInput();
  pinLoadedLibraries();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::injectMouseClick(Point pixel) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.windowID = SDL_GetWindowID(impl_->window);
  e.button.x = static_cast<int>(pixel.x);
  e.button.y = static_cast<int>(pixel.y);
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  injected();
}

void DesktopWindow::injectText(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = SDL_GetWindowID(impl_->window);
  std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
  SDL_PushEvent(&e);
  injected();
}

void DesktopWindow::injectWindowEvent(bool minimised) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(impl_->window);
  e.window.event = minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&e);
  injected();
}

void DesktopWindow::injected() {
  // SDL's queue is not the display's connection: the loop would not wake for it.
  if (running().window.get() == this) askForFrame();
}

void DesktopWindow::followMinimising(uint8_t event) {
  // A minimised window is the desktop's way of leaving the app, as going
  // home is on the phone; bringing it back returns the app to the front.
  auto& app = Application::shared();
  if (event == SDL_WINDOWEVENT_MINIMIZED && app.applicationState() != ApplicationState::Background) {
    app.resignActive();
    app.enterBackground();
  } else if (event == SDL_WINDOWEVENT_RESTORED && app.applicationState() == ApplicationState::Background) {
    app.resignActive();
    app.becomeActive();
  }
}

void DesktopWindow::raise() {
  if (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(impl_->window);
  SDL_RaiseWindow(impl_->window);
}

void DesktopWindow::injectArrowKey(ArrowKey key, bool withControl) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(impl_->window);
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key == ArrowKey::Left    ? SDLK_LEFT
                     : key == ArrowKey::Right ? SDLK_RIGHT
                     : key == ArrowKey::Up    ? SDLK_UP
                                              : SDLK_DOWN;
  e.key.keysym.mod = withControl ? KMOD_LCTRL : KMOD_NONE;
  SDL_PushEvent(&e);
  injected();
}

void DesktopWindow::injectQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  injected();
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(const DesktopWindowOptions& options, Error* error) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    if (error) *error = Error::described("TolvanDesktopWindow", 2, "no display");
    return nullptr;
  }
  // cairo draws the screen in memory; the window only needs the pixels
  // copied. By default SDL puts a GL texture between the two on X11, which
  // on a machine without a GPU loads the software GL driver (LLVM's JIT and
  // its threads, some 60 MB resident) for a plain copy: the X server's own
  // image path does it. SDL_FRAMEBUFFER_ACCELERATION in the environment
  // still wins where somebody wants GL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = sdlError("SDL_Init");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  pinLoadedLibraries();
  Window* key = Window::keyWindow();
  Size size = key ? key->bounds().size : Size{375, 667};
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  int w = static_cast<int>(std::ceil(size.width * options.scale));
  int h = static_cast<int>(std::ceil(size.height * options.scale));
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_SHOWN);
  if (!impl->window) {
    if (error) *error = sdlError("SDL_CreateWindow");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_StartTextInput();
  auto dw = std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(impl)));
  dw->redraw();
  return dw;
}

Window* DesktopWindow::target() const {
  return Window::keyWindow();
}

int DesktopWindow::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return w;
}

int DesktopWindow::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return h;
}

void DesktopWindow::redraw() {
  Window* key = target();
  SDL_Surface* dst = SDL_GetWindowSurface(impl_->window);
  if (!dst) return;
  DisplayFrames::setDrawnWindow(key);
  if (!key) {
    SDL_FillRect(dst, nullptr, SDL_MapRGB(dst->format, 255, 255, 255));
    SDL_UpdateWindowSurface(impl_->window);
    return;
  }
  // The key window may have changed size (another screen size).
  Size size = key->bounds().size;
  int w = static_cast<int>(std::ceil(size.width * impl_->options.scale));
  int h = static_cast<int>(std::ceil(size.height * impl_->options.scale));
  if (w != pixelWidth() || h != pixelHeight()) {
    SDL_SetWindowSize(impl_->window, w, h);
    dst = SDL_GetWindowSurface(impl_->window);
    if (!dst) return;
  }
  std::shared_ptr<Image> shown = renderScreen(*key, impl_->options.scale);
  // cairo's ARGB32 is native-endian 32-bit words: SDL's ARGB8888.
  SDL_Surface* src =
      SDL_CreateRGBSurfaceWithFormatFrom(shown->mutableData(), shown->pixelWidth(), shown->pixelHeight(), 32,
                                         shown->stride(), SDL_PIXELFORMAT_ARGB8888);
  if (!src) return;
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(src, nullptr, dst, nullptr);
  SDL_FreeSurface(src);
  SDL_UpdateWindowSurface(impl_->window);
  impl_->lastDraw = clock().monotonicNow();
  DisplayFrames::frameDrawn();
}

void DesktopWindow::handleEvents(bool& changed) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    Window* key = target();
    if (key && impl_->shownWindow.lock().get() != key) {
      impl_->shownWindow = platform::weakSelf(key);
      impl_->input = std::make_unique<InputDriver>(std::static_pointer_cast<Window>(key->shared()));
    }
    double s = impl_->options.scale;
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        changed = true;
        followMinimising(e.window.event);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (key && e.button.button == SDL_BUTTON_LEFT) {
          impl_->mouseDown = true;
          key->fingersDown({{kMouseFinger, {e.button.x / s, e.button.y / s}}});
          changed = true;
        }
        break;
      case SDL_MOUSEMOTION:
        if (key && impl_->mouseDown) {
          key->fingersMoved({{kMouseFinger, {e.motion.x / s, e.motion.y / s}}});
          changed = true;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (key && impl_->mouseDown && e.button.button == SDL_BUTTON_LEFT) {
          impl_->mouseDown = false;
          key->fingersUp({{kMouseFinger, {e.button.x / s, e.button.y / s}}});
          changed = true;
        }
        break;
      case SDL_MOUSEWHEEL: {
        if (!key || !impl_->input) break;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        // A notch away from the person moves the content back up.
        if (scrollWheel(*impl_->input, {mx / s, my / s},
                        {-e.wheel.x * kScrollInputLine, -e.wheel.y * kScrollInputLine}))
          changed = true;
        break;
      }
      case SDL_TEXTINPUT:
        if (impl_->input) impl_->input->typeText(e.text.text);
        changed = true;
        break;
      case SDL_KEYDOWN:
        // No motion sensor here: Ctrl with an arrow key turns the device
        // (left and right lay it on its side, up stands it upright, down
        // turns it over).
        if (e.key.keysym.mod & KMOD_CTRL) {
          const auto turn = orientationForArrowKey(e.key.keysym.sym);
          if (turn != DeviceOrientationUnknown) {
            Device::current().setOrientation(turn);
            changed = true;
            break;
          }
        }
        if (!impl_->input) break;
        if (e.key.keysym.sym == SDLK_BACKSPACE)
          impl_->input->pressKey(Key::Backspace);
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          impl_->input->pressKey(Key::Return);
        else if (e.key.keysym.sym == SDLK_ESCAPE)
          impl_->input->pressKey(Key::Escape);
        else if (e.key.keysym.sym == SDLK_a && (e.key.keysym.mod & KMOD_CTRL))
          impl_->input->pressKey(Key::A, true);
        else if (e.key.keysym.sym == SDLK_PAGEDOWN)
          pressScrollKey(*impl_->input, ScrollKey::PageDown);
        else if (e.key.keysym.sym == SDLK_PAGEUP)
          pressScrollKey(*impl_->input, ScrollKey::PageUp);
        else if (e.key.keysym.sym == SDLK_DOWN)
          pressScrollKey(*impl_->input, ScrollKey::Down);
        else if (e.key.keysym.sym == SDLK_UP)
          pressScrollKey(*impl_->input, ScrollKey::Up);
        changed = true;
        break;
      default:
        break;
    }
  }
}

bool DesktopWindow::pump() {
  // Animations and timers change the screen without input: redraw now and then too.
  return serve(clock().monotonicNow() - impl_->lastDraw >= kIdleRedraw);
}

bool DesktopWindow::serve(bool screenMayHaveChanged) {
  if (closed_) return false;
  bool changed = false;
  handleEvents(changed);
  if (closed_) return false;
  if (changed || screenMayHaveChanged) {
    redraw();
    // Drawing talks to the display, which may hand over events on the way:
    // they wait in SDL's queue, where a watch on the connection cannot see them.
    bool more = false;
    handleEvents(more);
    if (more && !closed_) redraw();
  }
  return !closed_;
}

int DesktopWindow::connectionFd() const {
  return displayConnectionFd(impl_->window);
}

std::shared_ptr<Image> DesktopWindow::screenshot() const {
  SDL_Surface* surface = SDL_GetWindowSurface(impl_->window);
  if (!surface) return std::make_shared<Image>(0, 0);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return std::make_shared<Image>(0, 0);
  auto out = std::make_shared<Image>(argb->w, argb->h);
  SDL_LockSurface(argb);
  const auto* rows = static_cast<const uint8_t*>(argb->pixels);
  uint32_t* pixels = out->mutableData();
  for (int y = 0; y < out->pixelHeight(); ++y) {
    std::memcpy(pixels + static_cast<size_t>(y) * out->pixelWidth(),
                rows + static_cast<size_t>(y) * argb->pitch, static_cast<size_t>(out->pixelWidth()) * 4);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  // The window has no transparency: make every pixel opaque.
  const size_t count = static_cast<size_t>(out->pixelWidth()) * out->pixelHeight();
  for (size_t i = 0; i < count; ++i) pixels[i] |= 0xff000000u;
  return out;
}

std::optional<Error> DesktopWindow::writeScreenshot(const std::filesystem::path& path) const {
  return ViewRenderer::writePNG(*screenshot(), path);
}

bool runDesktopWindow(const DesktopWindowOptions& options,
                      const std::function<void(const std::string&)>& log) {
  Error error;
  auto window = DesktopWindow::open(options, &error);
  if (!window) {
    if (log) log(error.is("TolvanDesktopWindow", 2) ? "no display: running headless" : error.describe());
    return false;
  }
  auto& r = running();
  closeDesktopWindow();
  r.window = std::move(window);
  auto& loop = RunLoop::main();
  r.fd = r.window->connectionFd();
  if (r.fd < 0) {
    r.timer = loop.schedule(
        kFrame,
        [] {
          auto& rr = running();
          if (rr.window && !rr.window->pump()) {
            closeDesktopWindow();
            RunLoop::main().stop();
          }
        },
        kFrame);
    return true;
  }
  r.seenTurns = loop.turnsRun();
  loop.watchFd(r.fd, POLLIN, [](short) {
    auto& rr = running();
    auto& l = RunLoop::main();
    // Reading the connection now empties it, or the loop would wake at once
    // again; the frame handles what came.
    SDL_PumpEvents();
    if (l.turnsRun() - 1 == rr.seenTurns) rr.seenTurns = l.turnsRun();  // only the display spoke
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) askForFrame();
  });
  r.observer = loop.addBeforeWaitObserver([] {
    if (RunLoop::main().turnsRun() != running().seenTurns) askForFrame();
  });
  askForFrame();
  return true;
}

void closeDesktopWindow() {
  auto& r = running();
  auto& loop = RunLoop::main();
  if (r.timer) loop.cancel(r.timer);
  r.timer = 0;
  if (r.frame) loop.cancel(r.frame);
  r.frame = 0;
  if (r.fd >= 0) loop.unwatchFd(r.fd);
  r.fd = -1;
  if (r.observer) loop.removeBeforeWaitObserver(r.observer);
  r.observer = 0;
  r.window.reset();
}

DesktopWindow* shownDesktopWindow() {
  return running().window.get();
}

bool raiseDesktopWindow() {
  auto& r = running();
  if (!r.window) return false;
  r.window->raise();
  askForFrame();  // what the display answered meanwhile waits in SDL's queue
  return true;
}

}  // namespace platform::ui
