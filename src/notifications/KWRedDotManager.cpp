/*
 * Keeps a map of red dots by id, read from the user's archive on first use and written back whole
 * by save(). Adding news raises a dot only when it is newer than what is stored and was seen;
 * clearing stamps the dot as seen. Changes then go out twice, on the stream's notify bus and by id
 * on didUpdateStore_, whose signals the two filter methods narrow down. Once the session ends, the
 * subject completes and adding, clearing and saving do nothing, while lookups still answer.
 */
#include "notifications/KWRedDotManager.h"

#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "util/KWFileManager.h"
#include "util/KWInternalSettings.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

constexpr const char* kItemClass = "KWRedDotItem";
constexpr const char* kGamePrefix = "com.tolvan.reddot.game.";

// The archived form of one item: its three properties by name.
class ArchivedRedDotItem : public platform::Archivable {
 public:
  explicit ArchivedRedDotItem(KWRedDotItem item) : item(std::move(item)) {}
  explicit ArchivedRedDotItem(platform::KeyedUnarchiver& coder) {
    item.redDotId = coder.decodeString("redDotId").value_or("");
    auto created = coder.decodeDate("createdAt");
    // Without an id or a creation date a record cannot be compared with later news, so it is
    // marked invalid and store() drops it. A missing seenAt is fine and means not yet seen.
    if (!created || item.redDotId.empty()) valid = false;
    item.createdAt = created.value_or(platform::WallTime{});
    item.seenAt = coder.decodeDate("seenAt");
  }
  std::string archiveClassName() const override { return kItemClass; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    coder.encodeString(item.redDotId, "redDotId");
    coder.encodeDate(item.createdAt, "createdAt");
    if (item.seenAt)
      coder.encodeDate(*item.seenAt, "seenAt");
    else
      coder.encodeNull("seenAt");
  }

  KWRedDotItem item;
  bool valid = true;
};

// Registered during static initialization, before a manager reads its first store, so that the
// unarchiver can build this class from its name.
const bool kRegistered = platform::registerArchivable<ArchivedRedDotItem>(kItemClass);

KWLogSource redDotManagerLogSource(const KWRedDotManager* self) {
  return KWLogSource::instance("KWRedDotManager", self);
}

}  // namespace

KWRedDotManager::KWRedDotManager(KWClientStream& stream) : KWManager(stream, "KWRedDotManager") {
  (void)kRegistered;
  // Fixed at construction and not looked up again. Without a file manager the path stays empty,
  // and store() and save() then work in memory only.
  if (const auto& files = stream.managerFile()) storePath_ = files->rootUserPath() / kStoreFileName;
  // The listeners of an ended session are let go at once, not when the last
  // holder of this manager (a screen of that session) lets go: their
  // closures hold their screens, and a screen may hold this manager.
  sessionEnd_ = sessionLifetime().observeEnd([updates = didUpdateStore_] { updates.sendCompleted(); });
}

KWRedDotManager::~KWRedDotManager() {
  sessionEnd_.dispose();
  didUpdateStore_.sendCompleted();
}

std::string KWRedDotManager::gameRedDotIDForGameID(uint32_t gameID) {
  // The prefix ends in a dot and the next part starts with one, so game 42 gives
  // "com.tolvan.reddot.game..42", or "com.tolvan.reddot.game..test.42" on the test servers. Stored
  // records are keyed by this exact form; another spelling would lose track of them.
  return std::string(kGamePrefix) +
         (KWInternalSettings::sharedInstance().imServerUseTest() ? ".test." : ".") + std::to_string(gameID);
}

KWRedDotManager::Filter KWRedDotManager::gameRedDotFilter() {
  return [](const std::string& id) { return id.starts_with(kGamePrefix); };
}

std::map<std::string, KWRedDotItem>& KWRedDotManager::store() {
  if (store_) return *store_;
  // The map exists before the file is read, so each early return below leaves an empty store and
  // the load is not tried again.
  store_.emplace();
  if (storePath_.empty()) return *store_;
  auto files = stream().managerFile();
  auto data = files ? files->loadFromFullPath(storePath_) : std::nullopt;
  if (!data) return *store_;
  auto root = platform::KeyedUnarchiver::unarchivedValueFromData(*data, {kItemClass});
  const auto* dict = root ? root->as<platform::ArchiveValue::Dictionary>() : nullptr;
  if (!dict) {
    // Kept for whoever can still read it; the user starts without dots.
    KWLog::KWLogInfoSelf(redDotManagerLogSource(this), "redDotStore", 1,
                         "Unreadable red-dot store set aside");
    (void)platform::moveAsideCorruptFile(storePath_);
    return *store_;
  }
  std::string showing;
  for (const auto& [id, value] : *dict) {
    auto archived = value.objectAs<ArchivedRedDotItem>();
    // Skips an entry of another class, an incomplete one, or one whose own id differs from its
    // key. One bad entry does not cost the user the others.
    if (!archived || !archived->valid || archived->item.redDotId != id) continue;
    (*store_)[id] = archived->item;
    if (!archived->item.seenAt) showing += (showing.empty() ? "" : ", ") + id;
  }
  KWLog::KWLogInfoSelf(redDotManagerLogSource(this), "redDotStore", KWLogLevelInfo,
                       "Red dots loaded, showing: %@", showing.empty() ? std::string("none") : showing);
  return *store_;
}

