/*
 * Keeps two maps of draft ids, one of existing drafts and one of deletions still to be synced, and
 * moves them to and from a file. Each map entry repeats its key inside the record, so only the
 * records are archived and the keys are rebuilt from them on reading. Changes stay in memory until
 * saveToFile is called. Loading always hands back a usable store, whereas fromArchive and
 * saveToFile report errors to the caller.
 */
#include "forum/KWForumThreadDraftIDStore.h"

#include <algorithm>
#include <system_error>

#include "forum/KWForumArchiving.h"
#include "platform/foundation/AtomicFile.h"

namespace tolvan {

void KWForumThreadDraftIDRecord::encodeWithCoder(platform::KeyedArchiver& coder) const {
  kwForumEncode(coder, draftID, "draftID");
  coder.encodeDate(updateTime, "updateTime");
}

KWForumThreadDraftIDRecord KWForumThreadDraftIDRecord::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  KWForumThreadDraftIDRecord r;
  // The id becomes the map key, so a record without one marks the coder as failed; the default id
  // below only lets the function return a value. A missing time is tolerated and takes the
  // default.
  auto id = kwForumDecode<KWForumThreadObjectID>(coder, "draftID");
  if (!id)
    coder.failWithError(platform::Error(platform::kCocoaErrorDomain, platform::kCoderReadCorruptError));
  r.draftID = id.value_or(KWForumThreadObjectID());
  r.updateTime = coder.decodeDate("updateTime").value_or(platform::WallTime{});
  return r;
}

void KWForumThreadDraftIDStore::storeDraftID(const KWForumThreadObjectID& draftID) {
  storeDraftID(draftID, platform::clock().now());
}

void KWForumThreadDraftIDStore::storeDraftID(const KWForumThreadObjectID& draftID,
                                             platform::WallTime updateTime) {
  // Key and record must carry the same id, because decodeRecords takes the key from the record.
  records_[draftID] = KWForumThreadDraftIDRecord{draftID, updateTime};
}

void KWForumThreadDraftIDStore::removeDraftID(const KWForumThreadObjectID& draftID, bool onlyLocally) {
  records_.erase(draftID);
  if (onlyLocally) {
    // Recorded even when the id had no entry in records_. A later call with onlyLocally false
    // clears it: true and then false for the same id leaves it in neither map.
    localDeletesYetToSync_[draftID] = KWForumThreadDraftIDRecord{draftID, platform::clock().now()};
  } else {
    localDeletesYetToSync_.erase(draftID);
  }
}

std::vector<KWForumThreadDraftIDRecord> KWForumThreadDraftIDStore::orderedDraftIDRecordsForForumID(
    uint64_t forumID) const {
  std::vector<KWForumThreadDraftIDRecord> out;
  for (const auto& [id, record] : records_)
    if (id.forumID() == forumID) out.push_back(record);
  // The map yields ids in ascending order and the stable sort keeps that order for equal times:
  // ids A, B, C with times 5, 9, 5 come out as B, A, C.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.updateTime > b.updateTime; });
  return out;
}

namespace {

void encodeRecords(platform::KeyedArchiver& coder, const KWForumThreadDraftIDStore::Records& records,
                   const std::string& key) {
  std::vector<KWForumThreadDraftIDRecord> list;
  list.reserve(records.size());
  for (const auto& [id, record] : records) list.push_back(record);
  kwForumEncodeList(coder, list, key);
}

KWForumThreadDraftIDStore::Records decodeRecords(platform::KeyedUnarchiver& coder, const std::string& key) {
  // If the list holds the same id twice, the later record wins. The std::move below is only a
  // cast, so draftID is still intact when it is used as the key.
  KWForumThreadDraftIDStore::Records records;
  // A store written without one of the maps has that one empty.
  for (auto& record : kwForumDecodeList<KWForumThreadDraftIDRecord>(coder, key)
                          .value_or(std::vector<KWForumThreadDraftIDRecord>{}))
    records[record.draftID] = std::move(record);
  return records;
}

}  // namespace

void KWForumThreadDraftIDStore::encodeWithCoder(platform::KeyedArchiver& coder) const {
  encodeRecords(coder, records_, "records");
  encodeRecords(coder, localDeletesYetToSync_, "localDeletesYetToSync");
}

KWForumThreadDraftIDStore KWForumThreadDraftIDStore::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  KWForumThreadDraftIDStore store;
  store.records_ = decodeRecords(coder, "records");
  store.localDeletesYetToSync_ = decodeRecords(coder, "localDeletesYetToSync");
  return store;
}

platform::Result<KWForumThreadDraftIDStore> KWForumThreadDraftIDStore::fromArchive(
    std::span<const uint8_t> data) {
  return kwForumUnarchive<KWForumThreadDraftIDStore>(data);
}

KWForumThreadDraftIDStore KWForumThreadDraftIDStore::loadFromFile(const std::filesystem::path& path) {
  // Far beyond any user's drafts; a larger file is no store of ours.
  constexpr size_t kMaxStoreBytes = 16u * 1024 * 1024;
  auto data = platform::readFile(path, kMaxStoreBytes);
  // A missing file is the normal first run and returns before the rename. Other read errors, and
  // bytes that do not decode, fall through to it.
  if (!data && platform::isNoSuchFileError(data.error())) return {};
  if (data) {
    auto store = fromArchive(*data);
    if (store) return std::move(*store);
  }
  // Keep the bytes for a later look rather than overwrite them with the next save.
  std::error_code ec;
  // The error_code form reports a failed rename without throwing, and the caller gets an empty
  // store either way.
  std::filesystem::rename(path, path.string() + kUnreadableSuffix, ec);
  return {};
}

platform::Result<void> KWForumThreadDraftIDStore::saveToFile(const std::filesystem::path& path) const {
  // Class registration comes before archiving. Mode 0600 lets only the file's owner read and write
  // it.
  kwForumRegisterArchivableClasses();
  return platform::KeyedArchiver::archiveRootObjectToFile(KWForumArchived<KWForumThreadDraftIDStore>(*this),
                                                          path, 0600);
}

}  // namespace tolvan
