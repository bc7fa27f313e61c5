// The forum manager's likes, favourites and follows. Every request needs the
// forum session key; a failed request changes nothing on the device.

#include <nlohmann/json.hpp>

#include "forum/KWForumArchiving.h"
#include "forum/KWForumManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWCache.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

using nlohmann::json;

namespace {

// The mark stored for a favourite: a number (its value is never read).
struct KWForumFavouriteMark {
  // cachedFavoriteStatus passes this same name when it reads, so the name a mark is written under
  // and the name accepted on reading must stay equal.
  static constexpr const char* kArchiveClassName = "KWForumFavouriteMark";
  void encodeWithCoder(platform::KeyedArchiver& coder) const { coder.encodeBool(true, "favourite"); }
  static KWForumFavouriteMark decodeWithCoder(platform::KeyedUnarchiver&) { return {}; }
};

}  // namespace

// The region is read when the method is called, the session key only when the key signal delivers
// it. The lambda holds the service itself and not the manager, so the request can still go out
// after the manager is released. Nothing is cached for a like.
rx::Signal<json> KWForumManager::like(bool like, const KWForumThreadObjectID& objectID) {
  auto service = webService_;
  KWForumThreadLikeParams params;
  params.forumID = objectID.forumID();
  params.threadID = objectID.threadID();
  params.region = stream().region();
  return requiredSessionKey().flattenMap([service, params, like](const std::string& key) {
    // The captured params are const inside the lambda, so the key goes into a copy, and a second
    // run would start again from params without a key.
    auto sent = params;
    sent.sessionKey = key;
    return service->requestThreadLike(like, sent);
  });
}

// Forum 12 and thread 5 give "forum_1_12_thread_5" on the test servers and "forum_0_12_thread_5"
// otherwise, so the two environments never share a mark. The thread comes first in the arguments
// but last in the key.
std::string KWForumManager::favouriteCacheKey(uint64_t threadID, uint64_t forumID) const {
  return "forum_" + std::string(isTest() ? "1" : "0") + "_" + std::to_string(forumID) + "_thread_" +
         std::to_string(threadID);
}

// Answers without waiting for a signal: first from pendingFavourites_, then from the disk cache.
// Only the presence of a mark counts there; an unfavourited thread has none.
bool KWForumManager::cachedFavoriteStatus(uint64_t threadID, uint64_t forumID) {
  KWForumArchived<KWForumFavouriteMark>::registerClass();
  const std::string key = favouriteCacheKey(threadID, forumID);
  // A change whose disk work is still queued answers first.
  if (auto it = pendingFavourites_.find(key); it != pendingFavourites_.end()) return it->second.first;
  return favoriteCache_->syncCachedObjectForKey(key, {KWForumFavouriteMark::kArchiveClassName}) != nullptr;
}

// Records the new state in memory at once, then stores or clears the mark on disk. Each call takes
// a new generation, so with two quick calls, true as 1 and false as 2, the end of write 1 finds
// generation 2 in the entry and leaves it. Readers go on seeing false until write 2 ends and
// removes it.
void KWForumManager::updateCacheFavorite(bool favourite, uint64_t threadID, uint64_t forumID) {
  KWForumArchived<KWForumFavouriteMark>::registerClass();
  const std::string key = favouriteCacheKey(threadID, forumID);
  const uint64_t generation = ++favouriteGeneration_;
  // Must be set before the write is subscribed: if the write finished at once, done would find no
  // entry to erase and one added afterwards would stay.
  pendingFavourites_[key] = {favourite, generation};
  auto weak = platform::weakSelf(this);
  auto done = [weak, key, generation] {
    auto self = weak.lock();
    if (!self) return;
    auto it = self->pendingFavourites_.find(key);
    if (it != self->pendingFavourites_.end() && it->second.second == generation)
      self->pendingFavourites_.erase(it);
  };
  auto write = favourite
                   ? favoriteCache_->storeObject(
                         std::make_shared<KWForumArchived<KWForumFavouriteMark>>(KWForumFavouriteMark{}), key)
                   : favoriteCache_->clearDataForKey(key);
  // A failed write also runs done, so the pending entry goes and later reads answer from whatever
  // the disk holds.
  write.subscribe([](const rx::Unit&) {}, [done](const platform::Error&) { done(); }, done).detach();
}

