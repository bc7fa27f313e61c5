#pragma once
// The login kit's graph request: one call of the social network's Graph
// service (a path such as "me" or a user id, its parameters, a method) for
// the device's current token. The answer is the decoded JSON of the reply,
// or an error: the loading error as it came, or a refusal of the service
// (kFBGraphErrorDomain). The Graph host is the configuration's
// "hosts.live.facebookGraph" (the service is the social network's own, the
// same whatever servers of ours are in use).
//
// The token travels only in the Authorization header, never in the address,
// so no log line or cache key that names the address carries it; the replies
// are never kept in the HTTP cache (they belong to whoever's token asked).

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/URL.h"

namespace platform::facebook {

inline constexpr const char* kFBGraphErrorDomain = "com.facebook.sdk.core";
// The service refused the call ("statusCode", and when it said so
// "graphErrorCode" and "graphErrorType", in the user info).
inline constexpr int64_t kFBGraphErrorGraphAPI = 8;
// Nothing was sent: no Graph host is configured, or the path has an empty,
// "." or ".." segment.
inline constexpr int64_t kFBGraphErrorCannotSend = 2;
// The reply was not a JSON object or array.
inline constexpr int64_t kFBGraphErrorUnreadableReply = 3;
// The most reply bytes read.
inline constexpr std::size_t kFBGraphMaxReplyBytes = 256 * 1024;

class FBGraphRequest {
 public:
  using Completion = std::function<void(Result<nlohmann::json>)>;

  // `disableErrorRecovery`: the real kit may offer the person a way to mend
  // some refusals (log in again); this stand-in has no such dialog, so the
  // switch changes nothing and is kept for the callers to say what they mean.
  FBGraphRequest(std::string graphPath, FormPairs parameters, std::string httpMethod = "GET",
                 bool disableErrorRecovery = false);

  // The completion runs once on the main loop; disposing the handle cancels
  // the call (the completion then gets the cancellation error).
  Disposable start(Completion completion) const;

  const std::string& graphPath() const { return graphPath_; }
  const FormPairs& parameters() const { return parameters_; }
  const std::string& httpMethod() const { return httpMethod_; }
  bool isErrorRecoveryDisabled() const { return disableErrorRecovery_; }

  // "https://<graph host>[:port]" of the configuration; nullopt when none is set.
  static std::optional<URL> graphBaseURL();
  // The 100 by 100 profile picture of a Facebook id ("<base>/<id>/picture"),
  // the id one path segment whatever it holds; nullopt for an empty id or
  // without a graph host.
  static std::optional<URL> profilePictureURL(const std::string& fbID);
  // The answer to a reply of `statusCode` with `body` (outside input).
  static Result<nlohmann::json> decodeReply(int statusCode, const Bytes& body);

 private:
  std::string graphPath_;
  FormPairs parameters_;
  std::string httpMethod_;
  bool disableErrorRecovery_ = false;
};

}  // namespace platform::facebook
