/*
 * Fetches videos, schedules and live channels through the web service, plays live channels and
 * keeps schedule reminders for each user. Fetched videos and schedules are written to cache files
 * as they pass through the signals, and the cached getters read those files without a request.
 * Reminders are held both as pending notifications and in a map, which is filled from the user's
 * file on first use and saved after changes. Code that touches the map must therefore load the
 * current user first. Asynchronous steps hold the manager weakly and check that it still exists.
 */
#include "videochannel/KWZeltManager.h"

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "media/model/ports/KWVideoPlayback.h"
#include "net/ports/KWManualLogins.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWSignalAdditions.h"
#include "videochannel/KWZeltVideoStream.h"
#include "videochannel/KWZeltWebService.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

namespace {

using nlohmann::json;

// The whole cache file as one object; an object of nothing when it is
// missing or unreadable, so that the next write replaces it.
json readCache(KWClientStream& stream, const char* name) {
  auto files = stream.managerFile();
  if (!files) return json::object();
  auto data = files->loadFromRoot(name);
  if (!data) return json::object();
  json parsed;
  // A true result from parse means failure, so this catches unparsable data as well as valid JSON
  // of another kind, such as an array.
  if (KWJSONAdaptor::parse(*data, parsed) || !parsed.is_object()) return json::object();
  return parsed;
}

// One file holds the entries of all keys, so it is read, changed in one place and written back
// whole; writing the new entry alone would lose the others.
void writeCacheEntry(KWClientStream& stream, const char* name, const std::string& key, json value) {
  auto files = stream.managerFile();
  if (!files) return;
  json all = readCache(stream, name);
  all[key] = std::move(value);
  files->writeToRoot(name, platform::toBytes(all.dump()));
}

// Writes the videos in the model's own JSON form, so that cachedVideos can read them back through
// the same model.
json videosJSON(const std::vector<KWZeltVideo>& videos) {
  json out = json::array();
  for (const auto& v : videos) {
    json one;
    KWJSONAdaptor::JSONDictionaryFromModel(v, one);
    out.push_back(std::move(one));
  }
  return out;
}

// An unset channel, a missing entry and an unreadable one all give an empty list, so callers
// cannot tell these from a channel cached without videos.
std::vector<KWZeltVideo> cachedVideos(KWClientStream& stream, const char* name,
                                      const std::optional<std::string>& channelID) {
  if (!channelID) return {};
  json all = readCache(stream, name);
  auto entry = all.find(*channelID);
  if (entry == all.end() || !entry->is_array()) return {};
  auto videos = KWJSONAdaptor::modelsOfClass<KWZeltVideo>(*entry);
  return videos ? std::move(*videos) : std::vector<KWZeltVideo>{};
}

}  // namespace

// Without a web service passed in, one is made from the configuration. The logins and the player
// may be null; both are tested before use.
KWZeltManager::KWZeltManager(KWClientStream& stream, std::shared_ptr<KWManualLogins> logins,
                             std::shared_ptr<KWVideoPlayback> player, std::shared_ptr<KWZeltWebService> web)
    : KWManager(stream, "KWZeltManager"),
      web_(web ? std::move(web) : std::make_shared<KWZeltWebService>(KWZeltWebSettings::fromConfiguration())),
      logins_(std::move(logins)),
      player_(std::move(player)) {}

KWZeltManager::~KWZeltManager() = default;

std::vector<KWZeltVideo> KWZeltManager::cachedTopViewedVideosForChannel(
    const std::optional<std::string>& channelID) const {
  return cachedVideos(stream(), kKWZeltTopViewedCacheFile, channelID);
}

std::vector<KWZeltVideo> KWZeltManager::cachedRecentVideosForChannel(
    const std::optional<std::string>& channelID) const {
  return cachedVideos(stream(), kKWZeltRecentCacheFile, channelID);
}

std::optional<KWZeltSchedule> KWZeltManager::cachedScheduleForGameAlias(
    const std::optional<std::string>& alias) const {
  if (!alias) return std::nullopt;
  json all = readCache(stream(), kKWZeltScheduleCacheFile);
  auto entry = all.find(*alias);
  if (entry == all.end()) return std::nullopt;
  // The cache holds the reply as it arrived, so it goes through the same parser as a fresh one and
  // can fail in the same way.
  auto schedule = web_->scheduleFromReply(*entry, *alias);
  if (!schedule) return std::nullopt;
  return std::move(*schedule);
}

