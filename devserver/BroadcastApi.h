#pragma once
// The broadcast API of the stream host ("/api/<operation>", POST of JSON bodies with "session_token" in the
// body, the envelope {"result", "reply"}), held in memory, and the stream category file
// ("/zub/tarpo/cat_ios.json", "/zub_dev/..." for the test servers) among the
// content files.
//
// Sessions: tokens registered with addSession, tokens handed out by
// session_token_get (valid 3600 s of the platform clock, then
// "error_token_expired") and the messenger's keys of the live app
// ("session-10042-...", the default user's). Refresh tokens are handed out by
// refresh_token_get and turned into session tokens by session_token_get (the
// "uid" must be the token's owner). Each user has at most one channel
// (channel_register, channel_info_update, channel_info_get: "error_channel_not_exist"
// without one) and one current stream (channel_stream_init hands out a new
// stream key; verify answers its status; stop finishes it). Heartbeats are
// counted with their times; a scripted next heartbeat can hand out a new
// session token. setAnswer replaces any operation's reply.
//
// The live web API shares the path "/api/channel_info_get": requests with the
// live web API's "X-CSRFToken" header go to it, the others are the broadcast
// API's.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/HttpMessage.h"
#include "devserver/WebApiSupport.h"

namespace devserver {

class DevServer;

class BroadcastApi {
 public:
  static constexpr uint32_t kAppID = 10042;
  static constexpr int64_t kSessionLifetime = 3600;

  static std::shared_ptr<BroadcastApi> install(DevServer& server);
  static std::shared_ptr<BroadcastApi> of(const DevServer& server);

  void addSession(const std::string& token, uint64_t uid);
  void setDefaultUser(uint64_t uid);
  // A refresh token of `uid` as refresh_token_get would hand it out.
  nlohmann::json issueRefreshToken(uint64_t uid);

  void putChannel(uint64_t uid, nlohmann::json channel);
  std::optional<nlohmann::json> channelOf(uint64_t uid) const;
  // The user's current stream: {"stream_key", "status", "category_id", "region", "machine_id", ...}.
  std::optional<nlohmann::json> streamOf(uint64_t uid) const;
  // The status verify answers for the user's current stream ("STREAM_STATUS_...").
  void setStreamStatus(uint64_t uid, const std::string& status);
  void setViewers(uint32_t viewers);
  // The next heartbeat hands out this session token (registered for its user).
  void rotateSessionTokenOnNextHeartbeat(const std::string& token);
  // The stop requests received (their bodies without the session token).
  std::vector<nlohmann::json> stops() const;
  // Times (seconds of the platform clock) of the heartbeats received.
  std::vector<int64_t> heartbeatTimes() const;

  // The category file of the live ("/zub/...") or test ("/zub_dev/...") servers.
  void setCategories(bool test, const nlohmann::json& file);

  void setAnswer(const std::string& operation, int status, nlohmann::json body, int times = -1);
  int requestCount(const std::string& operation) const;
  // Every body received, in order, with the operation under "op".
  std::vector<nlohmann::json> requests() const;

  HttpResponse handle(const std::string& operation, const HttpRequest& request);

 private:
  struct Answer {
    int status;
    nlohmann::json body;
    int times;
  };
  int64_t now() const;

  DevServer* server_ = nullptr;
  mutable std::mutex mutex_;
  WebApiSessions sessions_{kAppID};
  std::map<uint64_t, std::pair<std::string, uint64_t>> refreshTokens_;  // id -> token, uid
  std::map<uint64_t, nlohmann::json> channels_;
  std::map<uint64_t, nlohmann::json> streams_;
  uint32_t viewers_ = 12;
  std::optional<std::string> nextHeartbeatToken_;
  std::vector<nlohmann::json> stops_;
  std::vector<int64_t> heartbeats_;
  std::vector<nlohmann::json> requests_;
  std::map<std::string, std::vector<Answer>> answers_;
  std::map<std::string, int> counts_;
  uint64_t issued_ = 0;
};

}  // namespace devserver
