// The comment manager's notifications: pages, read marks, and the unread
// poll of the user's region that drives the game red dots.
#include "comments/KWCommentManager.h"

#include "games/ports/KWGamePortalConfigs.h"

#include "comments/KWCommentWebService.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

rx::Signal<rx::Unit> KWCommentManager::requestReadCommentNotif(const std::vector<uint64_t>& ids,
                                                               std::optional<uint32_t> gameID) {
  auto self = platform::weakSelf(this);
  return webService_->requestReadCommentNotification(ids, gameID).doNext([self](const rx::Unit&) {
    if (auto me = self.lock()) me->triggerNotifUnread_.sendNext({});
  });
}

rx::Signal<rx::Unit> KWCommentManager::reqestReadAllCommentNotifWithGameID(std::optional<uint32_t> gameID) {
  auto self = platform::weakSelf(this);
  return webService_->requestReadAllCommentNotification(gameID).doNext([self](const rx::Unit&) {
    if (auto me = self.lock()) me->triggerNotifUnread_.sendNext({});
  });
}

rx::Signal<std::vector<KWCommentNotification>> KWCommentManager::requestCommentNotifFromOffset(
    uint64_t offset, std::optional<uint32_t> gameID) {
  return webService_->requestCommentNotif(offset, kNotifPageSize, gameID);
}

rx::Signal<std::map<uint32_t, KWCommentNotificationUnreadByGame>>
KWCommentManager::requestUnreadCountByRegion() {
  using ByGame = std::map<uint32_t, KWCommentNotificationUnreadByGame>;
  const std::string region = stream().region();
  auto self = platform::weakSelf(this);
  return webService_->requestUnreadCountByRegion(region, stream().currentUserID())
      .flattenMap([self, region](
                      const std::vector<KWCommentNotificationUnreadByGame>& records) -> rx::Signal<ByGame> {
        auto me = self.lock();
        if (!me) return rx::Signal<ByGame>::empty();
        if (me->stream().region() != region)
          return rx::Signal<ByGame>::error(KWErrorUtility::nilResultErrorWithDescription(
              "Region when recieving response is different from requested region"));
        ByGame byGame;
        for (const auto& r : records) byGame[r.gameID] = r;
        // The counts are in before the dots change: a screen that redraws on
        // a game's red dot reads the count of this answer, not the last one.
        me->unreadByRegion_[region] = byGame;
        std::vector<std::pair<std::string, platform::WallTime>> dots;
        const auto& services = me->services_;
        if (!services) return rx::Signal<ByGame>::just(byGame);
        for (const auto& [game, record] : byGame) {
          const std::string id = services->gameRedDotID(game);
          if (record.lastModifyTime && record.unreadCount > 0) dots.emplace_back(id, *record.lastModifyTime);
        }
        if (!dots.empty()) services->addRedDots(dots);
        for (const auto& [game, record] : byGame)
          if (record.unreadCount == 0) services->clearRedDot(services->gameRedDotID(game));
        me->didUpdateNotifUnreadCount_.sendNext({});
        return rx::Signal<ByGame>::just(byGame);
      });
}

std::optional<KWCommentNotificationUnreadByGame> KWCommentManager::unreadCountByRegionForGameID(
    uint32_t gameID) const {
  auto region = unreadByRegion_.find(stream().region());
  if (region == unreadByRegion_.end()) return std::nullopt;
  auto it = region->second.find(gameID);
  if (it == region->second.end()) return std::nullopt;
  return it->second;
}

uint64_t KWCommentManager::unreadCountByRegionAfterRedDotForGameID(uint32_t gameID) const {
  auto record = unreadCountByRegionForGameID(gameID);
  if (!record || !services_) return 0;
  return services_->shouldShowRedDot(services_->gameRedDotID(gameID)) ? record->unreadCount : 0;
}

bool KWCommentManager::shouldShowNotifsForGameID(uint32_t gameID) const {
  // A game whose portal has the older forum's tab shows its notifications there.
  if (portalConfigs_)
    if (auto config = portalConfigs_->gameConfigForGameID(gameID); config && config->forumTab()) return false;
  auto record = unreadCountByRegionForGameID(gameID);
  return record && record->shouldShowNotifs();
}

void KWCommentManager::setUpPollingForUnread() {
  // One poll per manager: a later launch event keeps the running timer.
  if (pollTimer_) return;
  auto self = platform::weakSelf(this);
  pollTimer_.emplace(
      rx::interval(std::chrono::duration_cast<rx::Duration>(std::chrono::duration<double>(kPollSeconds)),
                   true)
          .subscribe([self](const rx::Unit&) {
            // A poll that fails (the region settling at launch, the network)
            // is asked again a few times soon, not only at the next poll a
            // minute later, so the badges do not stay stale that long.
            using ByGame = std::map<uint32_t, KWCommentNotificationUnreadByGame>;
            kw_subscribeEmpty(
                rx::Signal<ByGame>::defer([self]() -> rx::Signal<ByGame> {
                  auto me = self.lock();
                  return me ? me->requestUnreadCountByRegion() : rx::Signal<ByGame>::empty();
                })
                    .retry(kPollRetries, std::chrono::duration_cast<rx::Duration>(
                                             std::chrono::duration<double>(kPollRetrySeconds))));
          }));
}

}  // namespace tolvan
