/*
 * Keeps a list of the accounts that have logged in, one entry per user id, in a single archive
 * file. A login signal leads to rememberCurrentLogin, which refreshes the user's info, builds an
 * entry and hands it to addRememberItem; that replaces the old entry and saves the whole list.
 * Logout takes the same path with the existing entry and the latest name and avatar. Readers and
 * writers share one map, which uidToRememberItem loads on first use, so it has to be called before
 * the map is changed.
 */
#include "account/login/KWLoginRememberManager.h"

#include <algorithm>

#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

// This name is written into the file and is the one class admitted when reading, so changing it
// would make lists already saved unreadable.
constexpr const char* kItemClass = "KWLoginRememberItem";

// One entry in the archive: its seven properties by name.
class RememberRecord : public platform::Archivable {
 public:
  explicit RememberRecord(KWLoginRememberItem item) : item_(std::move(item)) {}
  // The keys must match those in encodeWithCoder. Missing mobile fields are read as empty strings,
  // while a missing username, avatar or login time stays unset.
  explicit RememberRecord(platform::KeyedUnarchiver& coder) {
    item_.mobileCountry = coder.decodeString("mobileCountry").value_or("");
    item_.mobileCountryCode = coder.decodeString("mobileCountryCode").value_or("");
    item_.mobileNumber = coder.decodeString("mobileNumber").value_or("");
    item_.username = coder.decodeString("username");
    item_.userId = coder.decodeUInt64("userId");
    item_.avatarId = coder.decodeBytes("avatarId");
    item_.lastLogin = coder.decodeDate("lastLogin");
  }
  std::string archiveClassName() const override { return kItemClass; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    coder.encodeString(item_.mobileCountry, "mobileCountry");
    coder.encodeString(item_.mobileCountryCode, "mobileCountryCode");
    coder.encodeString(item_.mobileNumber, "mobileNumber");
    // Optional values are written only when present, so that an absent key reads back as unset and
    // not as an empty value.
    if (item_.username) coder.encodeString(*item_.username, "username");
    coder.encodeUInt64(item_.userId, "userId");
    if (item_.avatarId) coder.encodeBytes(*item_.avatarId, "avatarId");
    if (item_.lastLogin) coder.encodeDate(*item_.lastLogin, "lastLogin");
  }
  const KWLoginRememberItem& item() const { return item_; }

 private:
  KWLoginRememberItem item_;
};

void registerRecordClass() {
  // The static's initializer runs once, however often unarchive is called.
  static const bool registered = [] {
    platform::registerArchivableClass(
        kItemClass, [](platform::KeyedUnarchiver& coder) { return std::make_shared<RememberRecord>(coder); });
    return true;
  }();
  (void)registered;
}

// Entries without a time sort last; ties keep the map's order (user id).
bool newerFirst(const KWLoginRememberItem& a, const KWLoginRememberItem& b) {
  // The comparison is strict, as std::stable_sort requires: two equal times, or two missing ones,
  // give false both ways.
  if (a.lastLogin && b.lastLogin) return *a.lastLogin > *b.lastLogin;
  return a.lastLogin.has_value() && !b.lastLogin.has_value();
}

}  // namespace

KWLoginRememberManager::KWLoginRememberManager(KWClientStream& stream)
    : KWManager(stream, "KWLoginRememberManager") {}

KWLoginRememberManager::~KWLoginRememberManager() = default;

std::optional<platform::Bytes> KWLoginRememberManager::archive(
    const std::map<std::uint64_t, KWLoginRememberItem>& map) {
  platform::ArchiveValue::Dictionary root;
  // Keys are the ids in decimal, so user 42 is stored under "42"; unarchive checks each key
  // against the same form.
  for (const auto& [uid, item] : map)
    root.emplace(std::to_string(uid), std::make_shared<RememberRecord>(item));
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(platform::ArchiveValue(std::move(root)));
  if (!data) return std::nullopt;
  return platform::Bytes(data->begin(), data->end());
}

// Gives nothing when the data cannot be decoded or its root is not a dictionary. A single bad
// entry is skipped and the rest are kept.
std::optional<std::map<std::uint64_t, KWLoginRememberItem>> KWLoginRememberManager::unarchive(
    const platform::Bytes& data) {
  registerRecordClass();
  auto root = platform::KeyedUnarchiver::unarchivedValueFromData(data, {kItemClass});
  if (!root) return std::nullopt;
  const auto* dictionary = root->as<platform::ArchiveValue::Dictionary>();
  if (!dictionary) return std::nullopt;
  std::map<std::uint64_t, KWLoginRememberItem> map;
  for (const auto& [key, value] : *dictionary) {
    auto record = value.objectAs<RememberRecord>();
    // The key and the entry's own id must agree, or the entry is not ours.
    if (!record || std::to_string(record->item().userId) != key) continue;
    map.emplace(record->item().userId, record->item());
  }
  return map;
}

const std::map<std::uint64_t, KWLoginRememberItem>& KWLoginRememberManager::uidToRememberItem() {
  TOLVAN_ASSERT_MAIN();
  if (!map_) {
    // The map is created before the file is tried, so a missing or unreadable file gives an empty
    // list and is not read again on later calls.
    map_.emplace();
    if (const auto& files = stream().managerFile()) {
      if (auto data = files->loadFromRoot(kStoreName)) {
        if (auto loaded = unarchive(*data)) map_ = std::move(*loaded);
      }
    }
  }
  return *map_;
}

// Returns copies, latest login first, so callers may change them without touching the stored list.
std::vector<KWLoginRememberItem> KWLoginRememberManager::rememberItems() {
  std::vector<KWLoginRememberItem> items;
  for (const auto& [uid, item] : uidToRememberItem()) items.push_back(item);
  std::stable_sort(items.begin(), items.end(), newerFirst);
  return items;
}

