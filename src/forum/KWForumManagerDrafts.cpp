// The forum manager's drafts: stored on the device (draftsCache and the
// draft-ID store), listed, brought in step with the service through the
// diff, opened by merging both copies, and deleted with pending deletions
// carried to the next sync.

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "forum/KWForumArchiving.h"
#include "forum/KWForumManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "rx/SignalCombine.h"
#include "util/KWCache.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {

using Object = KWManager::Object;

// Null (a cache miss) and an object of another type both give nullopt, so callers treat an entry
// they can't use as no copy at all.
std::optional<KWForumThread> threadOf(const Object& object) {
  auto boxed = std::dynamic_pointer_cast<KWForumArchived<KWForumThread>>(object);
  if (!boxed) return std::nullopt;
  return boxed->value;
}

// The archive class names handed to each cache read of a draft in this file; they have to match
// the boxed type that storeDraftThread writes and threadOf unwraps.
const std::vector<std::string>& threadClasses() {
  static const std::vector<std::string> classes{KWForumThread::kArchiveClassName};
  return classes;
}

}  // namespace

// The thread id decides the key when it is set, even if a local id is there too. In the test
// environment, forum 5 and thread 42 with detail give "thread_drafts_remote_1_5_42_1"; on live,
// local id "ab" without detail gives "thread_drafts_local_0_5_ab_0". Copies already on devices are
// found by this exact text, so changing the format loses them.
std::string KWForumManager::cacheKeyWithDraftID(const KWForumThreadObjectID& id, bool detail) const {
  const std::string t = isTest() ? "1" : "0";
  const std::string d = detail ? "1" : "0";
  if (id.threadID() != 0)
    return "thread_drafts_remote_" + t + "_" + std::to_string(id.forumID()) + "_" +
           std::to_string(id.threadID()) + "_" + d;
  // An id with neither a thread id nor a local id leaves that segment empty, so two such ids of
  // one forum would share a key.
  return "thread_drafts_local_" + t + "_" + std::to_string(id.forumID()) + "_" + id.localID().value_or("") +
         "_" + d;
}

// What this returns may be deleted by releaseDraftImages, so it names only local pictures whose
// key starts with the draft prefix; a kept picture under another key is never released through
// here. No attachment list gives an empty set.
std::set<std::string> KWForumManager::draftImageKeysOf(
    const std::optional<std::vector<KWForumThreadAttachment>>& list) {
  std::set<std::string> keys;
  for (const auto& a : list.value_or(std::vector<KWForumThreadAttachment>{}))
    if (a.type == "local_image" && a.localImageKey && a.localImageKey->rfind(kDraftImageKeyPrefix, 0) == 0)
      keys.insert(*a.localImageKey);
  return keys;
}

// Reads the cache synchronously, so it has to run before the stored copies are overwritten or
// cleared: afterwards nothing tells which pictures they held. A picture named by both copies
// counts once.
std::set<std::string> KWForumManager::storedDraftImageKeys(const KWForumThreadObjectID& id) {
  std::set<std::string> keys;
  for (bool detail : {true, false})
    if (auto stored =
            threadOf(draftsCache_->syncCachedObjectForKey(cacheKeyWithDraftID(id, detail), threadClasses())))
      keys.merge(draftImageKeysOf(stored->attachments()));
  return keys;
}

// With keys {A, B} and kept {B}, only A is forgotten; with nothing kept, every key goes. Without
// the hook the call does nothing.
void KWForumManager::releaseDraftImages(const std::set<std::string>& keys,
                                        const std::set<std::string>& kept) {
  if (!hooks_.removeSavedImage) return;
  for (const auto& key : keys)
    if (!kept.count(key)) hooks_.removeSavedImage(key);
}

// Writes under the detail key only. The work is deferred, so the old copy's pictures are looked up
// when the signal is subscribed to, just before the new copy replaces it.
rx::Signal<rx::Unit> KWForumManager::storeDraftThread(const KWForumThread& thread) {
  auto weak = platform::weakSelf(this);
  return rx::Signal<rx::Unit>::defer([weak, thread]() -> rx::Signal<rx::Unit> {
    auto self = weak.lock();
    if (!self) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilParamError());
    // The pictures of the copy this one replaces that it no longer holds
    // would stay in the user's folder for ever.
    const auto before = self->storedDraftImageKeys(thread.threadObjectID());
    return self->draftsCache_
        ->storeObject(std::make_shared<KWForumArchived<KWForumThread>>(thread),
                      self->cacheKeyWithDraftID(thread.threadObjectID(), true))
        .doNext([weak, before, thread](const rx::Unit&) {
          // Runs only once the new copy is stored. If the write fails, the old copy is still the
          // draft and needs its pictures.
          if (auto me = weak.lock()) me->releaseDraftImages(before, draftImageKeysOf(thread.attachments()));
        });
  });
}