bool KWRedDotManager::shouldShowRedDotWithId(const std::optional<std::string>& id) {
  if (!id) return false;
  auto& items = store();
  auto found = items.find(*id);
  return found != items.end() && !found->second.seenAt;
}

bool KWRedDotManager::shouldShowRedDotWithIDs(const std::vector<std::string>& ids) {
  for (const auto& id : ids)
    if (shouldShowRedDotWithId(id)) return true;
  return false;
}

void KWRedDotManager::addRedDots(const std::vector<KWRedDotItem>& items) {
  // News reaching a manager of an ended session is no one's: nothing is raised.
  if (hasSessionEnded()) return;
  auto& stored = store();
  bool changed = false;
  for (const auto& item : items) {
    auto found = stored.find(item.redDotId);
    if (found != stored.end()) {
      const KWRedDotItem& old = found->second;
      // The user looked after this news was made, so it counts as seen. With a dot seen at 10,
      // news made at 8 is skipped and news made at 12 goes on to the next check.
      if (old.seenAt && *old.seenAt > item.createdAt) continue;
      // Repeated or older news stops here; the same item delivered twice raises the dot once.
      if (old.createdAt >= item.createdAt) continue;
    }
    // The new record has no seenAt, so the dot shows again and redDotLastSeen goes back to empty.
    stored[item.redDotId] = KWRedDotItem{item.redDotId, item.createdAt, std::nullopt};
    KWLog::KWLogInfoSelf(redDotManagerLogSource(this), "addRedDots:", KWLogLevelInfo, "Red dot raised: %@",
                         item.redDotId);
    changed = true;
  }
  save();
  if (!changed) return;
  stream().notify()->notifyDidUpdateRedDotStore();
  // Sends each given id, even one skipped above, as long as the call stored something. An id here
  // means "look again", so listeners should ask shouldShowRedDotWithId and not assume that the dot
  // shows.
  for (const auto& item : items) didUpdateStore_.sendNext(item.redDotId);
}

bool KWRedDotManager::clearRedDotWithId(const std::optional<std::string>& id, bool broadcast) {
  if (!id || hasSessionEnded()) return false;
  auto& stored = store();
  const auto now = platform::clock().now();
  auto found = stored.find(*id);
  bool wasShowing = false;
  if (found == stored.end()) {
    // Clearing an id that was never raised still leaves a record, created and seen now. After a
    // clear at 100, news made at 50 therefore stays hidden.
    found = stored.emplace(*id, KWRedDotItem{*id, now, std::nullopt}).first;
  } else {
    // Has to be read before seenAt is set below, or the result would always be false.
    wasShowing = !found->second.seenAt;
  }
  found->second.seenAt = now;
  save();
  // Without broadcast the change is stored but nobody is told; with it, listeners hear of a clear
  // even when the dot was not showing.
  if (broadcast) {
    stream().notify()->notifyDidUpdateRedDotStore();
    didUpdateStore_.sendNext(*id);
  }
  return wasShowing;
}

std::optional<platform::WallTime> KWRedDotManager::redDotLastSeen(const std::string& id) {
  auto& stored = store();
  auto found = stored.find(id);
  // Empty both for an unknown id and for a dot that is raised but not yet seen.
  return found == stored.end() ? std::nullopt : found->second.seenAt;
}

rx::Signal<std::string> KWRedDotManager::didUpdateRedDotWithIDs(std::vector<std::string> ids) const {
  return didUpdateStore_.signal().filter([ids = std::move(ids)](const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  });
}

rx::Signal<std::string> KWRedDotManager::didUpdateRedDotWithUnionOfFilters(
    std::vector<Filter> filters) const {
  return didUpdateStore_.signal().filter([filters = std::move(filters)](const std::string& id) {
    // Calling an empty std::function throws, so an unset filter is passed over and accepts
    // nothing.
    for (const auto& f : filters)
      if (f && f(id)) return true;
    return false;
  });
}

void KWRedDotManager::save() {
  // After its session ended this manager's records are no one's to write.
  if (!store_ || storePath_.empty() || hasSessionEnded()) return;
  auto files = stream().managerFile();
  if (!files) return;
  platform::ArchiveValue::Dictionary root;
  for (const auto& [id, item] : *store_) root.emplace(id, std::make_shared<ArchivedRedDotItem>(item));
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(platform::ArchiveValue(std::move(root)));
  if (!data) return;
  files->writeToFullPath(storePath_, platform::Bytes(data->begin(), data->end()));
}

}  // namespace tolvan