// Asks the service and brings the device mark into line with the answer. An answer without a
// status reaches the caller as nullopt, yet clears the mark as false would.
rx::Signal<std::optional<bool>> KWForumManager::favoriteStatus(uint64_t threadID, uint64_t forumID) {
  auto weak = platform::weakSelf(this);
  const std::string region = stream().region();
  return requiredSessionKey()
      .flattenMap([weak, threadID, forumID, region](const std::string& key) {
        auto self = weak.lock();
        if (!self) return rx::Signal<std::optional<bool>>::error(KWErrorUtility::nilParamError());
        return self->webService_->requestFavouriteStatus(forumID, threadID, key, region);
      })
      .doNext([weak, threadID, forumID](const std::optional<bool>& favourite) {
        if (auto self = weak.lock()) self->updateCacheFavorite(favourite.value_or(false), threadID, forumID);
      });
}

// The mark changes only in doNext, after the service has accepted the request. A failure skips
// that step, and cachedFavoriteStatus keeps its former answer.
rx::Signal<json> KWForumManager::updateFavorite(bool add, uint64_t threadID, uint64_t forumID) {
  auto weak = platform::weakSelf(this);
  const std::string region = stream().region();
  return requiredSessionKey()
      .flattenMap([weak, add, threadID, forumID, region](const std::string& key) {
        auto self = weak.lock();
        // A manager released while the key was being fetched ends the request with an error, so
        // the subscriber is not left with a silent completion.
        if (!self) return rx::Signal<json>::error(KWErrorUtility::nilParamError());
        return self->webService_->requestUpdateFavourite(add, forumID, threadID, key, region);
      })
      .doNext([weak, add, threadID, forumID](const json&) {
        if (auto self = weak.lock()) self->updateCacheFavorite(add, threadID, forumID);
      });
}

rx::Signal<std::vector<KWForumUser>> KWForumManager::requestFolloweeListWithForumOpts(
    const KWForumOpts& opts) {
  auto service = webService_;
  const std::string region = stream().region();
  // The fields are copied out of opts because the lambda may run after the caller's reference has
  // ended.
  const uint32_t gameID = opts.gameID;
  const uint64_t forumID = opts.forumID;
  return requiredSessionKey().flattenMap([service, gameID, forumID, region](const std::string& key) {
    return service->requestUserFolloweeList(gameID, forumID, key, region);
  });
}

// Changes the follow on the service only. The copy of the thread kept on the device is brought up
// to date by requestFollowThread, which builds on this method.
rx::Signal<json> KWForumManager::requestFollow(bool follow, uint64_t userID, uint64_t forumID) {
  auto service = webService_;
  const std::string region = stream().region();
  return requiredSessionKey().flattenMap([service, follow, userID, forumID, region](const std::string& key) {
    return service->requestFollow(follow, userID, forumID, key, region);
  });
}

rx::Signal<KWForumThread> KWForumManager::requestFollowThread(bool follow, const KWForumThread& thread) {
  // A thread already in the wanted state comes straight back, with no request and no need of a
  // session key, so even a guest gets an answer here.
  if (thread.isFollowed() == follow) return rx::Signal<KWForumThread>::just(thread);
  auto weak = platform::weakSelf(this);
  // The user followed is the thread's owner; the thread itself only carries the flag and the count
  // that are shown.
  return requestFollow(follow, thread.ownerUserID(), thread.forumID())
      .map([weak, follow, thread](const json&) {
        KWForumThreadBuilder builder(thread);
        builder.isFollowed = follow;
        // The new count is worked out from the thread passed in, not fetched: 4 followers become 5
        // on a follow. An unfollow at 0 stays at 0.
        if (follow)
          builder.followerCount += 1;
        else if (builder.followerCount > 0)
          builder.followerCount -= 1;
        KWForumThread changed(builder);
        if (auto self = weak.lock()) self->cacheThreadDetail(changed);
        return changed;
      });
}

rx::Signal<KWForumUser> KWForumManager::requestForumUser(uint64_t userID) {
  auto service = webService_;
  const std::string region = stream().region();
  return requiredSessionKey().flattenMap([service, userID, region](const std::string& key) {
    return service->requestForumUser(userID, key, region);
  });
}

// The request takes a list of users, here with one entry, and the first element of the answer is
// returned. An empty answer becomes nullopt, not an error.
rx::Signal<std::optional<KWForumFollowers>> KWForumManager::requestForumFollowers(uint64_t userID,
                                                                                  uint64_t forumID) {
  auto service = webService_;
  KWForumFollowersParams params;
  params.region = stream().region();
  params.forumID = forumID;
  params.targetUids = {userID};
  return requiredSessionKey().flattenMap([service, params](const std::string& key) {
    auto sent = params;
    sent.sessionKey = key;
    return service->requestFollowersWithParams(sent).map([](const std::vector<KWForumFollowers>& all) {
      return all.empty() ? std::optional<KWForumFollowers>() : std::optional<KWForumFollowers>(all.front());
    });
  });
}

}  // namespace tolvan