// The pictures are released first, since their keys can be read only while the copies are still
// there. The two clears are started and not waited for, and a caller does not learn whether they
// succeeded.
void KWForumManager::clearDraftKeys(const KWForumThreadObjectID& id) {
  releaseDraftImages(storedDraftImageKeys(id));
  draftsCache_->clearDataForKey(cacheKeyWithDraftID(id, true)).subscribe([](const rx::Unit&) {}).detach();
  draftsCache_->clearDataForKey(cacheKeyWithDraftID(id, false)).subscribe([](const rx::Unit&) {}).detach();
}

// The copy is stored first and its id recorded after, so a failed write leaves no new record
// pointing at a draft that isn't there. Nothing happens until the signal is subscribed to.
rx::Signal<rx::Unit> KWForumManager::saveDraft(const KWForumThread& thread, bool broadcast) {
  auto weak = platform::weakSelf(this);
  return rx::Signal<rx::Unit>::defer([weak, thread, broadcast]() -> rx::Signal<rx::Unit> {
    auto self = weak.lock();
    if (!self) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilParamError());
    return self->storeDraftThread(thread).map([weak, thread, broadcast](const rx::Unit&) {
      if (auto me = weak.lock()) {
        me->draftIDStore().storeDraftID(thread.threadObjectID());
        me->saveDraftStore();
        if (broadcast) me->didUpdateDrafts_.sendNext(rx::Unit{});
      }
      return rx::Unit{};
    });
  });
}

// Takes the id out of the draft-ID store and drops both cached copies with their pictures. With
// onlyLocally set, the id store keeps a pending deletion, which a later sync sends to the service.
void KWForumManager::removeDraft(const KWForumThreadObjectID& id, bool broadcast, bool onlyLocally) {
  draftIDStore().removeDraftID(id, onlyLocally);
  clearDraftKeys(id);
  // Without a broadcast the id store is changed in memory only, and the caller must call
  // saveDraftStore itself. This lets deleteThreadsWithIDs remove several drafts with one write and
  // one signal.
  if (broadcast) {
    saveDraftStore();
    didUpdateDrafts_.sendNext(rx::Unit{});
  }
}

// Tries the detail copy, and reads the other key only when that yields no thread. Sends nullopt
// when neither key has one. The signal holds the cache itself, so a read under way does not depend
// on the manager staying alive.
rx::Signal<std::optional<KWForumThread>> KWForumManager::draftForDraftID(const KWForumThreadObjectID& id) {
  auto cache = draftsCache_;
  const std::string fallbackKey = cacheKeyWithDraftID(id, false);
  return cache->cachedObjectForKey(cacheKeyWithDraftID(id, true), threadClasses())
      .flattenMap([cache, fallbackKey](const Object& object) -> rx::Signal<std::optional<KWForumThread>> {
        if (auto thread = threadOf(object)) return rx::Signal<std::optional<KWForumThread>>::just(thread);
        return cache->cachedObjectForKey(fallbackKey, threadClasses()).map([](const Object& o) {
          return threadOf(o);
        });
      });
}

rx::Signal<KWForumThreadList> KWForumManager::cachedForumDraftThreadList(uint64_t forumID, uint64_t start) {
  auto weak = platform::weakSelf(this);
  // A device copy whose service save still runs is about to change identity:
  // listed now, it would open as a draft that is gone a moment later.
  return whenDraftSavesSettled().then([weak, forumID, start]() -> rx::Signal<KWForumThreadList> {
    KWForumThreadList list;
    list.forumID = forumID;
    list.start = start;
    list.threads = std::vector<KWForumThread>{};
    list.nextStart = 0;
    auto self = weak.lock();
    if (!self) return rx::Signal<KWForumThreadList>::error(KWErrorUtility::nilParamError());
    // The first page carries all drafts of the forum and nextStart stays 0, so any other start has
    // nothing left to give.
    if (start != 0) return rx::Signal<KWForumThreadList>::just(list);
    auto records = self->draftIDStore().orderedDraftIDRecordsForForumID(forumID);
    if (records.empty()) return rx::Signal<KWForumThreadList>::just(list);
    std::vector<rx::Signal<std::optional<KWForumThread>>> reads;
    reads.reserve(records.size());
    for (const auto& record : records) reads.push_back(self->draftForDraftID(record.draftID));
    return rx::zip(reads).map([list](const std::vector<std::optional<KWForumThread>>& drafts) {
      KWForumThreadList out = list;
      // A record whose copy is missing or can't be read is left out instead of failing the whole
      // list.
      for (const auto& d : drafts)
        if (d) out.threads->push_back(*d);
      // Newest first. The sort is stable, so drafts with equal times keep the order of the id
      // store: times 5, 9, 5 become 9 and then the two fives as they stood.
      std::stable_sort(
          out.threads->begin(), out.threads->end(),
          [](const KWForumThread& a, const KWForumThread& b) { return a.updateTime() > b.updateTime(); });
      return out;
    });
  });
}

