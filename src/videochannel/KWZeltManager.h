#pragma once
// The manager of the esports video channel: lives as long as the hub, across
// logins and sessions. It fronts the video channel's requests for the
// screens and keeps the last top-viewed list and first page of recent
// videos per video-site channel, and the last schedule per game alias, in
// three app-wide files, so that a screen can show something before its
// request returns. A cache entry is replaced by the next delivered value for
// its key and never expires; a file that cannot be read counts as empty.
// Main loop only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/KWManager.h"
#include "app/core/KWNonSessionManager.h"
#include "rx/Signal.h"
#include "videochannel/KWZeltChannel.h"
#include "videochannel/KWZeltSchedule.h"
#include "videochannel/KWZeltVideo.h"

namespace tolvan {

class KWZeltWebService;

inline constexpr const char* kKWZeltTopViewedCacheFile = "com.tolvan.quorvalen.zelt.topviewed";
inline constexpr const char* kKWZeltRecentCacheFile = "com.tolvan.quorvalen.zelt.mostRecent";
inline constexpr const char* kKWZeltScheduleCacheFile = "com.tolvan.quorvalen.zelt.schedule.v1";

class KWZeltManager : public KWManager, public KWNonSessionManager {
 public:
  // `web` null: the requests with the configured hosts and key.
  explicit KWZeltManager(KWClientStream& stream, std::shared_ptr<KWZeltWebService> web = nullptr);
  ~KWZeltManager() override;

  // At once; empty (or none) without an id, a file or an entry.
  std::vector<KWZeltVideo> cachedTopViewedVideosForChannel(const std::optional<std::string>& channelID) const;
  std::vector<KWZeltVideo> cachedRecentVideosForChannel(const std::optional<std::string>& channelID) const;
  std::optional<KWZeltSchedule> cachedScheduleForGameAlias(const std::optional<std::string>& alias) const;

  // No id: an empty list at once, nothing sent. Every delivered list is cached.
  rx::Signal<std::vector<KWZeltVideo>> topViewedVideosForChannel(const std::optional<std::string>& channelID);
  // No id: none at once. Only a first page (no token) is cached.
  rx::Signal<std::optional<KWZeltVideoArrAndToken>> recentVideosForChannel(
      const std::optional<std::string>& channelID, const std::optional<std::string>& pageToken);
  // No alias: the manager's nil-parameter error. Every delivered schedule is cached.
  rx::Signal<KWZeltSchedule> zeltScheduleForGameAlias(const std::optional<std::string>& alias);
  rx::Signal<KWZeltGameLiveChannel> liveChannelForGameAlias(const std::optional<std::string>& alias);
  rx::Signal<std::vector<KWZeltVideo>> relatedVideosForVideoID(const std::optional<std::string>& videoID);

  const std::shared_ptr<KWZeltWebService>& webService() const { return web_; }

 private:
  std::shared_ptr<KWZeltWebService> web_;
};

}  // namespace tolvan
