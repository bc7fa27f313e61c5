/*
 * Passes a one-line message from a second start of the app to the running one. The sender
 * connects, writes the line and closes. In the running app a thread takes one connection at a
 * time, reads and parses the line there, and posts the result to the main loop, where the handler
 * runs. The listener owns the handler and posted tasks hold it only weakly, so a message still
 * queued when the listener goes away reaches nobody.
 */
#include "app/KWAppHandoff.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesktopWindow.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

KWLogSource logSource() {
  return KWLogSource::ofClass("KWAppHandoff");
}

// A path that doesn't fit with its terminating NUL gives none instead of being cut to the name of
// another file. With the 108 bytes Linux has for sun_path, 107 characters still fit.
std::optional<sockaddr_un> addressOf(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  if (text.size() >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

// Returns a connected descriptor the caller must close, or -1 for any failure.
int connectTo(const std::filesystem::path& path) {
  auto address = addressOf(path);
  if (!address) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool writeAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // MSG_NOSIGNAL turns a peer that has already closed into an error return; without it the
    // SIGPIPE would end the process by default. A short send goes on from `sent`.
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// One line from a connection, at most the cap; none when it is longer.
std::optional<std::string> readLine(int fd) {
  std::string line;
  char buffer[4096];
  // The cap is tested before each read, so the buffer can reach 65536 + 4096 = 69632 bytes. The
  // exact check follows below, once the newline and what comes after it are cut off.
  while (line.size() <= KWAppHandoff::kMaxMessageBytes) {
    ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
    if (n < 0 && errno == EINTR) continue;
    // End of stream, an error and the receive timeout all end up here, and what has arrived still
    // counts as the line, even without a newline.
    if (n <= 0) break;
    line.append(buffer, static_cast<size_t>(n));
    if (line.find('\n') != std::string::npos) break;
  }
  if (auto end = line.find('\n'); end != std::string::npos) line.resize(end);
  if (line.size() > KWAppHandoff::kMaxMessageBytes) return std::nullopt;
  return line;
}

}  // namespace

std::filesystem::path KWAppHandoff::defaultSocketPath() {
  return platform::appPaths().privateData() / "handoff.sock";
}

// True means the bytes were handed to the connection, not that the message was understood: a
// malformed line is sent just as well and is dropped by the receiver.
bool KWAppHandoff::sendToRunningApp(const std::filesystem::path& socket, const std::string& line) {
  int fd = connectTo(socket);
  if (fd < 0) return false;
  const bool sent = writeAll(fd, line + "\n");
  ::close(fd);
  return sent;
}

std::optional<KWAppHandoff::Message> KWAppHandoff::parseLine(const std::string& line) {
  // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative
  // there and be refused as control characters.
  for (char c : line)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return std::nullopt;
  Message message;
  if (line == "activate") return message;
  if (line.rfind("open ", 0) == 0) {
    message.kind = Message::Kind::Open;
    message.url = line.substr(5);
    if (!platform::URL::parse(message.url)) return std::nullopt;
    return message;
  }
  if (line.rfind("push ", 0) == 0) {
    auto payload = platform::parseBoundedJSON(std::string_view(line).substr(5));
    if (!payload || !payload->is_object()) return std::nullopt;
    message.kind = Message::Kind::Push;
    // Shared and const, so copies of the message on their way to the main loop share one parsed
    // value.
    message.payload = std::make_shared<const nlohmann::json>(std::move(*payload));
    return message;
  }
  return std::nullopt;
}

std::unique_ptr<KWAppHandoff> KWAppHandoff::listen(const std::filesystem::path& socket, Handler handler) {
  auto address = addressOf(socket);
  if (!address) return nullptr;
  std::error_code ec;
  std::filesystem::create_directories(socket.parent_path(), ec);
  ::chmod(socket.parent_path().c_str(), 0700);
  // A socket left by an app that ended without removing it answers nobody.
  if (std::filesystem::exists(std::filesystem::symlink_status(socket, ec))) {
    // The probe connects and closes without sending, so the running app reads an empty line and
    // logs a dropped message.
    int probe = connectTo(socket);
    if (probe >= 0) {
      ::close(probe);
      return nullptr;  // an app runs there already
    }
    // bind fails on a path that exists, so the stale file has to go first.
    std::filesystem::remove(socket, ec);
  }
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  // Made with mode 0600 from the start: no moment where others may connect.
  const mode_t previous = ::umask(0177);
  // 0777 without the bits of 0177 leaves 0600. The umask belongs to the whole process, so it is
  // put back right after.
  const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
  ::umask(previous);
  if (bound != 0 || ::listen(fd, 8) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<KWAppHandoff>(new KWAppHandoff(fd, socket, std::move(handler)));
}

KWAppHandoff::KWAppHandoff(int fd, std::filesystem::path path, Handler handler)
    : fd_(fd), path_(std::move(path)), handler_(std::make_shared<Handler>(std::move(handler))) {
  // Started in the body, when the members acceptLoop reads at once are all set.
  thread_ = std::thread([this] { acceptLoop(); });
}

// The order counts: the flag and the shutdown get the thread out of accept, and the descriptor is
// closed only after the join, so its number can't be reused while the thread still works with it.
// The join waits for a connection being read.
KWAppHandoff::~KWAppHandoff() {
  stopping_ = true;
  ::shutdown(fd_, SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
  ::close(fd_);
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

void KWAppHandoff::acceptLoop() {
  std::weak_ptr<Handler> weakHandler = handler_;
  while (!stopping_) {
    int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // A sender that sends nothing for 2 s is dropped.
    timeval timeout{2, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    auto line = readLine(client);
    ::close(client);
    auto message = line ? parseLine(*line) : std::nullopt;
    // Captures no `this`, since the task may run after the listener is destroyed.
    platform::dispatchMain([weakHandler, message] {
      if (!message) {
        KWLog::KWLogInfoSelf(logSource(), "acceptLoop", KWLogLevelInfo,
                             "Dropped a malformed handoff message");
        return;
      }
      if (auto handler = weakHandler.lock(); handler && *handler) (*handler)(*message);
    });
  }
}

KWAppHandoff::Handler KWAppHandoff::delegateHandler(std::weak_ptr<KWAppDelegate> weak,
                                                    std::function<void()> raiseWindow) {
  if (!raiseWindow) raiseWindow = [] { platform::ui::raiseDesktopWindow(); };
  // The delegate is held weakly; if it is gone the event is skipped, but the window is still
  // raised.
  return [weak, raiseWindow = std::move(raiseWindow)](const Message& message) {
    // Whatever brought the app up, its window comes to the front with it.
    if (auto delegate = weak.lock(); delegate && message.kind != Message::Kind::Activate) {
      openFromOutside([&] {
        if (message.kind == Message::Kind::Open)
          delegate->applicationOpenURL(message.url, "", nullptr);
        else
          delegate->applicationDidReceiveRemoteNotification(*message.payload);
      });
    }
    raiseWindow();
  };
}

// `hear` runs before this returns, so a caller's lambda may capture locals by reference.
void KWAppHandoff::openFromOutside(const std::function<void()>& hear) {
  // Another app (or the notification) brings this one to the front: it
  // comes back from the background, hears the event, becomes active.
  auto& app = platform::ui::Application::shared();
  if (app.applicationState() != platform::ui::ApplicationState::Background) app.enterBackground();
  app.resignActive();
  hear();
  app.becomeActive();
}

}  // namespace tolvan