// The count is looked at on subscription, not when the signal is made. A manager that is gone
// counts as settled; the callers check for that themselves and fail.
rx::Signal<rx::Unit> KWForumManager::whenDraftSavesSettled() {
  auto weak = platform::weakSelf(this);
  return rx::Signal<rx::Unit>::defer([weak]() -> rx::Signal<rx::Unit> {
    auto self = weak.lock();
    if (!self || self->draftSavesRunning_ == 0) return rx::Signal<rx::Unit>::just(rx::Unit{});
    // Ends after the first settling, so a list waits once and is not built again each time later
    // saves settle.
    return self->draftSavesSettled_.signal().take(1);
  });
}

// The start is ignored: the answer is the full list from 0, read back from the device after the
// sync.
rx::Signal<KWForumThreadList> KWForumManager::requestForumDraftThreadList(uint64_t forumID, uint64_t) {
  auto weak = platform::weakSelf(this);
  // A service save still running would list its draft twice: once as the
  // device copy it replaces, once as the service's new draft.
  auto sync = whenDraftSavesSettled().then([weak, forumID] {
    auto self = weak.lock();
    if (!self) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilParamError());
    return self->syncRemoteDraftsForForumID(forumID);
  });
  // A failed sync, even for want of a session key, is dropped, and the list shows what the device
  // holds. The cached list waits for running saves again, which covers a save begun during the
  // sync.
  return sync.catchReturn(rx::Unit{}).then([weak, forumID] {
    auto self = weak.lock();
    if (!self) return rx::Signal<KWForumThreadList>::error(KWErrorUtility::nilParamError());
    return self->cachedForumDraftThreadList(forumID, 0);
  });
}

// Session key, then the service's draft list, then the difference to the id store, then
// processDraftsDiff. The region is read when this is called, the key on subscription.
rx::Signal<rx::Unit> KWForumManager::syncRemoteDraftsForForumID(uint64_t forumID) {
  auto weak = platform::weakSelf(this);
  const std::string region = stream().region();
  return requiredSessionKey()
      .flattenMap([weak, forumID, region](const std::string& key) {
        auto self = weak.lock();
        if (!self) return rx::Signal<KWForumRemoteDraftList>::error(KWErrorUtility::nilParamError());
        return self->webService_->requestUserDraftList(forumID, key, region);
      })
      .flattenMap([weak](const KWForumRemoteDraftList& remote) {
        auto self = weak.lock();
        if (!self) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilParamError());
        // Compared with the id store as it stands when the reply arrives, so drafts saved or
        // removed during the request are taken into account.
        return self->processDraftsDiff(remote.diffWithStore(self->draftIDStore()));
      });
}

