// The desktop window under a virtual X server of the test's own, and the
// snapshot file of `--snapshot`.

#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesktopWindow.h"
#include "platform/ui/Device.h"
#include "platform/ui/DisplayFrames.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// An Xvfb child on a display number it picks itself (-displayfd), stopped
// when the object goes.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& program) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // Xvfb goes with the test process, even when a test crashes it.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      ::close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      ::execl(program.c_str(), program.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "800x1000x24",
              "-nolisten", "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
      ::close(fds[0]);
      return;
    }
    // Xvfb writes the display number once it accepts clients: wait for it, bounded.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && ::poll(&p, 1, 15000) > 0) {
      char buf[32];
      ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    if (auto nl = number.find('\n'); nl != std::string::npos) display_ = ":" + number.substr(0, nl);
  }
  ~VirtualDisplay() { stop(); }
  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }
  // Whether the child still runs (not yet reaped).
  bool isRunning() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
  pid_t pid() const { return pid_; }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class DesktopWindowTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_shared<Window>(Rect{0, 0, 375, 667});
    window->makeKeyAndVisible();
    auto screen = std::make_shared<ViewController>();
    screen->setTitle("Chats");
    auto label = std::make_shared<Label>(Rect{20, 200, 300, 40});
    label->setText("Hello from Tolvan");
    label->setFont(Font::boldSystemFont(24));
    screen->view()->addSubview(label);
    button = Button::make(ButtonType::System);
    button->setTitle("Tap me");
    button->setFrame({20, 300, 200, 44});
    tapAction = button->addAction(ControlEventTouchUpInside, [this](Control&) { ++taps; });
    screen->view()->addSubview(button);
    window->setRootViewController(std::make_shared<NavigationController>(screen));
    window->layoutIfNeeded();
  }
  void TearDown() override {
    window.reset();
    PlatformTest::TearDown();
  }
  void showOnAFreshDisplay(const std::string& xvfb);
  std::shared_ptr<Window> window;
  std::shared_ptr<Button> button;
  Subscription tapAction;
  int taps = 0;
};

// One run: a display of its own, the window on it, a click, the window closed.
void DesktopWindowTest::showOnAFreshDisplay(const std::string& xvfb) {
  VirtualDisplay x(xvfb);
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  ::setenv("DISPLAY", x.display().c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  taps = 0;

  Error error;
  auto desktop = DesktopWindow::open({}, &error);
  ASSERT_TRUE(desktop) << error.describe();
  EXPECT_EQ(desktop->pixelWidth(), 375);
  EXPECT_EQ(desktop->pixelHeight(), 667);
  desktop->redraw();
  desktop->pump();

  // What the window shows and what the view tree holds, at the same time.
  auto shot = desktop->screenshot();
  InputDriver input(window);
  EXPECT_NE(input.findByText("Hello from Tolvan"), nullptr);
  EXPECT_NE(input.findByText("Chats"), nullptr);
  ASSERT_EQ(shot->pixelWidth(), 375);
  ASSERT_EQ(shot->pixelHeight(), 667);
  auto drawn = renderScreen(*window, 1);
  int differing = 0, dark = 0;
  for (int y = 0; y < shot->pixelHeight(); ++y) {
    for (int x0 = 0; x0 < shot->pixelWidth(); ++x0) {
      Color a = shot->colorAt(x0, y), b = drawn->colorAt(x0, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.02) ++differing;
      if (y >= 200 && y < 240 && a.r < 0.5) ++dark;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(dark, 50) << "the label's text is not on screen";
  EXPECT_FALSE(desktop->writeScreenshot(tempDir() / "desktop.png"));

  // A click on the button through SDL reaches it as a tap.
  desktop->injectMouseClick({60, 322});
  desktop->pump();
  runUntilIdle();
  EXPECT_EQ(taps, 1);

  // Minimised, the app is in the background; restored, it is active again.
  auto& app = Application::shared();
  app.becomeActive();
  desktop->injectWindowEvent(true);
  desktop->pump();
  EXPECT_EQ(app.applicationState(), ApplicationState::Background);
  desktop->injectWindowEvent(false);
  desktop->pump();
  EXPECT_EQ(app.applicationState(), ApplicationState::Active);
  // Raised (a second start of the app), it stays shown and the app active.
  desktop->raise();
  EXPECT_TRUE(desktop->pump());
  EXPECT_EQ(app.applicationState(), ApplicationState::Active);
  app.reset();
  // Control with an arrow turns the device; a plain arrow does not.
  ASSERT_EQ(Device::current().orientation(), DeviceOrientationPortrait);
  desktop->injectArrowKey(DesktopWindow::ArrowKey::Left, false);
  desktop->pump();
  EXPECT_EQ(Device::current().orientation(), DeviceOrientationPortrait);
  desktop->injectArrowKey(DesktopWindow::ArrowKey::Left, true);
  desktop->pump();
  EXPECT_EQ(Device::current().orientation(), DeviceOrientationLandscapeLeft);
  desktop->injectArrowKey(DesktopWindow::ArrowKey::Up, true);
  desktop->pump();
  EXPECT_EQ(Device::current().orientation(), DeviceOrientationPortrait);

  desktop->injectQuit();
  EXPECT_FALSE(desktop->pump());
  EXPECT_TRUE(desktop->isClosed());
}

// Twice in one process, each time on a new X server (the first is gone by
// the second run), and no Xvfb is left behind.
TEST_F(DesktopWindowTest, ShowsTheScreenUnderXvfbAndTakesMouseInput) {
  std::string xvfb = findProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    showOnAFreshDisplay(xvfb);
  }
  // The window's pixels are copied by X itself: no GL driver was loaded for
  // them (without a GPU, the software one alone costs some 60 MB).
  std::vector<std::string> gl;
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        for (const char* part : {"_dri.so", "libLLVM", "libGLX", "libGL.so", "libEGL"})
          if (name.find(part) != std::string::npos)
            static_cast<std::vector<std::string>*>(out)->push_back(name);
        return 0;
      },
      &gl);
  EXPECT_EQ(gl, std::vector<std::string>{});
  // A display whose test fails early still goes.
  pid_t child = -1;
  {
    VirtualDisplay x(xvfb);
    child = x.pid();
    EXPECT_TRUE(x.isRunning());
  }
  EXPECT_NE(child, -1);
  EXPECT_NE(::kill(child, 0), 0) << "Xvfb left behind";
}

