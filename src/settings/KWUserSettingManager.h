#pragma once
// The user's privacy and push flags as the messenger server keeps them (one
// 32-bit word per setting type), replaced with every session. Keeps a local
// copy in the user's folder, fetches the whole list when the login reports a
// new setting version (298), changes one flag on request (299) and follows
// the changes the user's other devices make (the sync of 299). Also keeps
// this device's data-saving mode, which never reaches the server.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "ports/KWMessengerSettings.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "settings/ports/KWNotificationSettings.h"
#include "webapi/KWWebImageLoadingSetting.h"

namespace platform::net {
class Reachability;
}

namespace tolvan {

template <class Request, class Reply>
struct MoxSync;
class MoxDataUserSetting;
class MoxDataUserSettingSetReply;
class MoxDataUserSettingSetRequest;

// The flags a screen can switch, by number.
enum KWUserSettingSwitch : int {
  KWUserSettingSwitchStrangerChat = 0,
  KWUserSettingSwitchStrangerRequest = 1,
  KWUserSettingSwitchPreviewContent = 2,
  // Type 2 bit 16: the reminders a feature schedules at the end of a wait
  // (the draw's cooldown), read through KWNotificationSettings.
  KWUserSettingSwitchGameReminder = 3,
};

class KWUserSettingManager : public KWManager,
                             public KWWebImageLoadingSetting,
                             public KWNotificationSettings,
                             public KWMessengerSettings {
 public:
  static constexpr uint32_t kSettingMessage = 1;
  static constexpr uint32_t kSettingPush = 2;
  static constexpr const char* kArchiveFileName = "com.quorvalin.usersettingsmanager.usersettitng.v2";
  static constexpr const char* kDataSavingKeyPrefix = "usersetting.datasaving";

  explicit KWUserSettingManager(KWClientStream& stream);
  ~KWUserSettingManager() override;
  // Hears the setting syncs (see KWManager::make).
  void start() override;

  // Loads the local copy (an unreadable or missing one starts empty and is
  // written at once).
  void streamDidLoadAllManagers() override;

  // --- Answers from the local copy (their value when the type is missing) --
  bool acceptMessageFromStranger() const override;  // type 1 bit 1; NO
  bool acceptFriendRequestFromStranger() const;     // type 1 bit 2; YES
  bool showNotificationPreview() const override;    // type 2 bit 2; YES
  // A feature's reminder switch (KWNotificationSettings).
  bool allowsNotification(const KWNotificationSwitch& reminder) const override;
  // The local copy: type -> flag word.
  const std::map<uint32_t, uint32_t>& settings() const { return settings_; }

  // Sets or clears one flag on the server (sent on subscription); the local
  // copy takes the sent word once the server confirms. A switch outside 0-3
  // fails with the manager's parameter error and sends nothing.
  rx::Signal<rx::Unit> updateSetting(int settingSwitch, bool value);
  // Fetches the whole list (298), stores its version on the user's record
  // and replaces the local copy with it.
  rx::Signal<rx::Unit> updateSettings() override;
  rx::Signal<rx::Unit> requestSetUserSetting(const std::shared_ptr<MoxDataUserSetting>& setting);
  // Applies a confirmed set: the sent words into the local copy at once, then
  // the reply's version onto the user's record.
  rx::Signal<rx::Unit> digestMoxDataUserSettingSetReply(
      const std::shared_ptr<MoxDataUserSettingSetReply>& reply,
      const std::shared_ptr<MoxDataUserSettingSetRequest>& request);
  // Merges the words into the local copy, writes it and tells didUpdateSetting.
  void managerUpdateSetting(const std::vector<std::shared_ptr<MoxDataUserSetting>>& settings);
  void saveUserSettings();
  // One value after every change of the local copy; completes with the manager.
  rx::Signal<rx::Unit> didUpdateSetting() const { return didUpdateSetting_.signal(); }

  // --- Data saving (this device, per user) ---------------------------------
  std::string dataSavingModeKey() const;
  bool enabledDataSavingMode();
  void updateDataSavingSetting(bool enabled);
  // Pictures in web pages: always without data saving, else on Wi-Fi only.
  bool enableLoadImageInWebview() override;

 private:
  void applySync(const MoxSync<MoxDataUserSettingSetRequest, MoxDataUserSettingSetReply>& sync);
  bool flag(uint32_t type, uint32_t bit, bool missing) const;
  // "1=15, 2=31" for the log ("none" when empty).
  std::string describeSettings() const;

  // Fixed when the manager is made: a manager kept past a user switch never
  // writes another user's file.
  uint64_t userID_ = 0;
  std::filesystem::path archivePath_;
  std::map<uint32_t, uint32_t> settings_;
  std::optional<bool> dataSavingModeOn_;
  std::shared_ptr<platform::net::Reachability> reachability_;
  rx::Subject<rx::Unit> didUpdateSetting_;
};

}  // namespace tolvan
