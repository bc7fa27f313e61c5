/*
 * Keeps the index of draft update times per forum, compares it with the server's list and turns it
 * into file bytes and back. Times set here and times from the server both pass through
 * fv2Microseconds, so that equal instants compare equal even after a trip through the file. One
 * pair of templates codes both levels of the nested maps and is handed the value's coding as a
 * function pointer. Loading and saving go through a weakly held file manager and have no effect on
 * disk once it is gone.
 */
#include "forumv2/ForumV2DraftIDStore.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "util/KWFileManager.h"

namespace tolvan {

using nlohmann::json;

namespace {

// A map as an array of alternating key and value; a later key wins.
template <class K, class V>
KWJSONReadError decodePairs(const json& v, std::map<K, V>& out, const DecodeContext& cx,
                            KWJSONReadError (*decodeValue)(const json&, V&, const DecodeContext&)) {
  if (!v.is_array()) return cx.error(ForumV2DecodingErrorCode::typeMismatch, "expected an array of pairs");
  // An even count is what makes v[i + 1] in the loop below valid.
  if (v.size() % 2 != 0) return cx.error(ForumV2DecodingErrorCode::dataCorrupted, "odd number of elements");
  // Filled apart and moved out at the end, so a bad element leaves out untouched.
  std::map<K, V> map;
  for (size_t i = 0; i < v.size(); i += 2) {
    K key{};
    // Error paths count elements of the flat array, not pairs: pair n has its key at 2n and its
    // value at 2n + 1.
    if (auto e = fv2Decode(v[i], key, cx.element(i))) return e;
    V value{};
    if (auto e = decodeValue(v[i + 1], value, cx.element(i + 1))) return e;
    // Assignment lets a repeated key overwrite: [5, 1, 5, 2] ends as 5 with time 2.
    map[key] = std::move(value);
  }
  out = std::move(map);
  return std::nullopt;
}

template <class K, class V>
void encodePairs(const std::map<K, V>& map, json& out, const EncodeOptions& ex,
                 void (*encodeValue)(const V&, json&, const EncodeOptions&)) {
  // An empty map has to become [], since a null would be refused by decodePairs.
  out = json::array();
  for (const auto& [key, value] : map) {
    json k;
    fv2Encode(key, k, ex);
    out.push_back(std::move(k));
    json val;
    encodeValue(value, val, ex);
    out.push_back(std::move(val));
  }
}

// Gives the overloaded fv2Decode one plain function of the exact pointer type decodePairs takes;
// encodeTime does the same for writing.
KWJSONReadError decodeTime(const json& v, platform::WallTime& out, const DecodeContext& cx) {
  return fv2Decode(v, out, cx);
}
void encodeTime(const platform::WallTime& v, json& out, const EncodeOptions& ex) {
  fv2Encode(v, out, ex);
}
// The value coding of the outer level: one forum's array of ids and times. The context is handed
// on, so in [1, [5, "x"]] the bad time is located as element 1 inside element 1.
template <class K>
KWJSONReadError decodeInner(const json& v, std::map<K, platform::WallTime>& out, const DecodeContext& cx) {
  return decodePairs<K, platform::WallTime>(v, out, cx, decodeTime);
}
template <class K>
void encodeInner(const std::map<K, platform::WallTime>& v, json& out, const EncodeOptions& ex) {
  encodePairs<K, platform::WallTime>(v, out, ex, encodeTime);
}

}  // namespace

KWJSONReadError fv2Decode(const json& v, ForumV2DraftIDStore& out, const DecodeContext& cx) {
  ObjectReader reader(v, cx);
  const json* locals = reader.requiredValue("locals");
  const json* remotes = reader.requiredValue("remotes");
  // A missing key is reported here, so this has to come before the two pointers are dereferenced.
  if (auto e = reader.finish()) return e;
  // Locals are written to out before remotes are looked at. After an error out may be half filled
  // and should be dropped, as decodeForumV2DraftIDStoreFile does.
  if (auto e = decodePairs<uint64_t, std::map<platform::UUID, platform::WallTime>>(
          *locals, out.locals, cx.child("locals"), decodeInner<platform::UUID>)) {
    return e;
  }
  return decodePairs<uint64_t, std::map<uint64_t, platform::WallTime>>(
      *remotes, out.remotes, cx.child("remotes"), decodeInner<uint64_t>);
}

// The options go down through both levels, so the innermost times are written in the epoch the
// caller chose.
void fv2Encode(const ForumV2DraftIDStore& v, json& out, const EncodeOptions& ex) {
  ObjectWriter writer(out, ex);
  encodePairs<uint64_t, std::map<platform::UUID, platform::WallTime>>(v.locals, writer.slot("locals"), ex,
                                                                      encodeInner<platform::UUID>);
  encodePairs<uint64_t, std::map<uint64_t, platform::WallTime>>(v.remotes, writer.slot("remotes"), ex,
                                                                encodeInner<uint64_t>);
}

// Takes the maps as they are, without the fv2Microseconds step the setters apply to times.
ForumV2DraftIDStore ForumV2DraftIDStoreInit(
    std::map<uint64_t, std::map<platform::UUID, platform::WallTime>> locals,
    std::map<uint64_t, std::map<uint64_t, platform::WallTime>> remotes) {
  return ForumV2DraftIDStore{std::move(locals), std::move(remotes)};
}

// Creates the forum's entry when needed and replaces an earlier time without comparing, so an
// older time can overwrite a newer one.
void ForumV2DraftIDStoreSetLocal(ForumV2DraftIDStore& store, const platform::UUID& localID, uint64_t forumID,
                                 platform::WallTime updateTime) {
  store.locals[forumID][localID] = fv2Microseconds(updateTime);
}

void ForumV2DraftIDStoreSetRemote(ForumV2DraftIDStore& store, uint64_t draftID, uint64_t forumID,
                                  platform::WallTime updateTime) {
  store.remotes[forumID][draftID] = fv2Microseconds(updateTime);
}

void ForumV2DraftIDStoreAddRemoteDrafts(ForumV2DraftIDStore& store,
                                        const std::vector<ForumV2RemoteDraft>& drafts, uint64_t forumID) {
  auto& inner = store.remotes[forumID];
  // For an id that occurs twice, the later element of the list wins, whichever time is greater.
  for (const auto& d : drafts) inner[d.draftID] = fv2Microseconds(d.updateTime);
}

void ForumV2DraftIDStoreRemoveRemotes(ForumV2DraftIDStore& store, const std::set<uint64_t>& draftIDs,
                                      uint64_t forumID) {
  // Looked up with find, because operator[] would add an entry for a forum the store does not
  // know.
  auto it = store.remotes.find(forumID);
  if (it == store.remotes.end()) return;
  for (uint64_t id : draftIDs) it->second.erase(id);
}

void ForumV2DraftIDStoreRemoveLocals(ForumV2DraftIDStore& store, const std::set<platform::UUID>& localIDs,
                                     uint64_t forumID) {
  auto it = store.locals.find(forumID);
  if (it == store.locals.end()) return;
  for (const auto& id : localIDs) it->second.erase(id);
}

// Sorts ids by comparing times: stored 20 against 20.5 on the server is a server update, stored 30
// against 29 a local update. Equal times land in no set. Local drafts play no part, and the store
// is not changed.
ForumV2DraftIDDiff ForumV2DraftIDStoreDiff(const ForumV2DraftIDStore& store,
                                           const std::vector<ForumV2RemoteDraftIDRecord>& serverList,
                                           uint64_t forumID) {
  std::map<uint64_t, platform::WallTime> server;
  for (const auto& record : serverList) server[record.draftID] = fv2Microseconds(record.updateTime);
  // Gives the reference below something to bind to for an unknown forum, so no map is copied in
  // either case.
  static const std::map<uint64_t, platform::WallTime> kNone;
  auto it = store.remotes.find(forumID);
  const auto& known = it == store.remotes.end() ? kNone : it->second;

  ForumV2DraftIDDiff diff;
  diff.forumID = forumID;
  for (const auto& [id, serverTime] : server) {
    auto k = known.find(id);
    if (k == known.end()) {
      diff.additions.insert(id);
    } else if (k->second > serverTime) {
      diff.localUpdates.insert(id);
    } else if (serverTime > k->second) {
      diff.serverUpdates.insert(id);
    }
  }
  // The second pass finds what the server no longer names. An empty server list therefore marks
  // every stored remote draft of the forum as deleted.
  for (const auto& [id, time] : known) {
    if (!server.count(id)) diff.deletions.insert(id);
  }
  return diff;
}

platform::Bytes encodeForumV2DraftIDStoreFile(const ForumV2DraftIDStore& store) {
  json out;
  // The epoch must match the one in decodeForumV2DraftIDStoreFile, or all times would shift by
  // 978307200 seconds.
  fv2Encode(store, out, EncodeOptions{KWDateEpoch::Since2001});
  return platform::toBytes(out.dump());
}

platform::Result<ForumV2DraftIDStore> decodeForumV2DraftIDStoreFile(const platform::Bytes& bytes) {
  json parsed;
  if (auto e = fv2ParseBytes(bytes, parsed)) return *e;
  ForumV2DraftIDStore store;
  if (auto e = fv2Decode(parsed, store, DecodeContext(KWDateEpoch::Since2001))) return *e;
  return store;
}

// A missing file or a released file manager gives an empty store that is not marked damaged. Only
// bytes that were read but could not be decoded set the flag.
ForumV2DraftIDStoreFile::Loaded ForumV2DraftIDStoreFile::load() {
  auto files = files_.lock();
  if (!files) return {};
  auto bytes = files->loadFromUserDisk(kForumV2DraftIDStoreFileName);
  if (!bytes) return {};
  auto store = decodeForumV2DraftIDStoreFile(*bytes);
  if (store.ok()) return {std::move(store.value()), false};
  // Kept for a look later rather than overwritten by the next save.
  const auto path = files->rootUserPath() / kForumV2DraftIDStoreFileName;
  // A failed move is reported but does not stop the load. The decoding error is reported in either
  // case, so one bad file can lead to two reports.
  if (auto moved = platform::moveAsideCorruptFile(path); !moved.ok()) {
    platform::reportStoredFileError(moved.error());
  }
  platform::reportStoredFileError(store.error());
  return {ForumV2DraftIDStore{}, true};
}

// The store is turned into bytes before the write is handed over, so later changes to it do not
// reach this write.
void ForumV2DraftIDStoreFile::save(const ForumV2DraftIDStore& store) {
  if (auto files = files_.lock())
    files->writeToUserDisk(kForumV2DraftIDStoreFileName, encodeForumV2DraftIDStoreFile(store));
}

}  // namespace tolvan