// Driven by the main loop, the window sleeps until the display or a task
// has something for it: an idle loop waits out its whole wait and runs
// nothing; a task that changes the screen brings one frame that draws it;
// input put into SDL's queue is served on the next frame.
TEST_F(DesktopWindowTest, TheRunningWindowSleepsUntilInputOrAChangeAndThenDrawsOnce) {
  std::string xvfb = findProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  VirtualDisplay x(xvfb);
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  ::setenv("DISPLAY", x.display().c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ASSERT_TRUE(runDesktopWindow({}, {}));
  DesktopWindow* shown = shownDesktopWindow();
  ASSERT_NE(shown, nullptr);
  // The first frame, then nothing more to do.
  auto settle = [&] {
    for (int i = 0; i < 5; ++i) {
      advance(std::chrono::milliseconds(20));
      loop().runOnce(std::chrono::milliseconds(0));
    }
  };
  settle();
  loop().runOnce(std::chrono::milliseconds(100));  // what the display still had to say on opening

  const uint64_t turns = loop().turnsRun();
  const auto start = std::chrono::steady_clock::now();
  loop().runOnce(std::chrono::milliseconds(300));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250)) << "the idle loop woke";
  EXPECT_EQ(loop().turnsRun(), turns) << "something ran on an idle loop";
  EXPECT_FALSE(loop().nextTimerDue()) << "an idle window keeps a timer";

  // A task changes the screen: the next frame draws it, and the work it
  // left for after that frame finds the change on the display.
  auto label = std::make_shared<Label>(Rect{20, 400, 300, 60});
  label->setFont(Font::boldSystemFont(40));
  const auto before = shown->screenshot();
  std::shared_ptr<Image> afterFrame;
  dispatchMain([&] {
    label->setText("WWWW");
    window->rootViewController()->view()->addSubview(label);
    DisplayFrames::performAfterNextFrame(*label, [&] { afterFrame = shown->screenshot(); });
  });
  settle();
  const auto after = shown->screenshot();
  auto changedFromBefore = [&](const Image& shot) {
    int changed = 0;
    for (int y = 400; y < 460; ++y)
      for (int x0 = 20; x0 < 320; ++x0)
        if (before->colorAt(x0, y).r != shot.colorAt(x0, y).r) ++changed;
    return changed;
  };
  EXPECT_GT(changedFromBefore(*after), 100) << "the change was not drawn";
  ASSERT_TRUE(afterFrame) << "the work after the frame did not run";
  EXPECT_GT(changedFromBefore(*afterFrame), 100) << "the work ran before the frame";

  // A click put into SDL's queue reaches the button on the next frame.
  shown->injectMouseClick({60, 322});
  settle();
  EXPECT_EQ(taps, 1);

  shown->injectQuit();
  settle();
  EXPECT_EQ(shownDesktopWindow(), nullptr);
  closeDesktopWindow();
}

TEST_F(DesktopWindowTest, WithoutDisplayNothingOpensAndTheSnapshotStillWrites) {
  const char* old = std::getenv("DISPLAY");
  std::string saved = old ? old : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  std::vector<std::string> logged;
  EXPECT_FALSE(runDesktopWindow({}, [&](const std::string& line) { logged.push_back(line); }));
  EXPECT_EQ(logged, (std::vector<std::string>{"no display: running headless"}));
  EXPECT_FALSE(raiseDesktopWindow());
  if (!saved.empty()) ::setenv("DISPLAY", saved.c_str(), 1);

  auto path = tempDir() / "screen.png";
  EXPECT_FALSE(writeSnapshot(*window, path, 2));
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  auto err = writeSnapshot(*window, tempDir() / "missing" / "dir" / "x.png");
  ASSERT_TRUE(err);
}

}  // namespace
}  // namespace platform::ui
