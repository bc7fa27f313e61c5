#pragma once
// The device's index of a user's drafts: which drafts exist (and when each
// was last saved on the device), and which were deleted on the device while
// the service still has to hear of it. Both maps are keyed by the draft's
// object id itself, so two drafts never share an entry (a hash of the id
// would let two drafts collide and overwrite each other).
//
// Kept whole in the user's folder ("com.tolvan.forum.drafts.store.v3"),
// written atomically; a file that cannot be read is set aside (renamed with
// ".unreadable") and the store starts empty.

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <vector>

#include "forum/KWForumThreadObjectID.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/KeyedCodingForward.h"
#include "platform/foundation/Result.h"

namespace tolvan {

struct KWForumThreadDraftIDRecord {
  static constexpr const char* kArchiveClassName = "KWForumThreadDraftIDRecord";
  KWForumThreadObjectID draftID;
  // Last saved on the device; in a pending deletion, when it was deleted.
  platform::WallTime updateTime{};
  bool operator==(const KWForumThreadDraftIDRecord&) const = default;
  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumThreadDraftIDRecord decodeWithCoder(platform::KeyedUnarchiver& coder);
};

class KWForumThreadDraftIDStore {
 public:
  static constexpr const char* kArchiveClassName = "KWForumThreadDraftIDStore";
  static constexpr const char* kFileName = "com.tolvan.forum.drafts.store.v3";
  static constexpr const char* kUnreadableSuffix = ".unreadable";

  using Records = std::map<KWForumThreadObjectID, KWForumThreadDraftIDRecord>;

  const Records& records() const { return records_; }
  const Records& localDeletesYetToSync() const { return localDeletesYetToSync_; }

  // A record with the clock's time (or the given one), replacing the id's
  // earlier record; pending deletions are not touched.
  void storeDraftID(const KWForumThreadObjectID& draftID);
  void storeDraftID(const KWForumThreadObjectID& draftID, platform::WallTime updateTime);
  // Drops the id's record. `onlyLocally`: the service still has to be told,
  // so a pending deletion with the clock's time is kept; otherwise any
  // pending deletion of the id goes too.
  void removeDraftID(const KWForumThreadObjectID& draftID, bool onlyLocally);
  // The records of one forum, both forms, newest first (equal times in id order).
  std::vector<KWForumThreadDraftIDRecord> orderedDraftIDRecordsForForumID(uint64_t forumID) const;

  bool operator==(const KWForumThreadDraftIDStore&) const = default;

  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumThreadDraftIDStore decodeWithCoder(platform::KeyedUnarchiver& coder);

  // The store in `path`; empty when there is none, and empty (the file set
  // aside) when it cannot be read.
  static KWForumThreadDraftIDStore loadFromFile(const std::filesystem::path& path);
  platform::Result<void> saveToFile(const std::filesystem::path& path) const;
  // The store from archive bytes; an error for anything unreadable.
  static platform::Result<KWForumThreadDraftIDStore> fromArchive(std::span<const uint8_t> data);

 private:
  Records records_;
  Records localDeletesYetToSync_;
};

}  // namespace tolvan
