// The comment manager's statistics, object actions (like, view, admin,
// ban) and drafts.
#include "comments/KWCommentManager.h"

#include "comments/KWCommentObjectID.h"
#include "comments/KWCommentWebService.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWCache.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"

namespace tolvan {

namespace {

// Ends a call with a malformed object id in an error signal, so no request goes out for it.
template <class T>
rx::Signal<T> refusedAction() {
  return rx::Signal<T>::error(KWErrorUtility::wrongParamError());
}

}  // namespace

// Reads the store without asking the server and without an age check, so the numbers may be old. A
// malformed id gives null, as there is no signal here to carry an error.
KWCommentThreadStatsPtr KWCommentManager::cachedStatsForThreadID(const std::string& objectID) {
  if (!isWellFormedObjectID(objectID)) return nullptr;
  return storedStats(objectID);
}

rx::Signal<KWCommentThreadStatsPtr> KWCommentManager::requestUpdateObjectStats(const std::string& objectID,
                                                                               bool useCache) {
  if (!isWellFormedObjectID(objectID)) return refusedAction<KWCommentThreadStatsPtr>();
  if (useCache) {
    auto& store = objectStats();
    // An entry that holds no stats object is treated like a missing one and goes to the server.
    if (auto it = store.find(objectID); it != store.end() && it->second.stats) {
      const auto age = platform::clock().now() - it->second.updateDate;
      // Stats 299 seconds old are served, at 300 they are asked for again. A negative age, after
      // the clock was set back, also leads to a request.
      if (age >= platform::WallTime::duration::zero() && age < std::chrono::seconds(300)) {
        // Sent during the call itself, before the caller can subscribe to the returned signal.
        // Code that listens to didUpdateThreadStats_ is thus told of a cached answer as well as of
        // a new one.
        didUpdateThreadStats_.sendNext(it->second.stats);
        return rx::Signal<KWCommentThreadStatsPtr>::just(it->second.stats);
      }
    }
  }
  auto self = platform::weakSelf(this);
  return webService_->requestObjectStats(objectID).map(
      [self, objectID](const KWCommentThreadStatsPtr& stats) {
        if (auto me = self.lock()) {
          // The store keys by the id asked for, whatever the reply named.
          if (stats->objectID.empty()) stats->objectID = objectID;
          // Replaces the stored object instead of changing it, so code holding the earlier pointer
          // keeps the old numbers until it takes the newly published one.
          me->objectStats()[objectID] = {stats, platform::clock().now()};
          me->writeObjectStats();
          me->didUpdateThreadStats_.sendNext(stats);
        }
        return stats;
      });
}

rx::Signal<rx::Unit> KWCommentManager::requestThreadLike(bool like, const std::string& objectID) {
  if (!isWellFormedObjectID(objectID)) return refusedAction<rx::Unit>();
  // Nothing is sent when the stored state already matches. Without stored stats the current state
  // is unknown, so the request goes out.
  if (auto stats = storedStats(objectID); stats && stats->didSelfLike == like)
    return rx::Signal<rx::Unit>::just({});
  auto self = platform::weakSelf(this);
  return webService_->requestLike(objectID, 0, like).doNext([self, objectID, like](const rx::Unit&) {
    auto me = self.lock();
    if (!me) return;
    // Looked up again on success instead of captured before the request, because a stats reply
    // arriving in between may have replaced the stored object. The flag changes after the server
    // has accepted, so a failed request leaves nothing to roll back.
    if (auto stats = me->storedStats(objectID)) {
      stats->didSelfLike = like;
      me->didUpdateThreadStats_.sendNext(stats);
    }
    me->writeObjectStats();
  });
}

rx::Signal<rx::Unit> KWCommentManager::requestViewTrackForThreadID(const std::string& objectID) {
  if (!isWellFormedObjectID(objectID)) return refusedAction<rx::Unit>();
  return webService_->requestCommentViewTrack(objectID, stream().currentUserID());
}

rx::Signal<std::optional<bool>> KWCommentManager::isAdminForThreadID(const std::string& objectID) {
  if (!isWellFormedObjectID(objectID)) return refusedAction<std::optional<bool>>();
  KWCommentRequestParamCheckAdmin p;
  // An app id past 32 bits names no game: 0, as for an id without one.
  const auto game = comment_appID(objectID);
  // A plain cast would keep the low 32 bits: 4294967297 would become 1 and the check would be made
  // for another game.
  p.gameID = game && *game <= UINT32_MAX ? static_cast<uint32_t>(*game) : 0;
  p.region = comment_region(objectID);
  p.resourceType = comment_resourceType(objectID);
  p.userID = stream().currentUserID();
  return webService_->requestCommentAdminCheck(p);
}

rx::Signal<rx::Unit> KWCommentManager::requestBanUserID(uint64_t userID, const std::string& objectID,
                                                        double recoverySeconds) {
  if (!isWellFormedObjectID(objectID)) return refusedAction<rx::Unit>();
  return webService_->requestCommentBan(userID, objectID, recoverySeconds);
}

// ---- drafts ----

std::string KWCommentManager::draftCacheDirectoryName() const {
  // The name ends in the user id, so accounts on one device keep separate drafts: user 42 gets a
  // name ending in ".42", or ".dev.42" on the test servers.
  return std::string(useTestServers() ? "com.quorvalen.comment.draft.cache.dev."
                                      : "com.quorvalen.comment.draft.cache.") +
         std::to_string(stream().currentUserID());
}

// The directory name is worked out on the first call and not again, so the user id of that moment
// holds for as long as this manager keeps the cache.
std::shared_ptr<KWCache> KWCommentManager::draftCache() {
  // Made for the environment of the first use; the session ends before the switch changes.
  if (!commentDraftCache_) commentDraftCache_ = KWCache::withDirectory(draftCacheDirectoryName());
  return commentDraftCache_;
}

rx::Signal<std::optional<KWCommentDraft>> KWCommentManager::retreiveCommentDraftForDraftID(
    const std::optional<KWCommentDraftID>& id) {
  using Draft = std::optional<KWCommentDraft>;
  // No id and no stored bytes both give an empty optional as a normal value, not an error.
  if (!id) return rx::Signal<Draft>::just(std::nullopt);
  const std::string key = id->identifierString();
  return draftCache()->cachedDataForKey(key).map([](const std::optional<platform::Bytes>& bytes) -> Draft {
    if (!bytes) return std::nullopt;
    // The view borrows the bytes and is valid just for this call.
    return KWCommentDraft::unarchive(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  });
}

void KWCommentManager::saveCommentDraft(const std::optional<KWCommentDraft>& draft) {
  if (!draft) return;
  // A draft with neither text nor picture is removed instead of stored, so an emptied editor does
  // not bring back the text saved before. Listeners then hear of it through
  // didDeleteCommentDraft_.
  if (draft->draft.empty() && !draft->selectedImage) {
    clearDraftForID(draft->draftID());
    return;
  }
  const std::string text = draft->archive();
  // The caller gets no result: the write runs on its own and a failure shows up just in the log.
  draftCache()
      ->storeData(platform::Bytes(text.begin(), text.end()), draft->draftID().identifierString())
      .subscribe([](const rx::Unit&) {},
                 [self = static_cast<const void*>(this)](const platform::Error& e) {
                   // The manager's address serves as a label for the log source; the capture does
                   // not keep the manager alive.
                   KWLog::KWLogInfoSelf(KWLogSource::instance("KWCommentManager", self), "saveCommentDraft",
                                        KWLogLevelError, std::string_view("draft not stored: %@"), e);
                 })
      .detach();
}

void KWCommentManager::clearDraftForID(const std::optional<KWCommentDraftID>& id) {
  if (!id) return;
  auto self = platform::weakSelf(this);
  // Copied because the callback may run after the caller's id is gone.
  KWCommentDraftID draftID = *id;
  draftCache()
      ->clearDataForKey(draftID.identifierString())
      .subscribe([](const rx::Unit&) {}, {},
                 // The removal completes without a value once the file is gone.
                 [self, draftID] {
                   // Sent on completion and not at the call, so a listener that reads the draft
                   // again does not find the old one.
                   if (auto me = self.lock()) me->didDeleteCommentDraft_.sendNext(draftID);
                 })
      .detach();
}

}  // namespace tolvan