rx::Signal<std::vector<KWZeltVideo>> KWZeltManager::topViewedVideosForChannel(
    const std::optional<std::string>& channelID) {
  using Videos = std::vector<KWZeltVideo>;
  if (!channelID) return rx::Signal<Videos>::just({});
  auto weak = platform::weakSelf(this);
  const std::string id = *channelID;
  // The id is captured by value because the caller's argument may be gone when the reply arrives.
  // If the manager is gone by then, the list is still delivered and only the cache write is
  // skipped.
  return web_->requestTopViewedVideosForChannel(id).doNext([weak, id](const Videos& videos) {
    if (auto self = weak.lock())
      writeCacheEntry(self->stream(), kKWZeltTopViewedCacheFile, id, videosJSON(videos));
  });
}

rx::Signal<std::optional<KWZeltVideoArrAndToken>> KWZeltManager::recentVideosForChannel(
    const std::optional<std::string>& channelID, const std::optional<std::string>& pageToken) {
  using Page = std::optional<KWZeltVideoArrAndToken>;
  if (!channelID) return rx::Signal<Page>::just(std::nullopt);
  auto weak = platform::weakSelf(this);
  const std::string id = *channelID;
  // Writing replaces the channel's whole entry, so a later page would push the first page out of
  // the cache. Only a request without a page token is stored.
  const bool firstPage = !pageToken;
  return web_->requestRecentVideoForChannelID(id, pageToken)
      .doNext([weak, id, firstPage](const KWZeltVideoArrAndToken& page) {
        if (!firstPage) return;
        if (auto self = weak.lock())
          writeCacheEntry(self->stream(), kKWZeltRecentCacheFile, id, videosJSON(page.videoArr));
      })
      .map([](const KWZeltVideoArrAndToken& page) { return Page(page); });
}

rx::Signal<KWZeltSchedule> KWZeltManager::zeltScheduleForGameAlias(const std::optional<std::string>& alias) {
  // A missing alias is an error here, unlike a missing channel in the two video requests above,
  // which gives an empty value.
  if (!alias) return rx::Signal<KWZeltSchedule>::error(kNilParamError());
  auto weak = platform::weakSelf(this);
  const std::string key = *alias;
  // The reply handler shares ownership of the web service, so it can still parse the reply after
  // the manager is gone.
  auto web = web_;
  return web_->requestScheduleReplyForGameAlias(alias).flattenMap(
      [weak, key, web](const json& reply) -> rx::Signal<KWZeltSchedule> {
        // Parsing comes before the cache write, so an unreadable reply reaches the subscriber as
        // an error and leaves the earlier cache entry in place.
        auto schedule = web->scheduleFromReply(reply, key);
        if (!schedule) return rx::Signal<KWZeltSchedule>::error(schedule.error());
        if (auto self = weak.lock()) writeCacheEntry(self->stream(), kKWZeltScheduleCacheFile, key, reply);
        return rx::Signal<KWZeltSchedule>::just(std::move(*schedule));
      });
}

rx::Signal<KWZeltGameLiveChannel> KWZeltManager::liveChannelForGameAlias(
    const std::optional<std::string>& alias) {
  return web_->requestLiveChannelForGameAlias(alias);
}

rx::Signal<std::vector<KWZeltVideo>> KWZeltManager::relatedVideosForVideoID(
    const std::optional<std::string>& videoID) {
  return web_->requestRelatedVideosForVideoID(videoID);
}

rx::Signal<rx::Unit> KWZeltManager::playReminder(const KWZeltScheduleNotification& reminder) {
  if (reminder.channelID.empty()) return rx::Signal<rx::Unit>::empty();
  auto weak = platform::weakSelf(this);
  const std::string channelID = reminder.channelID;
  const std::optional<std::string> alias = reminder.gameAlias;
  // Deferring moves the request to the time of subscription, so each subscription asks anew which
  // channels are live.
  return rx::Signal<rx::Unit>::defer([weak, alias, channelID]() -> rx::Signal<rx::Unit> {
    auto self = weak.lock();
    if (!self) return rx::Signal<rx::Unit>::empty();
    return self->liveChannelForGameAlias(alias).flattenMap(
        [weak, channelID](const KWZeltGameLiveChannel& live) {
          auto self = weak.lock();
          auto it = live.channelMap.find(channelID);
          // A channel that is not live ends the signal without a value and without an error.
          if (!self || it == live.channelMap.end() || it->second.streams.empty())
            return rx::Signal<rx::Unit>::empty();
          return self->presentVideoPlayerForLiveChannel(it->second);
        });
  });
}

