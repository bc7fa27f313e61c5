/*
 * Sets up the comment manager and keeps its two disk-backed caches, the statistics store and each
 * object's first batch, in step with memory. The statistics load once in the background and are
 * merged on the main loop; later changes set a dirty flag and are flushed together. First batches
 * are read on demand, kept by object id and rewritten after each edit. Fetched models are hooked
 * to the manager's update signals before they are published.
 */
#include "comments/KWCommentManager.h"

#include "comments/KWCommentCacheBounds.h"
#include "comments/KWCommentObjectID.h"
#include "comments/KWCommentObjectKinds.h"
#include "comments/KWCommentUpdates.h"
#include "comments/KWCommentWebService.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWInternalSettings.h"
#include "util/KWLog.h"

namespace tolvan {

KWCommentManager::KWCommentManager(KWClientStream& stream,
                                   std::shared_ptr<const KWCommentManagerServices> services,
                                   std::shared_ptr<const KWGamePortalConfigs> portalConfigs)
    : KWManager(stream, "KWCommentManager"),
      services_(std::move(services)),
      portalConfigs_(std::move(portalConfigs)) {
  TOLVAN_DEBUG_CHECK(services_ != nullptr, "KWCommentManager is made with its services");
  // The web service outlives the manager while a request is under way (an
  // upload first, then the create): it reads the services and the hub weakly.
  KWCommentWebServiceHooks web;
  // A strong pointer in these hooks would let the web service keep the services alive. Once the
  // target is gone each hook falls back: production servers, an empty region, a default requester,
  // or a wrong-session error.
  std::weak_ptr<const KWCommentManagerServices> weakServices = services_;
  web.useTestServers = [weakServices] {
    auto s = weakServices.lock();
    return s && s->useTestServers();
  };
  std::weak_ptr<KWClientStream> weakHub = platform::weakSelf(&stream);
  web.hubRegion = [weakHub] {
    auto hub = weakHub.lock();
    return hub ? hub->region() : std::string();
  };
  web.requester = [weakHub] {
    auto hub = weakHub.lock();
    return hub ? KWCommentRequester{hub->sessionType() == KWSessionTypeUser, hub->currentUserID()}
               : KWCommentRequester{};
  };
  web.sessionKey = [weakServices]() -> rx::Signal<std::string> {
    auto s = weakServices.lock();
    return s ? s->sessionKey() : rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
  };
  web.session = services_ ? services_->urlSession() : nullptr;
  webService_ = std::make_shared<KWCommentWebService>(std::move(web));
}

KWCommentManager::~KWCommentManager() {
  // A change still waiting for its turn is written to this session's file.
  flushObjectStats();
  // The poll timer stops before the signals complete, so it cannot fire into finished subjects.
  pollTimer_.reset();
  didCreateNewComment_.sendCompleted();
  didUpdateComment_.sendCompleted();
  didUpdateCommentReply_.sendCompleted();
  didUpdateThreadStats_.sendCompleted();
  didDeleteComment_.sendCompleted();
  didDeleteCommentReply_.sendCompleted();
  didDeleteCommentDraft_.sendCompleted();
  didUpdateNotifUnreadCount_.sendCompleted();
  triggerNotifUnread_.sendCompleted();
}

void KWCommentManager::didLaunchMessenger(Application*) {
  // Without a signed-in user neither the poll nor the caches start here.
  if (!userSession()) return;
  setUpPollingForUnread();
  // The stored statistics come in and old first batches go, before any list asks.
  startCaches();
}

bool KWCommentManager::userSession() const {
  return stream().sessionType() == KWSessionTypeUser;
}

bool KWCommentManager::useTestServers() const {
  return services_ && services_->useTestServers();
}

std::string KWCommentManager::commentObjectIDForForumThread(uint64_t threadID,
                                                            const std::string& region) const {
  // The game id falls back to 0 when there are no services or they name no portal game.
  const uint32_t game = services_ ? services_->portalGameID().value_or(0) : 0;
  return kwCommentObjectIDForForumThread(threadID, region, game, useTestServers());
}

std::string KWCommentManager::commentObjectIDForKind(const KWCommentObjectKind& kind, uint64_t resourceID,
                                                     const std::string& region, uint32_t appID) {
  return kwCommentObjectID(kind, resourceID, region, appID,
                           KWInternalSettings::sharedInstance().imServerUseTest());
}

bool KWCommentManager::isWellFormedObjectID(std::string_view objectID) const {
  return kwIsWellFormedCommentObjectID(objectID, KWCommentObjectKinds::of(stream().ports()).get());
}

// The store may still lack the disk entries when this returns, since the load finishes on a later
// turn. Callers can add entries at once; the merge keeps them.
KWCommentStatsStore& KWCommentManager::objectStats() {
  startCaches();
  return objectStats_;
}

void KWCommentManager::startCaches() {
  if (cachesStarted_) return;
  // Set before the work begins, so the cleaning and the load are started once per manager.
  cachesStarted_ = true;
  statsFiles_ = stream().managerFile();
  if (!statsFiles_) {
    // With no file manager there is nothing to wait for: the store counts as loaded and lives in
    // memory only.
    statsLoaded_ = true;
    return;
  }
  statsPath_ = statsFiles_->rootUserPath() / kStatsFile;
  const auto now = platform::clock().now();
  // The first batches of threads not opened for long go, on the file queue.
  statsFiles_->writeQueue().async([folder = statsFiles_->rootUserCachePath(), now] {
    kwBoundCommentFirstBatchFiles(folder, kFirstBatchFilePrefix, now, KWCommentCacheBounds{});
  });
  auto self = platform::weakSelf(this);
  statsFiles_->loadFromFullPath(statsPath_, [self](std::optional<platform::Bytes> bytes) {
    // An empty store is delivered even when there are no bytes, because didLoadObjectStats is what
    // opens the way for writes. The result hops to the main loop, where the manager's state may be
    // touched, and is dropped if the manager is gone.
    auto loaded = std::make_shared<KWCommentStatsStore>();
    if (bytes)
      *loaded = kwUnarchiveCommentStats(
          std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    platform::dispatchMain([self, loaded] {
      if (auto me = self.lock()) me->didLoadObjectStats(std::move(*loaded));
    });
  });
}

void KWCommentManager::didLoadObjectStats(KWCommentStatsStore loaded) {
  // Must be set before writeObjectStats below, which does not schedule anything until the store is
  // loaded.
  statsLoaded_ = true;
  // What the session fetched meanwhile is newer than the stored copy.
  for (auto& [id, entry] : loaded) objectStats_.emplace(id, std::move(entry));
  // Entries dropped by the bounds make the file out of date, so that alone is enough to cause a
  // write. Changes made before the load finished had already set the flag and are written now too.
  if (kwBoundCommentStats(objectStats_, platform::clock().now(), KWCommentCacheBounds{})) statsDirty_ = true;
  if (statsDirty_) writeObjectStats();
}

// Marks the store changed and schedules at most one flush. Three changes in one turn give one
// write: the first schedules it, the other two find statsWriteScheduled_ set. Before the load
// finishes only the dirty flag is kept, and didLoadObjectStats picks it up.
void KWCommentManager::writeObjectStats() {
  statsDirty_ = true;
  if (!statsLoaded_ || statsWriteScheduled_ || !statsFiles_) return;
  statsWriteScheduled_ = true;
  auto self = platform::weakSelf(this);
  platform::dispatchMain([self] {
    if (auto me = self.lock()) me->flushObjectStats();
  });
}

// Runs from the scheduled turn and directly from the destructor, where a queued call would find
// its weak pointer expired. If the stored entries were never read it writes nothing, so the file
// on disk is not replaced by a partial store.
void KWCommentManager::flushObjectStats() {
  statsWriteScheduled_ = false;
  if (!statsDirty_ || !statsLoaded_ || !statsFiles_) return;
  statsDirty_ = false;
  kwBoundCommentStats(objectStats_, platform::clock().now(), KWCommentCacheBounds{});
  const std::string text = kwArchiveCommentStats(objectStats_);
  statsFiles_->writeToFullPath(statsPath_, platform::Bytes(text.begin(), text.end()));
}

KWCommentThreadStatsPtr KWCommentManager::storedStats(const std::string& objectID) {
  auto& store = objectStats();
  auto it = store.find(objectID);
  return it == store.end() ? nullptr : it->second.stats;
}

void KWCommentManager::writeFirstBatch(const std::string& objectID, const KWCommentFirstBatch& batch) {
  auto files = stream().managerFile();
  // The id becomes part of a file name below, so a malformed one must stop here.
  if (!files || !isWellFormedObjectID(objectID)) return;
  const std::string text = batch.archive();
  files->writeToUserCache(kFirstBatchFilePrefix + objectID, platform::Bytes(text.begin(), text.end()));
}

// Returns the one shared batch of an object, reading its file on the first call. A missing or
// unreadable file gives an empty batch, which is remembered too, so later calls do not go back to
// disk. Null means only that the id is malformed.
std::shared_ptr<KWCommentFirstBatch> KWCommentManager::peekCommentFirstBatchForObject(
    const std::string& objectID) {
  if (!isWellFormedObjectID(objectID)) return nullptr;
  startCaches();
  if (auto it = firstBatchComments_.find(objectID); it != firstBatchComments_.end()) return it->second;
  auto batch = std::make_shared<KWCommentFirstBatch>();
  if (auto files = stream().managerFile())
    if (auto bytes = files->loadFromUserCache(kFirstBatchFilePrefix + objectID))
      if (auto read = KWCommentFirstBatch::unarchive(
              std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())))
        *batch = std::move(*read);
  for (const auto& comment : batch->commentArr()) {
    // Replies read from the archive are tied to their comment again, and the comment then follows
    // the manager's updates as a fetched one does.
    comment->reparentReplies();
    kwCommentFollowOneUpdate(comment, *this);
  }
  firstBatchComments_[objectID] = batch;
  return batch;
}

std::vector<KWCommentPtr>::iterator KWCommentManager::findSameComment(std::vector<KWCommentPtr>& list,
                                                                      const KWCommentPtr& comment) {
  return std::find_if(list.begin(), list.end(),
                      [&](const KWCommentPtr& c) { return sameComment(c.get(), comment.get()); });
}

void KWCommentManager::storeFirstBatchComments(const std::string& objectID, KWCommentFirstBatch& batch,
                                               std::vector<KWCommentPtr> comments) {
  // The returned flag is ignored on purpose: it compares ids only, and an edited text or like
  // count must reach the file as well.
  batch.updateWithCommentArr(comments);
  writeFirstBatch(objectID, batch);
}

// A comment already in the batch is replaced in place, keeping the order. An unknown one is
// appended only while there is room: with 19 stored it becomes the 20th, with 20 the batch stays
// as it is. In each of these cases the object's cached pages are dropped, so the next page request
// cannot serve the old comment.
void KWCommentManager::updateCachesWithComment(const KWCommentPtr& comment, const std::string& objectID) {
  if (!comment) return;
  auto batch = peekCommentFirstBatchForObject(objectID);
  if (!batch) return;
  // A working copy, since the batch exposes its list as const and takes changes only through
  // updateWithCommentArr.
  std::vector<KWCommentPtr> list = batch->commentArr();
  if (auto it = findSameComment(list, comment); it != list.end()) {
    *it = comment;
    storeFirstBatchComments(objectID, *batch, std::move(list));
  } else if (batch->canAddMoreComments()) {
    list.push_back(comment);
    storeFirstBatchComments(objectID, *batch, std::move(list));
  }
  requestCache_.erase(objectID);
}

void KWCommentManager::removeCommentFromCaches(const KWCommentPtr& comment, const std::string& objectID) {
  if (!comment) return;
  auto batch = peekCommentFirstBatchForObject(objectID);
  if (!batch) return;
  std::vector<KWCommentPtr> list = batch->commentArr();
  auto it = findSameComment(list, comment);
  // A comment outside the first batch leaves the file untouched.
  if (it == list.end()) return;
  list.erase(it);
  storeFirstBatchComments(objectID, *batch, std::move(list));
}

// Two passes, because publishing the first comment can already reach other models in the same
// list; each must be following by then. Top replies are hooked up but not published from their own
// list. Entries must not be null, as they are dereferenced directly.
void KWCommentManager::adoptAndPublish(const std::vector<KWCommentPtr>& comments) {
  for (const auto& c : comments) {
    kwCommentFollowOneUpdate(c, *this);
    for (const auto& r : c->replyComments) kwCommentReplyFollowOneUpdate(r, *this);
    for (const auto& r : c->topReplyComments) kwCommentReplyFollowOneUpdate(r, *this);
  }
  for (const auto& c : comments) {
    didUpdateComment_.sendNext(c);
    for (const auto& r : c->replyComments) didUpdateCommentReply_.sendNext(r);
  }
}

}  // namespace tolvan
