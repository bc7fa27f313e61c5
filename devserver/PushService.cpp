/*
 * Builds a notification payload and writes it as one line to a Unix stream socket, reporting
 * whether all of it was sent.
 */
#include "devserver/PushService.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace devserver {

nlohmann::json messagePushPayload(const std::string& alert, const std::string& path) {
  return {{"aps", {{"alert", alert}, {"sound", "default"}, {"badge", 1}}}, {"data", path}};
}

bool sendPushToApp(const std::filesystem::path& socket, const nlohmann::json& payload) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = socket.string();
  // sun_path has a fixed size and needs room for the closing null, so a path of exactly that size
  // is refused too.
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  // One line: the dump escapes every newline inside the payload.
  const std::string line = "push " + payload.dump() + "\n";
  size_t sent = 0;
  while (ok && sent < line.size()) {
    // send() may take part of the line, hence the loop; MSG_NOSIGNAL turns a closed peer into an
    // error instead of SIGPIPE.
    ssize_t n = ::send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (n <= 0)
      ok = false;
    else
      sent += static_cast<size_t>(n);
  }
  ::close(fd);
  return ok;
}

}  // namespace devserver