// Carries out one diff: drafts new or changed on the service are downloaded, those gone from it
// are dropped here, and deletions still pending on the device are sent. Both requests are
// deferred, so the local removals and the store's save come first.
rx::Signal<rx::Unit> KWForumManager::processDraftsDiff(const KWForumDraftsDiff& diff) {
  auto weak = platform::weakSelf(this);
  const std::string region = stream().region();
  return requiredSessionKey().flattenMap([weak, diff, region](const std::string& key) {
    auto self = weak.lock();
    if (!self) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilParamError());
    const uint64_t forumID = diff.forumID;
    std::vector<uint64_t> downloads(diff.remoteUpdates.begin(), diff.remoteUpdates.end());
    // An id in both sets is asked for once: updates {3, 7} and additions {5, 7} give 3, 5, 7.
    for (uint64_t id : diff.remoteAdditions)
      if (!diff.remoteUpdates.count(id)) downloads.push_back(id);
    std::sort(downloads.begin(), downloads.end());

    // Stands in when there is nothing to download, so that the zip below still gets a value from
    // this side.
    rx::Signal<rx::Unit> download = rx::Signal<rx::Unit>::just(rx::Unit{});
    if (!downloads.empty()) {
      auto service = self->webService_;
      download = rx::Signal<rx::Unit>::defer([weak, service, forumID, downloads, key, region] {
        return service->requestUserDraftInfo(forumID, downloads, key, region)
            .flattenMap([weak](const KWForumDraftInfoList& info) -> rx::Signal<rx::Unit> {
              auto me = weak.lock();
              if (!me) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilParamError());
              std::vector<rx::Signal<rx::Unit>> stores;
              for (const auto& draft : info.drafts.value_or(std::vector<KWForumThread>{})) {
                // The service's newer copy is the draft now: a deletion the
                // device still meant to send would destroy it.
                me->draftIDStore().removeDraftID(draft.threadObjectID(), false);
                me->draftIDStore().storeDraftID(draft.threadObjectID());
                stores.push_back(me->storeDraftThread(draft));
              }
              // One write covers the records of the whole batch.
              me->saveDraftStore();
              if (stores.empty()) return rx::Signal<rx::Unit>::just(rx::Unit{});
              return rx::zip(stores).map([](const std::vector<rx::Unit>&) { return rx::Unit{}; });
            });
      });
    }

    // The service no longer has these drafts, so they are removed without leaving a pending
    // deletion; there is nothing left to delete there.
    for (uint64_t id : diff.remoteDeletions) {
      KWForumThreadObjectID objectID(forumID, id, true);
      self->draftIDStore().removeDraftID(objectID, false);
      self->clearDraftKeys(objectID);
    }

    rx::Signal<rx::Unit> deletion = rx::Signal<rx::Unit>::just(rx::Unit{});
    if (!diff.localDeletions.empty()) {
      std::vector<KWForumThreadObjectID> ids;
      for (uint64_t id : diff.localDeletions) ids.emplace_back(forumID, id, true);
      // A refusal by the service does not fail the sync: deleteThreadsWithIDs keeps the drafts as
      // pending deletions and still succeeds, so they are tried again next time.
      deletion = rx::Signal<rx::Unit>::defer([weak, ids] {
        auto me = weak.lock();
        return me ? me->deleteThreadsWithIDs(ids)
                  : rx::Signal<rx::Unit>::error(KWErrorUtility::nilParamError());
      });
    }
    // Saved before either request starts, so the removals above are kept even if the download
    // fails.
    self->saveDraftStore();
    return rx::zip(std::vector<rx::Signal<rx::Unit>>{download, deletion})
        .map([](const std::vector<rx::Unit>&) { return rx::Unit{}; });
  });
}

// The draft flag holds for the whole request, so drafts and published threads have to be sent in
// separate calls.
rx::Signal<rx::Unit> KWForumManager::deleteOnService(uint64_t forumID, std::vector<uint64_t> threadIDs,
                                                     bool draft, const std::string& key) {
  KWForumThreadDeleteParams params;
  params.forumID = forumID;
  params.threadIDs = std::move(threadIDs);
  params.draft = draft;
  params.sessionKey = key;
  params.region = stream().region();
  return webService_->requestDeleteThreadWithParams(params).catchError([](const platform::Error& e) {
    // Gone on the service already: what the deletion wanted.
    if (KWErrorUtility::httpStatusOfError(e) == 404) return rx::Signal<rx::Unit>::just(rx::Unit{});
    return rx::Signal<rx::Unit>::error(e);
  });
}

