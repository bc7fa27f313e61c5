#pragma once
// One app per data folder: a second start hands what it was started with to
// the running app over a Unix socket in the data folder's private area
// ("Private/handoff.sock", mode 0600 in a 0700 folder), then exits. A
// message is one line: "open <URL>" (a deep link, as another app opening
// the app's URL), "push <JSON>" (a remote notification's user information,
// as the notification service delivers it; how tests and the devserver send
// pushes to the app) or "activate" (a second start without a URL: the
// running app's window comes to the front). Lines are capped at 64 KiB; anything
// else is dropped with a log line. The listener accepts on its own thread and
// hands each message to the main loop.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

class KWAppDelegate;

class KWAppHandoff {
 public:
  static constexpr size_t kMaxMessageBytes = 64 * 1024;

  struct Message {
    enum class Kind { Open, Push, Activate } kind = Kind::Activate;
    std::string url;
    std::shared_ptr<const nlohmann::json> payload;
  };
  using Handler = std::function<void(const Message&)>;

  // The socket of the data root in force.
  static std::filesystem::path defaultSocketPath();
  // Whether an app listens on `socket` and took the line.
  static bool sendToRunningApp(const std::filesystem::path& socket, const std::string& line);
  // A line read into its message; none for anything malformed.
  static std::optional<Message> parseLine(const std::string& line);

  // Listens on `socket` (a stale socket nobody answers is replaced); none
  // when the socket cannot be made. `handler` runs on the main loop.
  static std::unique_ptr<KWAppHandoff> listen(const std::filesystem::path& socket, Handler handler);
  // The handler the app uses: an opened URL or a push (the user opening that
  // notification) comes from outside the app (openFromOutside); then, as
  // for "activate" (a second start without a URL), the app's window comes
  // to the front: `raiseWindow`, empty for the desktop window's raise.
  static Handler delegateHandler(std::weak_ptr<KWAppDelegate> delegate,
                                 std::function<void()> raiseWindow = {});
  // Something outside the app opens it (a link, a notification the user
  // opens): the app comes back from the background, hears the event `hear`
  // delivers to the delegate, and becomes active, so the launch router
  // takes it.
  static void openFromOutside(const std::function<void()>& hear);
  ~KWAppHandoff();
  KWAppHandoff(const KWAppHandoff&) = delete;
  KWAppHandoff& operator=(const KWAppHandoff&) = delete;

 private:
  KWAppHandoff(int fd, std::filesystem::path path, Handler handler);
  void acceptLoop();

  int fd_;
  std::filesystem::path path_;
  std::shared_ptr<Handler> handler_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace tolvan
