/*
 * Holds one word of flag bits per setting type in a map, answers reads from it and sends changes
 * to the server. A switch becomes a whole new word, and a requested change reaches the map only
 * after the reply confirms it. Confirmed requests and syncs meet in
 * digestMoxDataUserSettingSetReply, which has managerUpdateSetting merge, save and signal, and
 * then stores the version. updateSettings works the other way round: version first, then the map
 * is replaced. The data-saving mode is separate and lives in the user defaults under a key for
 * each user.
 */
#include "settings/KWUserSettingManager.h"

#include "hub/KWClientStream.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/Reachability.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxDataUserSetting.h"
#include "protocol/MoxDataUserSettingListGetReply.h"
#include "protocol/MoxDataUserSettingSetReply.h"
#include "protocol/MoxDataUserSettingSetRequest.h"
#include "store/KWStoreWrite.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxUser.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"

namespace tolvan {

namespace {

constexpr uint32_t kCmdUserSettingListGet = 298;
constexpr uint32_t kCmdUserSettingSet = 299;
// Serves as the archived class name, the registration name and the class list passed when reading,
// so the three must stay the same for stored words to load.
constexpr const char* kSettingClass = "MoxDataUserSetting";

KWLogSource userSettingManagerLogSource(const KWUserSettingManager* self) {
  return KWLogSource::instance("KWUserSettingManager", self);
}

// One stored word, archived by its two fields' names.
class ArchivedUserSetting : public platform::Archivable {
 public:
  ArchivedUserSetting(uint32_t type, uint32_t value) : type(type), value(value) {}
  // The archive holds 64-bit numbers, but encodeWithCoder fills them from 32-bit fields, so the
  // casts lose nothing from words written by this class.
  explicit ArchivedUserSetting(platform::KeyedUnarchiver& coder)
      : type(static_cast<uint32_t>(coder.decodeUInt64("type"))),
        value(static_cast<uint32_t>(coder.decodeUInt64("value"))) {}
  std::string archiveClassName() const override { return kSettingClass; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    coder.encodeUInt64(type, "type");
    coder.encodeUInt64(value, "value");
  }
  uint32_t type;
  uint32_t value;
};

// Registration is a side effect of initialising this constant. Its value has no use, and the
// manager's constructor merely mentions it.
const bool kUserSettingRegistered = platform::registerArchivable<ArchivedUserSetting>(kSettingClass);

struct SwitchInfo {
  uint32_t type;
  uint32_t bit;
  uint32_t base;  // the word when the type is not in the local copy
};

// Chat from strangers starts off: the base of type 1 is 14, not the schema's 15.
std::optional<SwitchInfo> switchInfo(int settingSwitch) {
  // 14 is binary 01110, so bit 1 is off and bit 2 is on; 31 has its five lowest bits set. This
  // matches what the readers answer for a missing type: stranger chat off, friend requests and
  // previews on. Change a base and its reader's default together.
  switch (settingSwitch) {
    case KWUserSettingSwitchStrangerChat:
      return SwitchInfo{KWUserSettingManager::kSettingMessage, 1, 14};
    case KWUserSettingSwitchStrangerRequest:
      return SwitchInfo{KWUserSettingManager::kSettingMessage, 2, 14};
    case KWUserSettingSwitchPreviewContent:
      return SwitchInfo{KWUserSettingManager::kSettingPush, 2, 31};
    case KWUserSettingSwitchGameReminder:
      return SwitchInfo{KWUserSettingManager::kSettingPush, 16, 31};
    default:
      return std::nullopt;
  }
}

}  // namespace

KWUserSettingManager::KWUserSettingManager(KWClientStream& stream)
    : KWManager(stream, "KWUserSettingManager"), userID_(stream.currentUserID()) {
  (void)kUserSettingRegistered;
  // With no file manager or a user ID of 0 the path stays empty, and both loading and saving then
  // return early.
  if (const auto& files = stream.managerFile(); files && userID_ != 0)
    archivePath_ = files->rootUserPath() / kArchiveFileName;
  reachability_ = platform::net::Reachability::shared();
}

void KWUserSettingManager::start() {
  if (auto router = stream().moxPacketRouter()) {
    // Ends with the session: a later session's syncs never reach this copy.
    router->onSync<MoxDataUserSettingSetRequest, MoxDataUserSettingSetReply>(
        kCmdUserSettingSet, sessionLifetime(), platform::bindWeak(this, &KWUserSettingManager::applySync));
  }
}

KWUserSettingManager::~KWUserSettingManager() {
  didUpdateSetting_.sendCompleted();
}

void KWUserSettingManager::streamDidLoadAllManagers() {
  auto files = stream().managerFile();
  if (archivePath_.empty() || !files) return;
  // The map is rebuilt from the file, so a second call does not mix old words with loaded ones.
  settings_.clear();
  auto data = files->loadFromFullPath(archivePath_);
  if (data) {
    auto root = platform::KeyedUnarchiver::unarchivedValueFromData(*data, {kSettingClass});
    const auto* dict = root ? root->as<platform::ArchiveValue::Dictionary>() : nullptr;
    if (dict) {
      // The setting's own type field becomes the map key; the dictionary's text key is not read.
      // An item that does not come out as a setting is skipped.
      for (const auto& [key, item] : *dict)
        if (auto setting = item.objectAs<ArchivedUserSetting>()) settings_[setting->type] = setting->value;
    } else {
      // Kept for whoever can still read it; the flags start from their defaults.
      KWLog::KWLogInfoSelf(userSettingManagerLogSource(this), "streamDidLoadAllManagers", 1,
                           "Unreadable user settings set aside");
      (void)platform::moveAsideCorruptFile(archivePath_);
    }
  }
  // Also covers an archive that was set aside or held no words. What gets written is an empty
  // dictionary and not the default words, so a later load still finds no types and the readers
  // keep using their defaults.
  if (!data || settings_.empty()) saveUserSettings();
  KWLog::KWLogInfoSelf(userSettingManagerLogSource(this), "streamDidLoadAllManagers", KWLogLevelInfo,
                       "User settings loaded: %@", describeSettings());
}

// The default counts only when the type has no word; a stored word decides even when it is 0. With
// type 1 stored as 14, bit 1 gives 14 & 1 = 0, so false, and bit 2 gives 14 & 2 = 2, so true.
bool KWUserSettingManager::flag(uint32_t type, uint32_t bit, bool missing) const {
  auto found = settings_.find(type);
  return found == settings_.end() ? missing : (found->second & bit) != 0;
}

bool KWUserSettingManager::acceptMessageFromStranger() const {
  return flag(kSettingMessage, 1, false);
}
bool KWUserSettingManager::acceptFriendRequestFromStranger() const {
  return flag(kSettingMessage, 2, true);
}
bool KWUserSettingManager::showNotificationPreview() const {
  return flag(kSettingPush, 2, true);
}
// The reminder brings its own type, bit and default, so a new reminder of this kind needs no
// change here.
bool KWUserSettingManager::allowsNotification(const KWNotificationSwitch& reminder) const {
  return flag(reminder.type, reminder.bit, reminder.byDefault);
}

rx::Signal<rx::Unit> KWUserSettingManager::updateSetting(int settingSwitch, bool value) {
  auto info = switchInfo(settingSwitch);
  if (!info) return rx::Signal<rx::Unit>::error(kNilParamError());
  auto found = settings_.find(info->type);
  // A request carries the whole word, so the new one starts from the current word to keep the
  // other bits. With no type 1 word, turning stranger chat on sends 14 | 1 = 15, and turning
  // friend requests off sends 14 & ~2 = 12. The word is worked out at this call, not at
  // subscription.
  uint32_t word = found == settings_.end() ? info->base : found->second;
  word = value ? (word | info->bit) : (word & ~info->bit);
  auto setting = std::make_shared<MoxDataUserSetting>();
  setting->setType(info->type);
  setting->setValue(word);
  return requestSetUserSetting(setting);
}

rx::Signal<rx::Unit> KWUserSettingManager::requestSetUserSetting(
    const std::shared_ptr<MoxDataUserSetting>& setting) {
  auto request = std::make_shared<MoxDataUserSettingSetRequest>();
  request->setSettings({setting});
  // The signal can outlive the manager, so it holds only a weak reference. A reply that arrives
  // after the manager is gone ends in the cancelled error. The request is captured as well,
  // because its words are what gets applied.
  auto weak = platform::weakSelf(this);
  return moxRequest<MoxDataUserSettingSetReply>(
             *this,
             [request](MoxTCPClient& c) { return c.sendPacketWithCommand(kCmdUserSettingSet, request); })
      .flattenMap([weak, request](const MoxReply<MoxDataUserSettingSetReply>& reply) -> rx::Signal<rx::Unit> {
        auto self = weak.lock();
        if (!self) return rx::Signal<rx::Unit>::error(platform::Error::cancelled());
        // Only a set reply confirms the change: a reply of another kind, or
        // one without the new version (an empty body), ends with a value and
        // changes nothing, neither the local copy nor the stored version.
        auto body = moxBodyAs<MoxDataUserSettingSetReply>(reply.packet);
        if (!body || !body->settingVersion()) return rx::Signal<rx::Unit>::just(rx::Unit());
        return self->digestMoxDataUserSettingSetReply(body, request);
      });
}

rx::Signal<rx::Unit> KWUserSettingManager::digestMoxDataUserSettingSetReply(
    const std::shared_ptr<MoxDataUserSettingSetReply>& reply,
    const std::shared_ptr<MoxDataUserSettingSetRequest>& request) {
  if (!reply || !request) return rx::Signal<rx::Unit>::error(kNilParamError());
  // What was sent is the new state; the reply carries only the version.
  managerUpdateSetting(request->settings());
  // Taken as plain values because the store write may run after this manager is gone.
  const uint64_t userID = userID_;
  // requestSetUserSetting passes on only replies that have a version, so the 0 can apply only to
  // other callers, such as applySync.
  const uint32_t version = reply->settingVersion().value_or(0);
  return kwStoreWrite(std::weak_ptr<MoxCoreDataStack>(stream().moxStorage()),
                      [userID, version](MoxCoreDataStack& stack) {
                        // Without a user record the version is not stored, but the words applied
                        // above stay.
                        if (auto user = MoxUser::fetchUser(userID, *stack.privateContext()))
                          user.setUserSettingVersion(version);
                      })
      .deliverOn(rx::Scheduler::main());
}

void KWUserSettingManager::managerUpdateSetting(
    const std::vector<std::shared_ptr<MoxDataUserSetting>>& settings) {
  // Types that are not in the list keep their words. An entry without a type is skipped, and one
  // without a value stores 0, which turns all its flags off.
  for (const auto& setting : settings)
    if (setting && setting->type()) settings_[*setting->type()] = setting->value().value_or(0);
  saveUserSettings();
  KWLog::KWLogInfoSelf(userSettingManagerLogSource(this), "managerUpdateSetting:", KWLogLevelInfo,
                       "User settings now: %@", describeSettings());
  // Sent last, so a subscriber that reads the flags in its handler gets the new words.
  didUpdateSetting_.sendNext(rx::Unit());
}

std::string KWUserSettingManager::describeSettings() const {
  std::string words;
  for (const auto& [type, value] : settings_)
    words += (words.empty() ? "" : ", ") + std::to_string(type) + "=" + std::to_string(value);
  return words.empty() ? std::string("none") : words;
}

void KWUserSettingManager::saveUserSettings() {
  auto files = stream().managerFile();
  // In each of these cases nothing is written, while the map in memory keeps its change. The
  // session check stops a late reply from writing to the folder of a session that is over.
  if (archivePath_.empty() || !files || hasSessionEnded()) return;
  platform::ArchiveValue::Dictionary dict;
  for (const auto& [type, value] : settings_)
    dict[std::to_string(type)] = platform::ArchiveValue(std::make_shared<ArchivedUserSetting>(type, value));
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(platform::ArchiveValue(std::move(dict)));
  // When archiving fails, the file on disk stays as it was.
  if (!data) return;
  files->writeToFullPath(archivePath_, platform::Bytes(data->begin(), data->end()));
}

rx::Signal<rx::Unit> KWUserSettingManager::updateSettings() {
  // The request holds the stack and the manager weakly and the user ID by value, so waiting for an
  // answer keeps neither of them alive.
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  auto weak = platform::weakSelf(this);
  const uint64_t userID = userID_;
  return moxRequest<MoxDataUserSettingListGetReply>(
             *this, [](MoxTCPClient& c) { return c.sendEmptyBodyPacketWithCommand(kCmdUserSettingListGet); })
      .flattenMap([weakStack, weak, userID](const MoxReply<MoxDataUserSettingListGetReply>& answer) {
        const auto reply = answer.body;
        // The map is replaced only in the step after this write, so an error from the request or
        // the write leaves the old words in place.
        return kwStoreWrite(weakStack,
                            [reply, userID](MoxCoreDataStack& stack) {
                              if (auto user = MoxUser::fetchUser(userID, *stack.privateContext()))
                                user.setUserSettingVersion(reply->settingVersion().value_or(0));
                            })
            .deliverOn(rx::Scheduler::main())
            .map([weak, reply](const rx::Unit&) {
              // Types the server did not send are dropped.
              if (auto self = weak.lock(); self && !self->hasSessionEnded()) {
                // Clearing first turns the merge in managerUpdateSetting into a replacement. With
                // 1=14 and 2=31 held and only 1=15 received, 1=15 is left and type 2 goes back to
                // its defaults. Observers hear of it once, after the refill.
                self->settings_.clear();
                self->managerUpdateSetting(reply->settings());
              }
              // The value is sent even when the manager is gone or its session has ended, so it
              // does not prove that the map was replaced.
              return rx::Unit();
            });
      });
}

// Takes the same path as a confirmed request, so the map, the file, the observers and the stored
// version are handled alike. An error from the store write is ignored here; the words have been
// applied by then.
void KWUserSettingManager::applySync(
    const MoxSync<MoxDataUserSettingSetRequest, MoxDataUserSettingSetReply>& sync) {
  // Both bodies or nothing: the request is the new state, the reply its version.
  if (!sync.envelope->replyBody() || !sync.envelope->requestBody()) return;
  // Bound to the session, so a write still waiting when the session (or the
  // process) ends is let go with it instead of holding its state forever.
  digestMoxDataUserSettingSetReply(sync.reply, sync.request)
      .subscribe(
          sessionLifetime(), [](const rx::Unit&) {}, [](const platform::Error&) {});
}

// For user 42 the key ends in ".42", so each user of the device has a separate mode.
std::string KWUserSettingManager::dataSavingModeKey() const {
  return std::string(kDataSavingKeyPrefix) + "." + std::to_string(userID_);
}

bool KWUserSettingManager::enabledDataSavingMode() {
  // Read from the defaults once and then cached, so a later change made there by other code is not
  // noticed by this manager.
  if (!dataSavingModeOn_)
    dataSavingModeOn_ = platform::UserDefaults::standard()->boolForKey(dataSavingModeKey());
  return *dataSavingModeOn_;
}

void KWUserSettingManager::updateDataSavingSetting(bool enabled) {
  // The cache is updated along with the stored value, as enabledDataSavingMode() does not read the
  // defaults again once it is filled.
  dataSavingModeOn_ = enabled;
  auto defaults = platform::UserDefaults::standard();
  defaults->setBool(enabled, dataSavingModeKey());
  (void)defaults->synchronize();
}

bool KWUserSettingManager::enableLoadImageInWebview() {
  if (!enabledDataSavingMode()) return true;
  // Without a reachability object the answer is no, as if off Wi-Fi. The status is read at each
  // call, so a network change counts from the next question on.
  return reachability_ && reachability_->status() == platform::net::NetworkStatus::ReachableViaWiFi;
}

}  // namespace tolvan