// As the items are sorted, the first match is the username entry with the latest login.
std::optional<KWLoginRememberItem> KWLoginRememberManager::firstUsernameItem() {
  for (auto& item : rememberItems())
    if (item.isUsernameItem()) return item;
  return std::nullopt;
}

std::optional<KWLoginRememberItem> KWLoginRememberManager::firstMobileNumberItem() {
  for (auto& item : rememberItems())
    if (item.isMobileItem()) return item;
  return std::nullopt;
}

std::optional<KWLoginRememberItem> KWLoginRememberManager::itemForUID(std::uint64_t uid) {
  const auto& map = uidToRememberItem();
  auto it = map.find(uid);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

// Walks the map by user id and not by time: if two entries carry the same name, the one with the
// lower id is returned. The match is exact, including case.
std::optional<KWLoginRememberItem> KWLoginRememberManager::itemForUsername(const std::string& username) {
  for (const auto& [uid, item] : uidToRememberItem())
    if (item.username && *item.username == username) return item;
  return std::nullopt;
}

// Code and number must both equal the stored strings exactly; neither is normalized here.
std::optional<KWLoginRememberItem> KWLoginRememberManager::itemForMobileCountryCode(
    const std::string& countryCode, const std::string& number) {
  for (const auto& [uid, item] : uidToRememberItem())
    if (item.mobileCountryCode == countryCode && item.mobileNumber == number) return item;
  return std::nullopt;
}

void KWLoginRememberManager::addRememberItem(const KWLoginRememberItem& item) {
  // An item without a username is ignored, and an entry already stored for that user stays as it
  // was.
  if (!item.username) return;
  // Called for its loading: map_ may still be unset, and saving without the entries on disk would
  // overwrite them.
  uidToRememberItem();
  (*map_)[item.userId] = item;
  save();
}

void KWLoginRememberManager::removeRememberItemForUID(std::uint64_t uid) {
  uidToRememberItem();
  // An unknown id erases nothing, though the file is still rewritten.
  map_->erase(uid);
  save();
}

void KWLoginRememberManager::save() {
  const auto& files = stream().managerFile();
  // A list that was never loaded is not written, so it cannot replace the one on disk.
  if (!files || !map_) return;
  // A failed write is logged by the file manager; the list stays in memory
  // and the next save writes all of it again.
  if (auto data = archive(*map_)) files->writeToRoot(kStoreName, std::move(*data));
}

void KWLoginRememberManager::streamDidLoadNonSessionManager() {
  auto login = stream().manager<KWLoginManager>();
  if (!login) return;
  // The subscription is bound to the session's lifetime, and the weak pointer keeps the callback
  // from holding the manager alive.
  login->onTCPLogin().subscribe(sessionLifetime(), [weak = platform::weakSelf(this)](const rx::Unit&) {
    auto me = weak.lock();
    if (!me) return;
    me->rememberCurrentLogin();
  });
}

void KWLoginRememberManager::rememberCurrentLogin() {
  const std::uint64_t uid = stream().currentUserID();
  auto users = stream().manager<KWUserManager>();
  // An id of 0 means that nobody is signed in, so there is no one to remember.
  if (uid == 0 || !users) return;
  auto weak = platform::weakSelf(this);
  // The user's basic info brought up to date first; the entry is made from
  // the user's record as it then stands.
  users->updatedInfoUserVMsForUserIDs(KWUserManager::InfoKind::Basic, {uid})
      .take(1)
      .subscribe(
          sessionLifetime(),
          [weak, uid](const KWUserManager::UserVMList& updated) {
            auto self = weak.lock();
            // The update answers later, and by then the user may have logged out or another may
            // have logged in. The mobile details and the time read below would then belong to a
            // different login.
            if (!self || self->stream().currentUserID() != uid) return;
            std::shared_ptr<KWUserVM> user;
            // The list may hold null entries, so each is checked before its id is compared.
            for (const auto& vm : updated)
              if (vm && vm->userId == uid) user = vm;
            if (!user) return;
            KWLoginRememberItem item;
            item.username = user->username;
            item.userId = user->userId;
            item.avatarId = user->avatarId;
            // Set only by a mobile login (or a mobile sign-up's first one).
            if (auto login = self->stream().manager<KWLoginManager>()) {
              // Empty strings stand for a login without a number. The entry is replaced whole, so
              // these values also overwrite a number stored earlier for this user.
              item.mobileCountryCode = login->mobileLoginMobileCountryCode().value_or("");
              item.mobileNumber = login->mobileLoginMobileNumber().value_or("");
              item.mobileCountry = login->mobileLoginMobileCountry().value_or("");
            }
            // This is the time the info update answered, slightly after the login itself;
            // newerFirst sorts by it.
            item.lastLogin = platform::clock().now();
            self->addRememberItem(item);
          },
          // A failed update remembers nothing for this login; later ones go on.
          [](const platform::Error&) {});
}

// Picks up a name or avatar changed during the session. The login time and mobile fields are left
// alone, so logging out does not move the entry in the sorted list.
void KWLoginRememberManager::willLogout() {
  KWManager::willLogout();
  const std::uint64_t uid = stream().currentUserID();
  if (uid == 0) return;
  auto entry = itemForUID(uid);
  auto users = stream().manager<KWUserManager>();
  auto user = users ? users->userVMForUserID(uid) : nullptr;
  // Only an existing entry is refreshed: an account removed from the list during the session is
  // not put back by logging out.
  if (!entry || !user) return;
  entry->username = user->username;
  entry->userId = user->userId;
  entry->avatarId = user->avatarId;
  addRememberItem(*entry);
}

}  // namespace tolvan
