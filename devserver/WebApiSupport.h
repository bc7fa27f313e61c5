#pragma once
// What the devserver's web APIs (live, Forum V2, broadcast) share: the
// registry that finds a server's instance of an API, the time of the
// platform clock in whole seconds (tests drive the manual clock), and the
// session map that names the user of a session key; and the text
// replacement the demo pages fill their placeholders with.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

class DevServer;
struct HttpRequest;

// The instance of each web API per server, under the API's name.
class WebApiRegistry {
 public:
  static void put(const DevServer& server, std::string_view api, std::shared_ptr<void> instance);
  static std::shared_ptr<void> get(const DevServer& server, std::string_view api);

  template <class Api>
  static std::shared_ptr<Api> of(const DevServer& server, std::string_view api) {
    return std::static_pointer_cast<Api>(get(server, api));
  }
};

// `text` with every `from` replaced by `to` (the demo pages' placeholders).
std::string replacedAll(std::string text, const std::string& from, const std::string& to);

// The value with "{stream}", "{backup1}" and "{backup2}" in its texts
// replaced by host names that lead back to this devserver under the name
// the request used: a mapped test name ("live.devserver.test") keeps its
// family, so the backups are "backup1/2.devserver.test" (mapped by the
// test); an address with a port (the app's devserver overlay) gets
// "localhost" and "127.0.0.1" on that port, which need no mapping.
nlohmann::json withStreamHosts(const nlohmann::json& value, const HttpRequest& request);

// Seconds since 1970 of the platform clock.
int64_t webApiNow();

// Session keys and their users. A key registered with add names its user
// (until its expiry, when it has one); the messenger's keys of the API's app
// ("session-<app id>-...") name the default user. Not locked: the API that
// owns the map guards it with its own lock.
class WebApiSessions {
 public:
  explicit WebApiSessions(uint32_t appID) : appID_(appID) {}

  void add(const std::string& key, uint64_t uid, std::optional<int64_t> expiry = std::nullopt);
  void setDefaultUser(uint64_t uid) { defaultUser_ = uid; }
  uint64_t defaultUser() const { return defaultUser_; }

  enum class Status { Unknown, Valid, Expired };
  struct Lookup {
    Status status = Status::Unknown;
    uint64_t uid = 0;
  };
  // `now` in seconds (webApiNow()).
  Lookup lookup(std::string_view key, int64_t now) const;
  // The user of a valid key.
  std::optional<uint64_t> userOf(std::string_view key, int64_t now) const;

 private:
  struct Entry {
    uint64_t uid;
    std::optional<int64_t> expiry;
  };
  uint32_t appID_;
  uint64_t defaultUser_ = 1;
  std::map<std::string, Entry, std::less<>> sessions_;
};

}  // namespace devserver
