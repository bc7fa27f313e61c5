// The Facebook login manager's profiles: the kit's graph requests for "me"
// and for other users, and the cache of what they answered, kept in the
// signed-in user's cache folder so that it survives restarts.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "account/facebook/KWFBErrors.h"
#include "account/facebook/KWFBInfoMe.h"
#include "account/facebook/KWFBInfoUser.h"
#include "account/facebook/KWFBLoginManager.h"
#include "hub/KWClientStream.h"
#include "platform/facebook/FBGraphRequest.h"
#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWFileManager.h"

namespace tolvan {

namespace {

using platform::facebook::FBGraphRequest;

// One graph call for a profile of kind Info, started on subscription and
// cancelled with it: the mapped answer, cached; a failed call gives `stale`
// when there is one, else its error; an answer that cannot be mapped fails
// with the mapping error.
template <class Info>
rx::Signal<std::shared_ptr<Info>> fetchInfo(std::weak_ptr<KWFBLoginManager> weak, FBGraphRequest request,
                                            std::shared_ptr<Info> stale) {
  return rx::Signal<std::shared_ptr<Info>>::create(
      [weak, request, stale](const rx::Subscriber<std::shared_ptr<Info>>& s) {
        // Two failures are treated differently: a failed call falls back to the stale profile,
        // while an answer that arrives but cannot be mapped is an error even when a stale profile
        // is at hand.
        return request.start([weak, stale, s](platform::Result<nlohmann::json> answer) {
          if (!answer.ok() && !stale) return s.sendError(answer.error());
          // A stale profile is sent on without passing through cacheFBInfo, so it keeps its old
          // date and the next request asks the Graph service again.
          std::shared_ptr<Info> info = stale;
          if (answer.ok()) {
            auto mapped = Info::infoFromDictionary(*answer);
            if (!mapped.ok()) return s.sendError(mapped.error());
            info = *mapped;
            // The manager may be gone by the time the answer arrives; the subscriber still gets
            // the profile, and just the caching is skipped.
            if (auto self = weak.lock()) self->cacheFBInfo(info);
          }
          s.sendNext(info);
          s.sendCompleted();
        });
      });
}

// The flag differs by caller: requestMeIgnoringCache passes true, requestMe passes false. The
// picture is asked for here and not in requestInfoForUser.
FBGraphRequest meRequest(bool disableErrorRecovery) {
  return FBGraphRequest("me", {{"fields", "id,name,picture"}}, "GET", disableErrorRecovery);
}

}  // namespace

KWFBInfoMap KWFBLoginManager::unarchiveFBInfo(const platform::Bytes& data) {
  // The classes must be registered before decoding, or the archive's entries could not be turned
  // back into objects.
  KWFBInfoUser::registerArchiveClasses();
  KWFBInfoMap map;
  auto root = platform::KeyedUnarchiver::unarchivedValueFromData(
      data, {KWFBInfoUser::kArchiveClass, KWFBInfoMe::kArchiveClass});
  const auto* entries = root.ok() ? root->as<platform::ArchiveValue::Dictionary>() : nullptr;
  if (!entries) return map;
  // An entry that is not a profile is dropped on its own and the others are kept. Entries are held
  // as the base class, so requestMe has to cast to find a KWFBInfoMe among them.
  for (const auto& [fbID, value] : *entries)
    if (auto info = value.objectAs<KWFBInfoUser>()) map.emplace(fbID, std::move(info));
  return map;
}

std::optional<platform::Bytes> KWFBLoginManager::archiveFBInfo(const KWFBInfoMap& map) {
  platform::ArchiveValue::Dictionary root;
  for (const auto& [fbID, entry] : map) root.emplace(fbID, entry);
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(platform::ArchiveValue(std::move(root)));
  // Without data, cacheFBInfo skips the write, so the file keeps its previous contents.
  if (!data.ok()) return std::nullopt;
  return platform::Bytes(data->begin(), data->end());
}

// The optional tells "not loaded yet" from "loaded and empty": once filled, even with an empty
// map, it is returned as it is and the file is not read again.
KWFBInfoMap& KWFBLoginManager::fbInfoMemoryCache() {
  if (fbInfo_) return *fbInfo_;
  auto files = stream().managerFile();
  auto data = files ? files->loadFromUserCache(kFBInfoCacheFile) : std::nullopt;
  // No file or an unreadable one: an empty cache.
  fbInfo_.emplace(data ? unarchiveFBInfo(*data) : KWFBInfoMap());
  return *fbInfo_;
}

void KWFBLoginManager::cacheFBInfo(const std::shared_ptr<KWFBInfoUser>& info) {
  if (!info || !info->fbID()) return;
  // The date is set on the shared object itself, so whoever else holds this profile sees the new
  // date too.
  info->setLastUpdated(platform::clock().now());
  // Fetching the map loads the file first if need be. Since the file is rewritten whole, entries
  // saved in an earlier run would otherwise be lost here.
  auto& map = fbInfoMemoryCache();
  // The key is shared by both kinds of profile: the user's own id fetched through
  // requestInfoForUser replaces the KWFBInfoMe entry, and the next requestMe then goes to the
  // Graph service.
  map[*info->fbID()] = info;
  auto files = stream().managerFile();
  if (auto data = archiveFBInfo(map); data && files)
    files->writeToUserCache(kFBInfoCacheFile, std::move(*data));
}

// A profile stored 299 seconds ago is fresh and one stored 300 seconds ago is not. The absolute
// value covers a clock set back: a date 299 seconds ahead still counts, one 301 seconds ahead does
// not. An undated profile is never fresh.
bool KWFBLoginManager::isFBInfoFresh(const KWFBInfoUser& info) {
  if (!info.lastUpdated()) return false;
  const auto apart = platform::clock().now() - *info.lastUpdated();
  return std::chrono::abs(apart) < kFBInfoFreshFor;
}

rx::Signal<std::shared_ptr<KWFBInfoMe>> KWFBLoginManager::requestMeIgnoringCache() {
  // With no stale profile passed, a failed call reaches the subscriber as an error instead of
  // being hidden by old data. A good answer is still cached.
  return fetchInfo<KWFBInfoMe>(platform::weakSelf(this), meRequest(true), nullptr);
}

rx::Signal<std::shared_ptr<KWFBInfoMe>> KWFBLoginManager::requestMe() {
  auto weak = platform::weakSelf(this);
  // Deferred, so the token and the cache are looked at on each subscription, not when the signal
  // is made.
  return rx::Signal<std::shared_ptr<KWFBInfoMe>>::defer([weak]() -> rx::Signal<std::shared_ptr<KWFBInfoMe>> {
    auto self = weak.lock();
    auto token = currentAccessToken();
    // This comes before the cache lookup, so without a current token even a fresh cached profile
    // is not given out.
    if (!token) return rx::Signal<std::shared_ptr<KWFBInfoMe>>::error(fb_unauthenicatedError());
    if (!self) return rx::Signal<std::shared_ptr<KWFBInfoMe>>::error(platform::Error::cancelled());
    // Only the user's own profile answers "me", not one fetched as another user's.
    std::shared_ptr<KWFBInfoMe> cached;
    const auto& map = self->fbInfoMemoryCache();
    if (auto it = map.find(token->userID); it != map.end())
      cached = std::dynamic_pointer_cast<KWFBInfoMe>(it->second);
    if (cached && isFBInfoFresh(*cached)) return rx::Signal<std::shared_ptr<KWFBInfoMe>>::just(cached);
    // A profile cached ten minutes ago ends up here: the Graph service is asked, and the old
    // profile is the answer if that call fails.
    return fetchInfo<KWFBInfoMe>(weak, meRequest(false), cached);
  });
}

rx::Signal<std::shared_ptr<KWFBInfoUser>> KWFBLoginManager::requestInfoForUser(const std::string& fbID) {
  auto weak = platform::weakSelf(this);
  return rx::Signal<std::shared_ptr<KWFBInfoUser>>::defer(
      [weak, fbID]() -> rx::Signal<std::shared_ptr<KWFBInfoUser>> {
        auto self = weak.lock();
        if (!self) return rx::Signal<std::shared_ptr<KWFBInfoUser>>::error(platform::Error::cancelled());
        std::shared_ptr<KWFBInfoUser> cached;
        const auto& map = self->fbInfoMemoryCache();
        // No cast is needed here, as a KWFBInfoMe is also a KWFBInfoUser. No token is looked for
        // either, so a fresh cached profile answers without one.
        if (auto it = map.find(fbID); it != map.end()) cached = it->second;
        if (cached && isFBInfoFresh(*cached)) return rx::Signal<std::shared_ptr<KWFBInfoUser>>::just(cached);
        return fetchInfo<KWFBInfoUser>(weak, FBGraphRequest(fbID, {{"fields", "id,name"}}, "GET"), cached);
      });
}

}  // namespace tolvan
