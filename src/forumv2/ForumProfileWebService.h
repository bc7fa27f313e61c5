#pragma once
// The client of the game-profile service: one GET, "api/game_profile/" with
// the query region (the hub's, lower-cased), uid and native=1; no
// "Session-Key" header. A failed reply whose body is {"error": "error_server"}
// becomes ForumProfileError.server; any other failure stays the web layer's.
//
// Hosts are settings ("hosts.<env>.gameProfile"); both environments speak HTTPS.

#include <functional>
#include <string>

#include "forumv2/ForumProfile.h"
#include "platform/foundation/URL.h"
#include "rx/SignalProducer.h"
#include "webapi/WebService.h"

namespace tolvan {

class ForumProfileWebService : public WebService {
 public:
  ForumProfileWebService(std::function<bool()> useTestServers, std::function<std::string()> region,
                         platform::net::URLSession* session = nullptr);

  // The environment's root (ending with "/") followed by `path`.
  platform::URL serviceURL(const std::string& path) const;
  rx::SignalProducer<ForumProfile> requestProfile(uint64_t userID);
  std::optional<platform::Error> errorFromData(const platform::Bytes& data) const override;

 private:
  std::function<bool()> useTestServers_;
  std::function<std::string()> region_;
};

// The user-facing text of a failed request: the error's own text when it has
// one, else the phrase "ky_error_unknown".
std::string errorUIMessage(const platform::Error& error);

}  // namespace tolvan
