#pragma once
// The video channel's requests: the video site's data API (a channel's
// top-viewed and recent videos, the videos related to one, and the details
// of listed videos) and the esports partner's REST service (a game's
// schedule and live channels). Every request is a GET of its own, without
// cookies, that times out after 60 s; values and errors arrive on the main
// loop. Identical requests in flight share one transfer (and its answer);
// one made after that answer sends anew.
//
// The site's key is configuration ("keys.youtubeApiKey"), never built in;
// a log line shows it only as "<redacted>". A game alias becomes exactly one
// path segment: an empty one, "." and "..", and one holding "/" or "\" are
// refused with the client's wrong-parameter error before anything is sent.
//
// Errors: server 1 (transfer) and 2 (HTTP status, under
// "KWHTTPErrorStatusCode"; the site's own reason, such as "quotaExceeded",
// under kKWZeltSiteReasonKey); the JSON reader's error; the adaptor's
// mapping error; client 1 (nil result) and 7 (nil parameter) as each
// operation says.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Result.h"
#include "platform/foundation/URL.h"
#include "rx/Signal.h"
#include "videochannel/KWZeltChannel.h"
#include "videochannel/KWZeltSchedule.h"
#include "videochannel/KWZeltVideo.h"

namespace platform::net {
class URLSession;
}

namespace tolvan {

inline constexpr const char* kKWZeltSiteReasonKey = "KWZeltSiteErrorReason";

struct KWZeltWebSettings {
  // The data API's base ("<origin>/youtube/v3"), its key and the partner's
  // REST base ("<origin>/restful/").
  std::string youtubeBaseURL;
  std::string youtubeAPIKey;
  std::string partnerBaseURL;

  // From the configuration in force: the hosts "youtube" and
  // "partnerSchedule" (the live and test environments share them) and the
  // key; empty values where the configuration has none.
  static KWZeltWebSettings fromConfiguration();
};

class KWZeltWebService {
 public:
  // `viewerTimeZone` (an Olson id; empty: the device's) is the viewer's clock
  // for schedule days and the top-viewed cut-off. `session` null: the shared one.
  explicit KWZeltWebService(KWZeltWebSettings settings, std::string viewerTimeZone = {},
                            platform::net::URLSession* session = nullptr);

  // The data API's base with `name` appended as one path component.
  std::optional<platform::URL> urlWithAPIPath(const std::string& name) const;

  // The five most viewed videos published since the viewer's midnight less 30 days.
  rx::Signal<std::vector<KWZeltVideo>> requestTopViewedVideosForChannel(const std::string& channelID) const;
  // Ten videos, newest first; `pageToken` is the previous page's token.
  rx::Signal<KWZeltVideoArrAndToken> requestRecentVideoForChannelID(
      const std::string& channelID, const std::optional<std::string>& pageToken) const;
  // No id: client error 1 at once.
  rx::Signal<std::vector<KWZeltVideo>> requestRelatedVideosForVideoID(
      const std::optional<std::string>& videoID) const;
  // The reply's "items" (an empty array at once for no ids).
  rx::Signal<nlohmann::json> requestVideoInfo(const std::vector<std::string>& videoIDs) const;
  // No alias: client error 7 at once.
  rx::Signal<KWZeltSchedule> requestScheduleForGameAlias(const std::optional<std::string>& alias) const;
  // The partner's reply as it came, once it reads as a schedule of `alias`
  // (what the manager keeps); failures as above.
  rx::Signal<nlohmann::json> requestScheduleReplyForGameAlias(const std::optional<std::string>& alias) const;
  // The schedule of `alias` in a reply, on this service's viewer clock.
  platform::Result<KWZeltSchedule> scheduleFromReply(const nlohmann::json& reply,
                                                     const std::string& alias) const;
  rx::Signal<KWZeltGameLiveChannel> requestLiveChannelForGameAlias(
      const std::optional<std::string>& alias) const;

  const KWZeltWebSettings& settings() const { return settings_; }

 private:
  rx::Signal<nlohmann::json> get(const std::optional<platform::URL>& url, const nlohmann::json& params) const;
  rx::Signal<nlohmann::json> search(const nlohmann::json& params) const;
  rx::Signal<std::vector<KWZeltVideo>> videosOf(const std::vector<std::string>& ids) const;
  rx::Signal<nlohmann::json> partnerGET(const std::optional<std::string>& alias,
                                        const std::string& path) const;

  KWZeltWebSettings settings_;
  std::string viewerTimeZone_;
  platform::net::URLSession* session_;
};

}  // namespace tolvan
