#pragma once
// The client of the broadcast API: one cold signal per endpoint (nothing is
// sent until a subscription; each subscription sends one request; disposing
// cancels it). Every request POSTs a JSON object to "<stream host>/api/<name>"
// with "session_token" in the body (except session_token_get), 30 s time-out.
// Values and errors arrive on the main loop.
//
// Errors: transport and HTTP status (server domain), no body (client 1), not
// JSON (the reader's error), a "result" other than "success" (the live channel
// domain, code from the result string; "error_token_expired" is 8), a mapped
// endpoint without a "reply" object (client 3), a reply that does not map (the
// adaptor's error), a nil stream key for verify (client wrong parameter). No
// retry, no cache: renewal is the broadcast login's. No token, refresh token
// or stream key is ever logged.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "live/KWTVChannel.h"
#include "live/broadcast/KWBroadcastModels.h"
#include "live/broadcast/KWTVRefreshToken.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"
#include "rx/Signal.h"

namespace platform::net {
class URLSession;
}

namespace tolvan {

class KWBroadcastHTTPService {
 public:
  // `useTestServers` is read at every request (the internal settings' switch
  // when empty); `session` null: the shared URL session.
  explicit KWBroadcastHTTPService(std::function<bool()> useTestServers = {},
                                  platform::net::URLSession* session = nullptr);

  std::string streamingURL() const;

  // The core request: `path` "/api/<name>", the body parameters, the session
  // token (none: no "session_token"), and whether a "reply" object is required.
  // The value is the reply object, or null.
  rx::Signal<nlohmann::json> requestTVStreamingAPI(const std::string& path, const nlohmann::json& params,
                                                   const std::optional<std::string>& sessionKey,
                                                   bool expectsModel) const;

  // The new session token; the body carries no "session_token".
  rx::Signal<std::string> requestSessionKeyWithRefreshToken(const KWTVRefreshToken& token,
                                                            uint64_t uid) const;
  // Its expiry set to now plus 30 days.
  rx::Signal<KWTVRefreshToken> requestRefreshTokenWithSessionKey(const std::string& sessionKey) const;
  rx::Signal<KWTVChannel> requestCurrentUserChannelWithSessionKey(const std::string& sessionKey) const;
  rx::Signal<KWTVChannelRegisterReply> requestChannelRegister(const KWTVChannelRegisterRequest& request,
                                                              const std::string& sessionKey) const;
  // The reply object unmapped (null when there is none).
  rx::Signal<nlohmann::json> requestChannelInfoUpdate(const KWTVChannelRegisterRequest& request,
                                                      const std::string& sessionKey) const;
  // The reply's category id is the one asked for.
  rx::Signal<KWTVStreamInitReply> requestStreamInit(const KWTVStreamInitRequest& request,
                                                    const std::string& sessionKey) const;
  // No stream key: fails at once with the wrong-parameter error; an empty one is sent.
  rx::Signal<KWTVStreamVerifyReply> requestStreamVerifyWithSessionKey(
      const std::string& sessionKey, const std::optional<std::string>& streamKey) const;
  rx::Signal<nlohmann::json> requestStreamStopWithParams(const KWTVStreamStopRequest& request,
                                                         const std::string& sessionKey) const;
  rx::Signal<KWTVHeartbeatReply> requestHeartbeatWithSessionKey(const std::string& sessionKey) const;

  // The envelope of one reply body: the "reply" object (null when absent and
  // not required) or the error.
  static std::optional<platform::Error> readEnvelope(const platform::Bytes& body, bool expectsModel,
                                                     nlohmann::json& reply);

 private:
  bool useTestServers() const;
  std::function<bool()> useTestServers_;
  platform::net::URLSession* session_;
};

}  // namespace tolvan