rx::Signal<rx::Unit> KWZeltManager::presentVideoPlayerForLiveChannel(const KWZeltChannel& channel) {
  auto weak = platform::weakSelf(this);
  return rx::Signal<rx::Unit>::defer([weak, channel]() -> rx::Signal<rx::Unit> {
    auto self = weak.lock();
    // A playable stream has exactly one of its two fields set, so without a direct address the
    // video id is there to dereference.
    auto playable = KWZeltPlayableStream::of(channel);
    // This machine has no video site player: its videos play from the site's
    // recorded-stream path in the app's player, as in the floating player.
    std::optional<std::string> url = !playable             ? std::nullopt
                                     : playable->directURL ? playable->directURL
                                                           : kwZeltStreamURLForVideoID(*playable->videoID);
    // One error covers three cases: no usable stream address, a manager that is gone and a manager
    // without a player.
    if (!self || !url || !self->player_)
      return rx::Signal<rx::Unit>::error(
          KWErrorUtility::nilResultErrorWithDescription("Invalid stream type"));
    // The presentation runs on its own subscription, so the value returned next says that it was
    // started, not that the player is on screen. With false, a playback error does not close the
    // player.
    kw_subscribeEmpty(self->player_->presentVideoPlayerForURL(*url, false));
    return rx::Signal<rx::Unit>::just(rx::unit);
  });
}

namespace {

using platform::notifications::LocalNotification;
using platform::notifications::NotificationCenter;

// Recognises a reminder by whether its payload can be read as one, which sets it apart from other
// notifications. The last argument of json::parse turns off exceptions, so bad JSON comes back as
// a discarded value.
std::optional<KWZeltScheduleNotification> reminderOf(const LocalNotification& n) {
  if (n.userInfoJSON.empty()) return std::nullopt;
  auto payload = json::parse(n.userInfoJSON, nullptr, false);
  return payload.is_discarded() ? std::nullopt : KWZeltScheduleNotification::fromPayload(payload);
}

}  // namespace

// The key depends on the stream's region, and following passes the same region when it builds a
// reminder, so that both sides arrive at matching keys.
std::optional<std::string> KWZeltManager::keyOf(const KWZeltScheduleDetail& detail) const {
  return detail.keyForSchedule(stream().region());
}

uint64_t KWZeltManager::loadCurrentUser() {
  const uint64_t user = stream().currentUserID();
  // The user is marked as loaded before the file is read. A missing or unreadable file is thus not
  // tried again, and the user starts with no reminders.
  if (!loaded_.insert(user).second) return user;
  auto files = stream().managerFile();
  auto data = files ? files->loadFromUserDisk(kKWZeltReminderFile) : std::nullopt;
  if (!data) return user;
  json parsed;
  if (KWJSONAdaptor::parse(*data, parsed)) return user;
  // The file is the user's own; whatever else it names is not theirs.
  auto stored = KWZeltReminderMap::fromJSON(parsed);
  if (auto mine = stored.remindersOf(user))
    for (const auto& [key, reminder] : *mine) reminders_.put(user, reminder);
  return user;
}

void KWZeltManager::saveCurrentUser() {
  const uint64_t user = stream().currentUserID();
  // For a user not yet loaded the map lacks what the file holds, and saving would overwrite those
  // reminders.
  if (!loaded_.count(user)) return;
  auto files = stream().managerFile();
  if (!files) return;
  // The map can hold several users loaded during one run, while the file belongs to one, so only
  // the current user's reminders are copied out.
  KWZeltReminderMap mine;
  if (auto reminders = reminders_.remindersOf(user))
    for (const auto& [key, reminder] : *reminders) mine.put(user, reminder);
  files->writeToUserDisk(kKWZeltReminderFile, platform::toBytes(mine.toJSON().dump()));
}

void KWZeltManager::schedule(const KWZeltScheduleNotification& reminder) const {
  LocalNotification n;
  n.alertBody = reminder.title;
  n.soundName = platform::notifications::kDefaultSoundName;
  // This payload is what reminderOf reads back later; without the schedule key in it, the reminder
  // could be neither found nor cancelled.
  n.userInfoJSON = reminder.payload().dump();
  n.owner = kKWZeltReminderOwner;
  n.fireDate = reminder.date;
  NotificationCenter::shared()->scheduleLocalNotification(n);
}

