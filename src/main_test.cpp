// Runs the Tolvan executable as a process: it starts, reports configuration
// errors, and exits cleanly on SIGINT and SIGTERM.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "platform/foundation/Configuration.h"
#include "platform/testing/PlatformTest.h"

// The app as built (cmake/TolvanExecutable.cpp).
extern const char* const kTolvanExecutable;

namespace {

// A child process with its stderr captured.
class Child {
 public:
  explicit Child(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDERR_FILENO);
      std::vector<char*> argv;
      std::string exe = kTolvanExecutable;
      argv.push_back(exe.data());
      std::vector<std::string> copy = args;
      for (auto& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(exe.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    err_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (err_ >= 0) ::close(err_);
  }

  // Reads stderr until it contains `text` (at `from` or later) or the output
  // ends; bounded in real time.
  bool waitForOutput(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(60),
                     size_t from = 0) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (output_.find(text, from) == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{err_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(err_, buffer, sizeof buffer);
      if (n <= 0) return output_.find(text, from) != std::string::npos;
      output_.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

  // The exit status once the process ended (its stderr closes first).
  int wait() {
    waitForOutput("\x01 never printed");
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    return status;
  }

  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int err_ = -1;
  bool exited_ = false;
  std::string output_;
};

class TolvanProcessTest : public platform::testing::PlatformTest {
 protected:
  // A configuration overlay file pointing the app at `server`, signing in
  // with `account` and `password` once it has started.
  std::filesystem::path devserverOverlay(devserver::DevServer& server, const std::string& account,
                                         const std::string& password) {
    auto config = platform::Configuration::loadDefault(std::nullopt);
    EXPECT_TRUE(config) << config.error().describe();
    if (!config) return {};
    nlohmann::json overlay = config->devserverOverlay(server.portsJson());
    overlay["login"] = {{"account", account}, {"password", password}};
    const auto file = tempDir() / "overlay.json";
    std::ofstream(file) << overlay.dump();
    return file;
  }
};

TEST_F(TolvanProcessTest, ExitsCleanlyOnSigtermAndSigint) {
  for (int signo : {SIGTERM, SIGINT}) {
    Child app({"--data-dir", (tempDir() / "data").string(), "--snapshot", (tempDir() / "s.png").string()});
    ASSERT_TRUE(app.waitForOutput("started com.tolvan.app")) << app.output();
    ::kill(app.pid(), signo);
    const int status = app.wait();
    ASSERT_TRUE(WIFEXITED(status)) << app.output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << app.output();
    EXPECT_NE(app.output().find(signo == SIGINT ? "stopping on SIGINT" : "stopping on SIGTERM"),
              std::string::npos);
  }
}

TEST_F(TolvanProcessTest, ConfigurationOverlayIsReadAndBadOnesFail) {
  const auto overlay = tempDir() / "overlay.json";
  std::ofstream(overlay) << R"({"app": {"build": "4711"}})";
  {
    Child app({"--data-dir", (tempDir() / "data").string(), "--config-overlay", overlay.string()});
    ASSERT_TRUE(app.waitForOutput("(4711)")) << app.output();
    ::kill(app.pid(), SIGTERM);
    EXPECT_EQ(WEXITSTATUS(app.wait()), 0);
  }
  std::ofstream(overlay) << "{ not json";
  Child bad({"--data-dir", (tempDir() / "data").string(), "--config-overlay", overlay.string()});
  const int status = bad.wait();
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(bad.output().find("com.tolvan.configuration"), std::string::npos) << bad.output();

  Child usage({"--bogus"});
  EXPECT_EQ(WEXITSTATUS(usage.wait()), 2);
}

TEST_F(TolvanProcessTest, WritesTheDevserverOverlayFromAPortsFile) {
  const auto ports = tempDir() / "ports.json";
  const auto out = tempDir() / "overlay.json";
  std::ofstream(ports)
      << R"({"messengerTCP": 40001, "http": 40002, "https": 40003, "signUpKeyModulus": "c0ffee",
                             "facebookTestIdentity": {"token": "devserver-fb"}, "callerSchemes": ["game1001"],
                             "camera": {"imageFile": "/tmp/scene.jpg"}})";
  Child tool({"--devserver-overlay", ports.string(), out.string()});
  ASSERT_EQ(WEXITSTATUS(tool.wait()), 0) << tool.output();
  const auto overlay = nlohmann::json::parse(std::ifstream(out));
  EXPECT_EQ(overlay["hosts"]["live"]["messengerTCP"],
            (nlohmann::json{{"host", "127.0.0.1"}, {"port", 40001}}));
  EXPECT_EQ(overlay["hosts"]["test"]["sso"]["port"], 40003);
  // The app service speaks https: its entry names the https listener.
  EXPECT_EQ(overlay["hosts"]["test"]["appService"]["port"], 40003);
  EXPECT_EQ(overlay["hosts"]["live"]["luckyDrawTW"]["port"], 40003);
  // The sign-up service's key goes to the app's configuration.
  EXPECT_EQ(overlay["messenger"]["signUpKeyModulus"], "c0ffee");
  // The login kit's test identity, the calling apps and the camera's picture
  // are the devserver's: the overlay has them, the shipped configuration none.
  EXPECT_EQ(overlay["facebook"]["testIdentity"]["token"], "devserver-fb");
  EXPECT_EQ(overlay["desktop"]["callerSchemes"], nlohmann::json::array({"game1001"}));
  EXPECT_EQ(overlay["camera"]["imageFile"], "/tmp/scene.jpg");
  auto shipped = platform::Configuration::loadDefault(std::nullopt);
  ASSERT_TRUE(shipped) << shipped.error().describe();
  for (const char* key : {"facebook.testIdentity", "desktop.callerSchemes", "camera.imageFile"})
    EXPECT_FALSE(shipped->find(key)) << key;
}

TEST_F(TolvanProcessTest, LogsInAgainstTheDevserverAndReconnectsWhenItDropsTheConnection) {
  devserver::DevServer server;
  server.start();
  server.messenger().addAccount("e2e", "e2e-password", 4242);
  const auto overlayFile = devserverOverlay(server, "e2e", "e2e-password");
  ASSERT_FALSE(overlayFile.empty());
  Child app({"--data-dir", (tempDir() / "data").string(), "--config-overlay", overlayFile.string()});
  ASSERT_TRUE(app.waitForOutput("logged in as 4242")) << app.output();
  server.messenger().dropConnections();
  ASSERT_TRUE(app.waitForOutput("LoggedIn after Reconnect")) << app.output();
  // The reconnect used the login token the first login fetched.
  const auto commands = server.messenger().receivedCommands();
  EXPECT_NE(std::find(commands.begin(), commands.end(), 259u), commands.end());
  ::kill(app.pid(), SIGTERM);
  EXPECT_EQ(WEXITSTATUS(app.wait()), 0) << app.output();
}

// `make run` twice: the second launch finds the login token the first saved
// and logs in with it, although the devserver ran anew (it keeps its token
// key in its state folder). A devserver with another key refuses the token;
// the app then ends that session and signs in with the configured account.
TEST_F(TolvanProcessTest, ASecondLaunchLogsInWithItsSavedTokenAndARefusedTokenFallsBackToTheAccount) {
  const auto data = tempDir() / "data";
  struct Run {
    std::string state;
    std::vector<std::uint32_t> logins;  // the login commands the devserver saw, in order
  };
  for (const Run& run : {Run{"state", {257}}, Run{"state", {259}}, Run{"other-state", {259, 257}}}) {
    SCOPED_TRACE(run.state + " " + std::to_string(run.logins.size()));
    devserver::DevServer server(devserver::Options{.stateDir = tempDir() / run.state});
    server.start();
    server.messenger().addAccount("e2e", "e2e-password", 4244);
    const auto overlayFile = devserverOverlay(server, "e2e", "e2e-password");
    ASSERT_FALSE(overlayFile.empty());
    Child app({"--data-dir", data.string(), "--config-overlay", overlayFile.string()});
    ASSERT_TRUE(app.waitForOutput("logged in as 4244")) << app.output();
    ::kill(app.pid(), SIGTERM);
    EXPECT_EQ(WEXITSTATUS(app.wait()), 0) << app.output();
    std::vector<std::uint32_t> logins;
    for (auto command : server.messenger().receivedCommands())
      if (command == 257 || command == 259) logins.push_back(command);
    EXPECT_EQ(logins, run.logins) << app.output();
  }
}

// The real entry point against the devserver: with no saved session the
// guest's root is on screen (the region has two games with portals, so the
// game select); once the configured account has signed in, the user's root
// replaces it (a first sign-in chooses a game too). The pictures go to the UI
// gallery (for eyes).
TEST_F(TolvanProcessTest, ShowsTheGuestsRootThenTheUsersOnceTheConfiguredAccountHasSignedIn) {
  devserver::DevServer server;
  server.start();
  server.messenger().addAccount("e2e", "e2e-password", 4243);
  const auto overlayFile = devserverOverlay(server, "e2e", "e2e-password");
  ASSERT_FALSE(overlayFile.empty());
  const auto shot = tempDir() / "root.png";
  Child app({"--data-dir", (tempDir() / "data").string(), "--config-overlay", overlayFile.string(),
             "--snapshot", shot.string()});
  const std::string written = "snapshot of KWUIGameSelectStack written";
  ASSERT_TRUE(app.waitForOutput(written)) << app.output();
  ASSERT_TRUE(app.waitForOutput("logged in as 4243")) << app.output();
  const size_t login = app.output().find("logged in as 4243");
  EXPECT_LT(app.output().find(written), login);
  ASSERT_TRUE(app.waitForOutput(written, std::chrono::seconds(60), login)) << app.output();
  ::kill(app.pid(), SIGTERM);
  EXPECT_EQ(WEXITSTATUS(app.wait()), 0) << app.output();

  const auto gallery = platform::testing::testOutputDir("ui_gallery");
  for (const char* stack : {"KWUIGameSelectStack"}) {
    const auto picture = tempDir() / (std::string("root-") + stack + ".png");
    ASSERT_TRUE(std::filesystem::exists(picture)) << picture;
    EXPECT_GT(std::filesystem::file_size(picture), 0u);
    std::filesystem::copy_file(picture, gallery / (std::string("app_") + stack + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// `make run` twice with the demo account's world: the first launch gets the
// chats' red dot from demo2's unread messages and a setting changed on the
// account's other device; the second launch, with the same data folder,
// shows both from its own files before it has signed in again.
TEST_F(TolvanProcessTest, TheDemoAccountsRedDotsAndSettingsSurviveARestart) {
  devserver::DevServer server;
  server.messenger().addAccount("demo", "demo-password", devserver::kDemoUID);
  server.messenger().addAccount("demo2", "demo2-password", devserver::kDemo2UID);
  devserver::ChatRelay chat;
  chat.install(server.messenger());
  devserver::UserDirectory directory;
  directory.install(server.messenger());
  devserver::addDemoAccount(directory);
  (void)devserver::addDemoChat(chat, server.fileServer());
  server.start();
  const auto overlayFile = devserverOverlay(server, "demo", "demo-password");
  ASSERT_FALSE(overlayFile.empty());
  const auto data = tempDir() / "data";
  {
    Child app({"--data-dir", data.string(), "--config-overlay", overlayFile.string()});
    ASSERT_TRUE(app.waitForOutput("Red dot raised: com.tolvan.reddot.chat")) << app.output();
    ASSERT_TRUE(app.waitForOutput("User settings now: 2=3")) << app.output();
    directory.changeSettingsFromOtherDevice(devserver::kDemoUID, {{1, 15}});
    ASSERT_TRUE(app.waitForOutput("User settings now: 1=15, 2=3")) << app.output();
    ::kill(app.pid(), SIGTERM);
    EXPECT_EQ(WEXITSTATUS(app.wait()), 0) << app.output();
  }
  Child again({"--data-dir", data.string(), "--config-overlay", overlayFile.string()});
  ASSERT_TRUE(again.waitForOutput("logged in as 10001")) << again.output();
  // Whenever the store is first read, it shows what the file holds.
  ASSERT_TRUE(again.waitForOutput("Red dots loaded, showing: com.tolvan.reddot.chat")) << again.output();
  const auto& out = again.output();
  const auto settings = out.find("User settings loaded: 1=15, 2=3");
  const auto login = out.find("logged in as 10001");
  ASSERT_NE(settings, std::string::npos) << out;
  // Read from the file at the session's start, before any sign-in could fetch them.
  EXPECT_LT(settings, login) << out;
  ::kill(again.pid(), SIGTERM);
  EXPECT_EQ(WEXITSTATUS(again.wait()), 0) << again.output();
}

}  // namespace
