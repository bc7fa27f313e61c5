#include "hub/KWClientStream.h"
// The drafts of ForumV2Manager: remote drafts (on the server, by draft id)
#include "hub/KWClientStream.h"
// and local drafts (on the device only, by a random local id), both kept as
#include "hub/KWClientStream.h"
// entries of the manager's per-user cache and listed in the draft-ID index,
#include "hub/KWClientStream.h"
// whose file follows every change. Saving falls back to a local draft when
#include "hub/KWClientStream.h"
// the server cannot take it; a sync brings the index of remote drafts in
#include "hub/KWClientStream.h"
// line with the server's list.
#include "hub/KWClientStream.h"

#include "forumv2/ForumV2DeviceCoding.h"
#include "forumv2/ForumV2Manager.h"
#include "hub/KWClientStream.h"
#include "rx/SignalProducerOperators.h"
#include "util/KWLog.h"

namespace tolvan {

namespace device = forumv2device;

namespace {

platform::WallTime nowForDrafts() {
  return fv2Microseconds(platform::clock().now());
}

template <class F>
void changeStore(ForumV2Manager& m, F change) {
  ForumV2DraftIDStore store = m.draftIDStore();
  change(store);
  m.setDraftIDStore(std::move(store));
}

rx::SignalProducer<Ok> allOf(const std::vector<rx::SignalProducer<Ok>>& steps) {
  if (steps.empty()) return rx::SignalProducer<Ok>::value(Ok{});
  return rx::zip(steps).map([](const std::vector<Ok>&) { return Ok{}; });
}

// Saves a remote draft and records it in the index.
rx::SignalProducer<Ok> keepRemote(ForumV2Manager& m, uint64_t forumID, uint64_t draftID,
                                  const ForumV2ThreadPayload& payload) {
  const auto now = nowForDrafts();
  auto draft = ForumV2RemoteDraftInit(forumID, draftID, payload.categoryID, payload.title, payload.content,
                                      payload.attachments, now);
  changeStore(m, [&](ForumV2DraftIDStore& s) { ForumV2DraftIDStoreSetRemote(s, draftID, forumID, now); });
  return device::save(m, ForumV2CacheKey::draftRemote(forumID, draftID, m.isTest()), true, draft);
}

}  // namespace

rx::SignalProducer<std::vector<ForumV2Draft>> ForumV2Manager::loadDrafts(uint64_t forumID) {
  using Drafts = std::vector<ForumV2Draft>;
  std::vector<rx::SignalProducer<std::optional<ForumV2Draft>>> peeks;
  if (auto it = draftIDStore_.locals.find(forumID); it != draftIDStore_.locals.end())
    for (const auto& [uuid, time] : it->second)
      peeks.push_back(
          device::peek<ForumV2LocalDraft>(*this, ForumV2CacheKey::draftLocal(forumID, uuid, isTest()), true)
              .map([](const std::optional<ForumV2LocalDraft>& d) {
                return d ? std::optional<ForumV2Draft>(*d) : std::nullopt;
              }));
  if (auto it = draftIDStore_.remotes.find(forumID); it != draftIDStore_.remotes.end())
    for (const auto& [id, time] : it->second)
      peeks.push_back(
          device::peek<ForumV2RemoteDraft>(*this, ForumV2CacheKey::draftRemote(forumID, id, isTest()), true)
              .map([](const std::optional<ForumV2RemoteDraft>& d) {
                return d ? std::optional<ForumV2Draft>(*d) : std::nullopt;
              }));
  if (peeks.empty()) return rx::SignalProducer<Drafts>::value({});
  return rx::zip(peeks).map([forumID](const std::vector<std::optional<ForumV2Draft>>& found) {
    Drafts drafts;
    for (const auto& d : found) {
      if (!d) continue;  // its entry is gone from the cache
      ForumV2Draft draft = *d;
      std::visit([forumID](auto& v) { v.forumID = forumID; }, draft);
      drafts.push_back(std::move(draft));
    }
    sortDraftsNewestFirst(drafts);
    return drafts;
  });
}

rx::SignalProducer<ForumV2RemoteDraftIDList> ForumV2Manager::requestDraftIDList(uint64_t forumID) {
  auto self = shared_from_this();
  return requiredSessionKey().flatMap(rx::FlattenStrategy::concat, [self, forumID](const std::string& key) {
    return self->webService()->requestDraftIDList(ForumV2DraftIDListParamsInit(forumID, key),
                                                  self->stream().region());
  });
}

rx::SignalProducer<ForumV2WebService::DraftInfos> ForumV2Manager::requestDraftInfos(
    uint64_t forumID, std::vector<uint64_t> draftIDs) {
  auto self = shared_from_this();
  return requiredSessionKey().flatMap(rx::FlattenStrategy::concat, [self, forumID,
                                                                    draftIDs](const std::string& key) {
    return self->webService()->requestDraftInfos(
        ForumV2DraftInfosParamsInit(forumID, key, ForumV2DraftIDsText(draftIDs)), self->stream().region());
  });
}

rx::SignalProducer<Ok> ForumV2Manager::syncDrafts(uint64_t forumID) {
  auto self = shared_from_this();
  return requestDraftIDList(forumID).flatMap(
      rx::FlattenStrategy::concat, [self, forumID](const ForumV2RemoteDraftIDList& list) {
        return self->applyDraftIDDiff(ForumV2DraftIDStoreDiff(self->draftIDStore(), list.drafts, forumID));
      });
}

rx::SignalProducer<Ok> ForumV2Manager::applyDraftIDDiff(ForumV2DraftIDDiff diff) {
  auto self = shared_from_this();
  return rx::SignalProducer<Ok>::defer([self, diff]() -> rx::SignalProducer<Ok> {
    const uint64_t forumID = diff.forumID;
    // Forget what the server no longer lists (their cache entries stay).
    if (!diff.deletions.empty())
      changeStore(*self, [&](ForumV2DraftIDStore& s) {
        ForumV2DraftIDStoreRemoveRemotes(s, diff.deletions, forumID);
      });
    std::vector<uint64_t> fetch(diff.additions.begin(), diff.additions.end());
    fetch.insert(fetch.end(), diff.serverUpdates.begin(), diff.serverUpdates.end());
    std::sort(fetch.begin(), fetch.end());
    if (fetch.empty()) return rx::SignalProducer<Ok>::value(Ok{});
    return self->requestDraftInfos(forumID, fetch)
        .flatMap(rx::FlattenStrategy::concat, [self, forumID,
                                               fetch](const ForumV2WebService::DraftInfos& infos) {
          const auto& drafts = infos.response.drafts;
          if (drafts.empty()) {
            // Only drafts the server itself no longer has are deleted there;
            // drafts it sent that this app cannot read are left alone.
            if (infos.rawCount > 0) {
              KWLog::KWLogInfoSelf(KWLogSource::instance("ForumV2Manager", self.get()), "applyDraftIDDiff",
                                   KWLogLevelWarning, std::string_view("%@ unreadable drafts kept"),
                                   infos.rawCount);
              return rx::SignalProducer<Ok>::value(Ok{});
            }
            return self->deleteRemoteDrafts(forumID, fetch, ForumV2DeleteReason::invalidDraft);
          }
          changeStore(
              *self, [&](ForumV2DraftIDStore& s) { ForumV2DraftIDStoreAddRemoteDrafts(s, drafts, forumID); });
          std::vector<rx::SignalProducer<Ok>> saves;
          for (const auto& draft : drafts)
            saves.push_back(device::save(
                *self, ForumV2CacheKey::draftRemote(forumID, draft.draftID, self->isTest()), true, draft));
          return allOf(saves);
        });
  });
}

rx::SignalProducer<Ok> ForumV2Manager::saveDraftToServer(uint64_t forumID, ForumV2ThreadPayload payload) {
  auto self = shared_from_this();
  auto remote = requiredSessionKey().flatMap(
      rx::FlattenStrategy::concat, [self, forumID, payload](const std::string& key) {
        return self->uploadAttachments(payload.attachments)
            .flatMap(rx::FlattenStrategy::concat,
                     [self, forumID, payload, key](const ForumV2AttachmentList& uploaded) {
                       ForumV2ThreadPayload sent = payload;
                       sent.attachments = uploaded;
                       return self->webService()
                           ->requestDraftCreate({sent, forumID, key}, self->stream().region())
                           .flatMap(rx::FlattenStrategy::concat,
                                    [self, forumID, sent](const ForumV2ThreadCreateResponse& created) {
                                      return keepRemote(*self, forumID, created.threadID, sent);
                                    });
                     });
      });
  // Whatever kept it from the server, the draft stays on the device, with
  // its pictures as the user gave them.
  auto local = rx::SignalProducer<Ok>::defer([self, forumID, payload] {
    const auto now = nowForDrafts();
    const auto uuid = platform::UUID::random();
    auto draft = ForumV2LocalDraftInit(forumID, uuid, payload.categoryID, payload.title, payload.content,
                                       payload.attachments, now);
    changeStore(*self, [&](ForumV2DraftIDStore& s) { ForumV2DraftIDStoreSetLocal(s, uuid, forumID, now); });
    return device::save(*self, ForumV2CacheKey::draftLocal(forumID, uuid, self->isTest()), true, draft);
  });
  return remote.flatMapError([local](const platform::Error&) { return local; })
      .on({.value = [self](const Ok&) { self->notifyDraftsUpdated(); }});
}

rx::SignalProducer<Ok> ForumV2Manager::updateRemoteDraft(uint64_t forumID, uint64_t draftID,
                                                         ForumV2ThreadPayload payload) {
  using P = rx::SignalProducer<ForumV2ThreadPayload>;
  auto self = shared_from_this();
  P remote = requiredSessionKey().flatMap(
      rx::FlattenStrategy::concat, [self, forumID, draftID, payload](const std::string& key) {
        return self->uploadAttachments(payload.attachments)
            .flatMap(rx::FlattenStrategy::concat,
                     [self, forumID, draftID, payload, key](const ForumV2AttachmentList& uploaded) {
                       ForumV2ThreadPayload sent = payload;
                       sent.attachments = uploaded;
                       return self->webService()
                           ->requestDraftUpdate({sent, forumID, draftID, key}, self->stream().region())
                           .map([sent](const Ok&) { return sent; });
                     });
      });
  // The server's copy stays as it was when it cannot take the change; the device keeps the change.
  return remote.flatMapError([payload](const platform::Error&) { return P::value(payload); })
      .flatMap(rx::FlattenStrategy::concat,
               [self, forumID, draftID](const ForumV2ThreadPayload& kept) {
                 return keepRemote(*self, forumID, draftID, kept);
               })
      .on({.value = [self](const Ok&) { self->notifyDraftsUpdated(); }});
}

rx::SignalProducer<Ok> ForumV2Manager::deleteDrafts(uint64_t forumID, std::vector<ForumV2Draft> drafts,
                                                    ForumV2DeleteReason reason) {
  if (drafts.empty()) return rx::SignalProducer<Ok>::value(Ok{});
  std::vector<platform::UUID> locals;
  std::vector<uint64_t> remotes;
  for (const auto& d : drafts) {
    if (const auto* l = std::get_if<ForumV2LocalDraft>(&d))
      locals.push_back(l->localID);
    else
      remotes.push_back(std::get<ForumV2RemoteDraft>(d).draftID);
  }
  auto self = shared_from_this();
  std::vector<rx::SignalProducer<Ok>> halves;
  if (!locals.empty()) halves.push_back(deleteLocalDrafts(forumID, locals));
  if (!remotes.empty()) halves.push_back(deleteRemoteDrafts(forumID, remotes, reason));
  return allOf(halves).on({.value = [self](const Ok&) { self->notifyDraftsUpdated(); }});
}

rx::SignalProducer<Ok> ForumV2Manager::deleteRemoteDrafts(uint64_t forumID, std::vector<uint64_t> draftIDs,
                                                          ForumV2DeleteReason reason) {
  if (draftIDs.empty()) return rx::SignalProducer<Ok>::value(Ok{});
  auto self = shared_from_this();
  return requiredSessionKey()
      .flatMap(rx::FlattenStrategy::concat,
               [self, forumID, draftIDs, reason](const std::string& key) {
                 std::vector<rx::SignalProducer<Ok>> deletions;
                 for (uint64_t id : draftIDs)
                   deletions.push_back(self->webService()->requestDraftDelete(
                       ForumV2DraftDeleteParamsInit(forumID, id, key, ForumV2DeletePayload(reason)),
                       self->stream().region()));
                 return allOf(deletions);
               })
      .flatMap(rx::FlattenStrategy::concat, [self, forumID, draftIDs](const Ok&) {
        std::set<uint64_t> ids(draftIDs.begin(), draftIDs.end());
        changeStore(*self,
                    [&](ForumV2DraftIDStore& s) { ForumV2DraftIDStoreRemoveRemotes(s, ids, forumID); });
        std::vector<rx::SignalProducer<Ok>> removals;
        for (uint64_t id : draftIDs)
          removals.push_back(self->remove(ForumV2CacheKey::draftRemote(forumID, id, self->isTest()), true));
        return allOf(removals);
      });
}

rx::SignalProducer<Ok> ForumV2Manager::deleteLocalDrafts(uint64_t forumID,
                                                         std::vector<platform::UUID> localIDs) {
  if (localIDs.empty()) return rx::SignalProducer<Ok>::value(Ok{});
  auto self = shared_from_this();
  std::vector<rx::SignalProducer<Ok>> removals;
  for (const auto& uuid : localIDs)
    removals.push_back(remove(ForumV2CacheKey::draftLocal(forumID, uuid, isTest()), true));
  return allOf(removals).on({.value = [self, forumID, localIDs](const Ok&) {
    std::set<platform::UUID> ids(localIDs.begin(), localIDs.end());
    changeStore(*self, [&](ForumV2DraftIDStore& s) { ForumV2DraftIDStoreRemoveLocals(s, ids, forumID); });
  }});
}

rx::SignalProducer<ForumV2ThreadCreateResponse> ForumV2Manager::publishDraft(uint64_t forumID,
                                                                             ForumV2ThreadPayload payload,
                                                                             ForumV2Draft draft) {
  auto self = shared_from_this();
  return createThread(forumID, std::move(payload))
      .flatMap(rx::FlattenStrategy::concat,
               [self, forumID, draft](const ForumV2ThreadCreateResponse& created) {
                 return self->deleteDrafts(forumID, {draft}, ForumV2DeleteReason::threadCreatedFromDraft)
                     .map([created](const Ok&) { return created; });
               });
}

}  // namespace tolvan