// Not const, because the first question about a user may load that user's file.
bool KWZeltManager::isFollowingForScheduleDetail(const KWZeltScheduleDetail& detail) {
  auto key = keyOf(detail);
  return key && reminders_.contains(loadCurrentUser(), *key);
}

void KWZeltManager::toggleFollowForScheduleDetail(const KWZeltScheduleDetail& detail) {
  if (isFollowingForScheduleDetail(detail))
    unfollowWithSchedule(detail);
  else
    followWithSchedule(detail);
}

void KWZeltManager::followWithSchedule(const KWZeltScheduleDetail& detail) {
  auto reminder = kwZeltScheduleNotificationWithDetail(detail, stream().region());
  if (!reminder) return;
  const uint64_t user = loadCurrentUser();
  // A reminder set again replaces the pending one rather than doubling it.
  if (notificationForKey(reminder->scheduleKey)) {
    const std::string key = reminder->scheduleKey;
    NotificationCenter::shared()->cancelPendingLocalNotifications([key](const LocalNotification& n) {
      auto r = reminderOf(n);
      return r && r->scheduleKey == key;
    });
  }
  // The old notification has to be cancelled before this point. Cancelling afterwards would remove
  // the new one too, as both carry the same key.
  schedule(*reminder);
  reminders_.put(user, *reminder);
  saveCurrentUser();
}

void KWZeltManager::unfollowWithSchedule(const KWZeltScheduleDetail& detail) {
  auto key = keyOf(detail);
  if (!key) return;
  const std::string k = *key;
  NotificationCenter::shared()->cancelPendingLocalNotifications([k](const LocalNotification& n) {
    auto r = reminderOf(n);
    return r && r->scheduleKey == k;
  });
  // The notification is cancelled even if the map has no such reminder, but the file is written
  // only when an entry was removed.
  if (reminders_.remove(loadCurrentUser(), k)) saveCurrentUser();
}

// Searches the pending notifications and not the map, so a reminder that has already fired is not
// found here even while the map still lists it.
std::optional<LocalNotification> KWZeltManager::notificationForKey(
    const std::optional<std::string>& key) const {
  if (!key) return std::nullopt;
  for (const auto& n : NotificationCenter::shared()->pendingLocalNotifications())
    if (auto r = reminderOf(n); r && r->scheduleKey == *key) return n;
  return std::nullopt;
}

std::vector<LocalNotification> KWZeltManager::allNotifications() const {
  std::vector<LocalNotification> out;
  for (const auto& n : NotificationCenter::shared()->pendingLocalNotifications())
    if (reminderOf(n)) out.push_back(n);
  return out;
}

void KWZeltManager::cleanUp() {
  loadCurrentUser();
  // The file is rewritten only if a reminder was dropped.
  if (reminders_.dropStarted(platform::clock().now())) saveCurrentUser();
}

// Sets the stored reminders again after a manual login, since logging out cancels their
// notifications. At 12:00 a reminder for 13:00 is scheduled, while one for exactly 12:00 counts as
// started and is removed.
void KWZeltManager::rearmCurrentUser() {
  const uint64_t user = loadCurrentUser();
  const auto now = platform::clock().now();
  auto mine = reminders_.remindersOf(user);
  if (!mine) return;
  bool removed = false;
  // Walks a copy, because removing entries from the map during the loop would invalidate the
  // iterator.
  for (const auto& [key, reminder] : KWZeltReminderMap::UserReminders(*mine)) {
    if (reminder.date > now) {
      schedule(reminder);
    } else {
      // The |= operator does not short-circuit, so remove still runs for each started reminder
      // after one has been removed.
      removed |= reminders_.remove(user, key);
    }
  }
  if (removed) saveCurrentUser();
}

void KWZeltManager::streamDidLoadNonSessionManager() {
  // Without a login source reminders are not set again after a login, but the clean-up below still
  // runs.
  if (logins_) {
    auto weak = platform::weakSelf(this);
    loginSubscription_ = logins_->manualLogin().subscribe([weak](const rx::Unit&) {
      if (auto self = weak.lock()) self->rearmCurrentUser();
    });
  }
  cleanUp();
}

void KWZeltManager::willLogout() {
  // Only the notifications are cancelled. Reminders still to come stay in the map and the file,
  // from which rearmCurrentUser can schedule them again.
  NotificationCenter::shared()->cancelPendingLocalNotifications(
      [](const LocalNotification& n) { return reminderOf(n).has_value(); });
  // Clean-up works on the stream's current user, so it reaches the user who is leaving only while
  // that id is still set.
  cleanUp();
}

}  // namespace tolvan
