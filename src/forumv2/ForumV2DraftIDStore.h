#pragma once
// The index of the drafts the device holds, per forum: the update time of
// every local draft (by local id) and of every remote draft (by draft id);
// the comparison of the server's draft ids with it; and its file.
//
// The file "com.tolvan.forumv2.draftIDs.v1" in the user's folder holds
// {"locals": [...], "remotes": [...]} where each map is an array of
// alternating key and value and times are seconds since 2001. It is always
// replaced whole and atomically. A file that cannot be read is set aside
// (".corrupt") and the index starts empty, so the next drafts sync finds
// every server draft new and rebuilds it from the server's list.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "forumv2/ForumV2Drafts.h"

namespace tolvan {

class KWFileManager;

struct ForumV2DraftIDStore {
  std::map<uint64_t, std::map<platform::UUID, platform::WallTime>> locals;
  std::map<uint64_t, std::map<uint64_t, platform::WallTime>> remotes;
  bool operator==(const ForumV2DraftIDStore&) const = default;
};
FORUMV2_CODING(ForumV2DraftIDStore)

ForumV2DraftIDStore ForumV2DraftIDStoreInit(
    std::map<uint64_t, std::map<platform::UUID, platform::WallTime>> locals,
    std::map<uint64_t, std::map<uint64_t, platform::WallTime>> remotes);
void ForumV2DraftIDStoreSetLocal(ForumV2DraftIDStore& store, const platform::UUID& localID, uint64_t forumID,
                                 platform::WallTime updateTime);
void ForumV2DraftIDStoreSetRemote(ForumV2DraftIDStore& store, uint64_t draftID, uint64_t forumID,
                                  platform::WallTime updateTime);
// Creates the forum's entry even for an empty list; the drafts' own forum ids are not looked at.
void ForumV2DraftIDStoreAddRemoteDrafts(ForumV2DraftIDStore& store,
                                        const std::vector<ForumV2RemoteDraft>& drafts, uint64_t forumID);
// Nothing changes for a forum the store does not know; a forum whose last
// id goes keeps its (empty) entry.
void ForumV2DraftIDStoreRemoveRemotes(ForumV2DraftIDStore& store, const std::set<uint64_t>& draftIDs,
                                      uint64_t forumID);
void ForumV2DraftIDStoreRemoveLocals(ForumV2DraftIDStore& store, const std::set<platform::UUID>& localIDs,
                                     uint64_t forumID);

// The server's draft ids of one forum against the store's remote drafts.
struct ForumV2DraftIDDiff {
  uint64_t forumID = 0;
  std::set<uint64_t> additions;      // on the server only
  std::set<uint64_t> deletions;      // in the store only
  std::set<uint64_t> serverUpdates;  // the server's time is later
  std::set<uint64_t> localUpdates;   // the stored time is later
  bool operator==(const ForumV2DraftIDDiff&) const = default;
};
// A draft id named twice by the server counts with its later record's time.
ForumV2DraftIDDiff ForumV2DraftIDStoreDiff(const ForumV2DraftIDStore& store,
                                           const std::vector<ForumV2RemoteDraftIDRecord>& serverList,
                                           uint64_t forumID);

inline constexpr const char* kForumV2DraftIDStoreFileName = "com.tolvan.forumv2.draftIDs.v1";

// The file's bytes, and the store read back from them (the decoding error otherwise).
platform::Bytes encodeForumV2DraftIDStoreFile(const ForumV2DraftIDStore& store);
platform::Result<ForumV2DraftIDStore> decodeForumV2DraftIDStoreFile(const platform::Bytes& bytes);

// The store file of the signed-in user, through the file manager: read at
// once (after the writes queued before), written whole on its write queue.
// It holds the file manager weakly: a save answered by the server after the
// hub (and its file manager) has gone writes nothing; the next sign-in's sync
// rebuilds the index.
class ForumV2DraftIDStoreFile {
 public:
  explicit ForumV2DraftIDStoreFile(std::weak_ptr<KWFileManager> files) : files_(std::move(files)) {}

  struct Loaded {
    ForumV2DraftIDStore store;
    // The file was there but unreadable: it was set aside and the store is
    // empty until the next sync rebuilds it.
    bool damaged = false;
  };
  Loaded load();
  void save(const ForumV2DraftIDStore& store);

 private:
  std::weak_ptr<KWFileManager> files_;
};

}  // namespace tolvan
