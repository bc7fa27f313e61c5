#pragma once
// The remote-log client the hub creates with the device token and a getter of
// the current user id. It formats messages and sends nothing: it is never
// given a socket, so it never connects.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvan {

class KWRemoteLog {
 public:
  using UserIDGetter = std::function<uint64_t()>;

  KWRemoteLog(std::string deviceID, UserIDGetter userID);

  // Would connect the socket; there is none, so nothing happens.
  void connectSocket();
  // Builds the text ("%@"-style format, our own formatter) and hands it to sendLogMessage.
  void log(std::string_view format, const std::vector<std::string>& args = {});
  void sendLogMessage(const std::string& message);

  const std::string& deviceID() const { return deviceID_; }
  uint64_t userID() const { return userID_ ? userID_() : 0; }
  bool isConnected() const { return false; }
  // Messages built so far (never sent anywhere).
  uint64_t messagesBuilt() const { return built_; }

 private:
  std::string deviceID_;
  UserIDGetter userID_;
  uint64_t built_ = 0;
};

}  // namespace tolvan
