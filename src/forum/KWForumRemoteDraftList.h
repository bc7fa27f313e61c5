#pragma once
// The service's side of a user's drafts in one forum: the list of its
// drafts (thread id and last save of each), what it takes to bring the
// device and the service together (the diff against the device's draft-ID
// store), and the full contents of chosen drafts.

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "forum/KWForumThread.h"
#include "forum/KWForumThreadDraftIDStore.h"
#include "platform/foundation/Clock.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWForumRemoteDraft {
  uint64_t threadID = 0;            // "id"
  platform::WallTime updateTime{};  // "update_time", seconds since 1970
  bool operator==(const KWForumRemoteDraft&) const = default;
  KW_JSON_MODEL(KWForumRemoteDraft)
};

// Thread ids (compared as numbers) of each kind of change.
struct KWForumDraftsDiff {
  uint64_t forumID = 0;
  std::set<uint64_t> remoteAdditions;  // the device takes these over as new
  std::set<uint64_t> remoteDeletions;  // the service dropped them; the device drops them too
  std::set<uint64_t> remoteUpdates;    // saved later on the service: its copy wins
  std::set<uint64_t> localUpdates;     // saved later on the device
  std::set<uint64_t> localDeletions;   // deleted on the device; the service must delete them
  bool operator==(const KWForumDraftsDiff&) const = default;
};

// A "drafts" element that cannot be mapped fails the whole list: an
// unreadable answer must never pass for "the service dropped these drafts".
struct KWForumRemoteDraftList {
  uint64_t forumID = 0;  // the forum asked for (not in the reply)
  std::vector<KWForumRemoteDraft> drafts;
  // Neither this list nor the store is changed.
  KWForumDraftsDiff diffWithStore(const KWForumThreadDraftIDStore& store) const;
  bool operator==(const KWForumRemoteDraftList&) const = default;
  KW_JSON_MODEL(KWForumRemoteDraftList)
};

// Full drafts; a "drafts" value that cannot be mapped leaves them absent.
struct KWForumDraftInfoList {
  uint64_t forumID = 0;  // not in the reply
  std::optional<std::vector<KWForumThread>> drafts;
  KW_JSON_MODEL(KWForumDraftInfoList)
};

}  // namespace tolvan
