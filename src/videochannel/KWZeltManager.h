#pragma once
// The manager of the esports video channel: lives as long as the hub, across
// logins and sessions. It fronts the video channel's requests for the
// screens and keeps the last top-viewed list and first page of recent
// videos per video-site channel, and the last schedule per game alias, in
// three app-wide files, so that a screen can show something before its
// request returns. A cache entry is replaced by the next delivered value for
// its key and never expires; a file that cannot be read counts as empty.
//
// Schedule reminders are local notifications that fire when a programme
// starts. Each user's reminders are kept in that user's own folder and only
// the current user's are armed: logout cancels them all (the records stay),
// and a manual login arms the user's future ones again and drops the rest.
// Main loop only.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/notifications/NotificationCenter.h"
#include "rx/Signal.h"
#include "videochannel/KWZeltChannel.h"
#include "videochannel/KWZeltReminderMap.h"
#include "videochannel/KWZeltSchedule.h"
#include "videochannel/KWZeltVideo.h"

namespace tolvan {

class KWManualLogins;
class KWVideoPlayback;
class KWZeltWebService;

inline constexpr const char* kKWZeltTopViewedCacheFile = "com.tolvan.quorvalen.zelt.topviewed";
inline constexpr const char* kKWZeltRecentCacheFile = "com.tolvan.quorvalen.zelt.mostRecent";
inline constexpr const char* kKWZeltScheduleCacheFile = "com.tolvan.quorvalen.zelt.schedule.v1";
inline constexpr const char* kKWZeltReminderFile = "com.tolvan.quorvalen.zelt.schedule.notification";
inline constexpr const char* kKWZeltReminderOwner = "KWZeltManager";

class KWZeltManager : public KWManager, public KWNonSessionManager {
 public:
  // No logins: the reminders are not re-armed; no player: a live channel
  // opens nothing. No web service: the requests with the configured hosts
  // and key.
  KWZeltManager(KWClientStream& stream, std::shared_ptr<KWManualLogins> logins,
                std::shared_ptr<KWVideoPlayback> player, std::shared_ptr<KWZeltWebService> web = nullptr);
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
  // On subscription: asks the player to open the channel's direct stream,
  // else its video-site video (played from the site's recorded-stream
  // path), and delivers one value; a channel with neither fails with the
  // client's nil-result error "Invalid stream type".
  rx::Signal<rx::Unit> presentVideoPlayerForLiveChannel(const KWZeltChannel& channel);
  // A reminder the user opened (the route kKWZeltReminderRoute): on
  // subscription asks for the game's live channels, and plays the
  // reminder's channel when they list it with a stream; otherwise completes
  // with nothing opened.
  rx::Signal<rx::Unit> playReminder(const KWZeltScheduleNotification& reminder);

  // Reminders of the current user. A programme without a start has no key:
  // following or unfollowing it does nothing.
  bool isFollowingForScheduleDetail(const KWZeltScheduleDetail& detail);
  void toggleFollowForScheduleDetail(const KWZeltScheduleDetail& detail);
  void followWithSchedule(const KWZeltScheduleDetail& detail);
  void unfollowWithSchedule(const KWZeltScheduleDetail& detail);
  // The pending notification of a reminder, of any user.
  std::optional<platform::notifications::LocalNotification> notificationForKey(
      const std::optional<std::string>& key) const;
  // Every pending reminder notification, of every user.
  std::vector<platform::notifications::LocalNotification> allNotifications() const;
  // Drops the reminders whose programme has started.
  void cleanUp();
  // Arms the current user's future reminders and drops their past ones.
  void rearmCurrentUser();
  const KWZeltReminderMap& reminders() const { return reminders_; }

  void streamDidLoadNonSessionManager() override;
  void willLogout() override;

  const std::shared_ptr<KWZeltWebService>& webService() const { return web_; }

 private:
  std::optional<std::string> keyOf(const KWZeltScheduleDetail& detail) const;
  // The current user's reminders read from their folder, once per user.
  uint64_t loadCurrentUser();
  void saveCurrentUser();
  void schedule(const KWZeltScheduleNotification& reminder) const;

  std::shared_ptr<KWZeltWebService> web_;
  std::shared_ptr<KWManualLogins> logins_;
  std::shared_ptr<KWVideoPlayback> player_;
  KWZeltReminderMap reminders_;
  std::set<uint64_t> loaded_;
  rx::Subscription loginSubscription_;
};

}  // namespace tolvan
