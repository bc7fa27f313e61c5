#include "forum/KWForumRemoteDraftList.h"

#include <map>

#include <nlohmann/json.hpp>

#include "forum/KWForumJSONBinders.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

KW_JSON_SCHEMA(KWForumRemoteDraft, kwProperty(&KWForumRemoteDraft::threadID, "id"),
               kwDate(&KWForumRemoteDraft::updateTime, "update_time", KWDateEpoch::Since1970))

KW_JSON_SCHEMA(KWForumRemoteDraftList, kwProperty(&KWForumRemoteDraftList::drafts, "drafts"))

namespace {

KWJSONReadError readDraftInfos(const nlohmann::json* value, KWForumDraftInfoList& list) {
  list.drafts.reset();
  if (!value) return std::nullopt;
  auto drafts = KWJSONAdaptor::modelsOfClass<KWForumThread>(*value);
  if (drafts) list.drafts = std::move(*drafts);
  return std::nullopt;
}

using TimeByThread = std::map<uint64_t, platform::WallTime>;

// The server-form drafts of one forum, by thread id (later entries win).
TimeByThread serverDrafts(const KWForumThreadDraftIDStore::Records& records, uint64_t forumID) {
  TimeByThread out;
  for (const auto& [id, record] : records) {
    if (id.forumID() != forumID || id.threadID() == 0) continue;
    out[id.threadID()] = record.updateTime;
  }
  return out;
}

}  // namespace

KW_JSON_SCHEMA(KWForumDraftInfoList, kwForumCustom<KWForumDraftInfoList>("drafts", readDraftInfos))

KWForumDraftsDiff KWForumRemoteDraftList::diffWithStore(const KWForumThreadDraftIDStore& store) const {
  const TimeByThread local = serverDrafts(store.records(), forumID);
  const TimeByThread pending = serverDrafts(store.localDeletesYetToSync(), forumID);
  TimeByThread remote;
  for (const auto& d : drafts) remote[d.threadID] = d.updateTime;

  KWForumDraftsDiff diff;
  diff.forumID = forumID;
  for (const auto& [thread, remoteTime] : remote) {
    auto l = local.find(thread);
    auto p = pending.find(thread);
    if (l == local.end()) {
      // Saved again on the service after the device deleted it, or never seen here.
      if (p == pending.end() || remoteTime > p->second) diff.remoteAdditions.insert(thread);
    } else if (l->second > remoteTime) {
      diff.localUpdates.insert(thread);
    } else if (l->second < remoteTime) {
      diff.remoteUpdates.insert(thread);
    }
  }
  for (const auto& [thread, time] : local)
    if (!remote.count(thread)) diff.remoteDeletions.insert(thread);
  for (const auto& [thread, time] : pending)
    if (!diff.remoteAdditions.count(thread)) diff.localDeletions.insert(thread);
  return diff;
}

}  // namespace tolvan