// The session key comes first, so without one nothing is removed, not even a draft that lives only
// on the device. Device drafts then go at once, while server drafts and published threads go in
// two requests whose failures are treated differently.
rx::Signal<rx::Unit> KWForumManager::deleteThreadsWithIDs(const std::vector<KWForumThreadObjectID>& ids) {
  auto weak = platform::weakSelf(this);
  return requiredSessionKey().flattenMap([weak, ids](const std::string& key) -> rx::Signal<rx::Unit> {
    auto self = weak.lock();
    if (!self) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilParamError());
    if (ids.empty()) return rx::Signal<rx::Unit>::just(rx::Unit{});
    const uint64_t forumID = ids.front().forumID();
    std::vector<KWForumThreadObjectID> serverDrafts;
    std::vector<uint64_t> serverDraftIDs, publishedIDs;
    bool removedLocal = false;
    for (const auto& id : ids) {
      // One call serves one forum, that of the first id; ids of another forum are passed over.
      if (id.forumID() != forumID) continue;
      // An id with both a local id and a thread id takes this branch and the next: its device copy
      // goes now, and the service is asked to delete it as well.
      if (id.draft() && id.localID()) {
        self->removeDraft(id, false, false);
        removedLocal = true;
      }
      if (id.draft() && id.threadID() != 0) {
        serverDrafts.push_back(id);
        serverDraftIDs.push_back(id.threadID());
      }
      if (!id.draft()) publishedIDs.push_back(id.threadID());
    }
    if (removedLocal) {
      self->saveDraftStore();
      self->didUpdateDrafts_.sendNext(rx::Unit{});
    }

    using Outcome = std::optional<platform::Error>;
    // An Outcome holds the error, or nullopt for success. Errors travel as values because a
    // failing signal would end the zip before the other deletion had reported.
    rx::Signal<Outcome> drafts = rx::Signal<Outcome>::just(std::nullopt);
    if (!serverDrafts.empty()) {
      auto finish = [weak, serverDrafts](bool deleted) {
        if (auto me = weak.lock()) {
          // Not deleted on the service: kept as pending deletions for the next sync.
          for (const auto& id : serverDrafts) me->removeDraft(id, false, !deleted);
          me->saveDraftStore();
          me->didUpdateDrafts_.sendNext(rx::Unit{});
        }
      };
      drafts = self->deleteOnService(forumID, serverDraftIDs, true, key)
                   .map([finish](const rx::Unit&) {
                     finish(true);
                     return Outcome();
                   })
                   .catchError([finish](const platform::Error&) {
                     finish(false);
                     // Reported as success, because the pending deletion left by finish(false)
                     // will be retried by a later sync.
                     return rx::Signal<Outcome>::just(std::nullopt);
                   });
    }
    rx::Signal<Outcome> published = rx::Signal<Outcome>::just(std::nullopt);
    if (!publishedIDs.empty()) {
      published =
          self->deleteOnService(forumID, publishedIDs, false, key)
              .map([](const rx::Unit&) { return Outcome(); })
              .catchError([](const platform::Error& e) { return rx::Signal<Outcome>::just(Outcome(e)); });
    }
    const bool any = !serverDrafts.empty() || !publishedIDs.empty();
    return rx::zip(std::vector<rx::Signal<Outcome>>{drafts, published})
        .flattenMap([weak, any](const std::vector<Outcome>& outcomes) -> rx::Signal<rx::Unit> {
          // The service kept the published threads: the lists must not drop them.
          if (outcomes[1]) return rx::Signal<rx::Unit>::error(*outcomes[1]);
          if (auto me = weak.lock(); me && any) me->didDeleteThreads_.sendNext(rx::Unit{});
          return rx::Signal<rx::Unit>::just(rx::Unit{});
        });
  });
}

// A published thread comes from the service, and a failure there is passed on. For a draft, the
// device copy and the service copy are read side by side and one of them is chosen whole; their
// fields are not mixed.
rx::Signal<std::optional<KWForumThread>> KWForumManager::threadDetailWithThreadObjectID(
    const KWForumThreadObjectID& id) {
  using Thread = std::optional<KWForumThread>;
  auto weak = platform::weakSelf(this);
  if (!id.draft()) {
    return requestThreadDetailWithThreadObjectID(id).map([weak](const KWForumThread& thread) {
      if (auto self = weak.lock()) self->cacheThreadDetail(thread);
      return Thread(thread);
    });
  }
  // The key's value isn't used here, but asking for it makes a guest fail before any draft is
  // read, even one stored only on the device.
  return requiredSessionKey().flattenMap([weak, id](const std::string&) -> rx::Signal<Thread> {
    auto self = weak.lock();
    if (!self) return rx::Signal<Thread>::error(KWErrorUtility::nilParamError());
    auto device = self->draftsCache_->cachedObjectForKey(self->cacheKeyWithDraftID(id, true), threadClasses())
                      .map([](const Object& o) { return threadOf(o); });
    // A draft only on the device has no copy on the service to ask for.
    auto service = id.threadID() == 0 ? rx::Signal<Thread>::just(std::nullopt)
                                      : self->requestThreadDetailWithThreadObjectID(id)
                                            .map([](const KWForumThread& t) { return Thread(t); })
                                            .catchReturn(std::nullopt);
    return rx::zip(std::vector<rx::Signal<Thread>>{device, service})
        .map([weak](const std::vector<Thread>& copies) {
          const Thread& mine = copies[0];
          const Thread& theirs = copies[1];
          // The device's newer copy wins, and nothing is sent: the service's
          // older copy must not overwrite what the user wrote since.
          if (mine && theirs && mine->updateTime() > theirs->updateTime()) return mine;
          if (theirs) {
            if (auto me = weak.lock())
              me->saveDraft(*theirs, false).subscribe([](const rx::Unit&) {}).detach();
            return theirs;
          }
          // Reached when the service gave nothing. It may be nullopt, so a draft found in neither
          // place is sent as an empty value and not as an error.
          return mine;
        });
  });
}

}  // namespace tolvan
