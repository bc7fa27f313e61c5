#pragma once
// "MoxUser": one row per messenger user the account has met, with the
// operations of the user entity. Operations take the context they work in,
// run on its queue and never save; id lists are fetched once with "in".

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/store/ObjectContext.h"
#include "store/MoxModel.h"

namespace tolvan {

class MoxBuddyList;
class MoxDataClientSessionInfo;
class MoxTag;

// One signed-in client of the account holder on another device.
struct MoxClientSessionInfo {
  uint32_t clientType = 0;
  std::vector<uint8_t> deviceId;
  std::optional<uint32_t> clientStatus;  // the client's presence status, when it sent one
  uint32_t loginTime = 0;
  uint32_t logoutTime = 0;
  bool operator==(const MoxClientSessionInfo&) const = default;
};

class MoxUser : public MoxUserBase {
 public:
  using MoxUserBase::MoxUserBase;
  MoxUser() : MoxUserBase(nullptr) {}
  explicit operator bool() const { return object() != nullptr; }
  uint64_t userID() const { return static_cast<uint64_t>(userIDValue()); }

  // Presence statuses.
  static constexpr uint32_t kStatusOffline = 0;
  static constexpr uint32_t kStatusMobileInactive = 0x1100;
  static constexpr uint32_t kStatusMobileActive = 0x1200;
  static constexpr uint32_t kStatusMobileAppearOffline = 0x1201;
  static constexpr uint32_t kStatusPcAway = 0x2100;
  static constexpr uint32_t kStatusPcSilent = 0x2101;
  static constexpr uint32_t kStatusPcAppearOffline = 0x2201;
  static constexpr uint32_t kStatusPcBusy = 0x2202;
  static constexpr uint32_t kStatusPcGaming = 0x2203;
  static constexpr uint32_t kStatusPcOnline = 0x220A;

  // Of several rows with the id, the last one fetched.
  static MoxUser fetchUser(uint64_t userID, platform::store::ObjectContext& context);
  // Null context: null, nothing inserted.
  static MoxUser getOrCreateUser(uint64_t userID, platform::store::ObjectContext* context);
  // The stored rows in fetch order, then one new row per id without one, in
  // input order (a repeated id yields one row).
  static std::vector<MoxUser> getOrCreateUserArr(const std::vector<uint64_t>& userIDs,
                                                 platform::store::ObjectContext& context);
  static std::unordered_map<uint64_t, MoxUser> fetchUserArrMap(const std::vector<uint64_t>& userIDs,
                                                               platform::store::ObjectContext& context);
  // Buddies whose basic information never arrived.
  static std::vector<uint64_t> fetchNoBasicInfoBuddyIDArrContext(platform::store::ObjectContext& context);
  // Every user but the account holder goes offline (before a fresh buddy list).
  static void resetUserStatusesWithContext(platform::store::ObjectContext& context, uint64_t currentUserID);

  // The version dictionary. Reading a row without one writes an empty one.
  std::map<std::string, uint32_t> versionDictionary() const;
  std::optional<uint32_t> tagVersion() const { return version("tagVersion"); }
  std::optional<uint32_t> tagBuddyVersion() const { return version("tagBuddyVersion"); }
  std::optional<uint32_t> userSettingVersion() const { return version("userSettingVersion"); }
  std::optional<uint32_t> chatListVersion() const { return version("chatListVersion"); }
  std::optional<uint32_t> fbInfoVersion() const { return version("fbInfoVersionV1"); }
  // No value removes the key.
  void setTagVersion(std::optional<uint32_t> v) { setVersion("tagVersion", v); }
  void setTagBuddyVersion(std::optional<uint32_t> v) { setVersion("tagBuddyVersion", v); }
  void setUserSettingVersion(std::optional<uint32_t> v) { setVersion("userSettingVersion", v); }
  void setChatListVersion(std::optional<uint32_t> v) { setVersion("chatListVersion", v); }
  void setFbInfoVersion(std::optional<uint32_t> v) { setVersion("fbInfoVersionV1", v); }

  // Client class (client type >> 12: 0 desktop and web, 1 mobile) to the
  // account holder's signed-in client of that class.
  std::map<uint32_t, MoxClientSessionInfo> clientSessionDictionary() const;
  // Replaces the dictionary whole; a later session of a class wins.
  void updateClientSessionInfo(const std::vector<MoxClientSessionInfo>& sessions);
  // The same from the other sessions of a login info reply or a session notify.
  void updateClientSessionInfo(const std::vector<std::shared_ptr<MoxDataClientSessionInfo>>& sessions);
  // Whether this device shows local notifications for new messages: while a
  // desktop or web client is signed in, only when it is offline or away.
  bool showLocalNotif() const;

  MoxBuddyList partOfBuddyList() const;
  bool isBuddy() const;
  std::vector<MoxTag> taggedAs() const;

 private:
  std::optional<uint32_t> version(const char* key) const;
  void setVersion(const char* key, std::optional<uint32_t> v);
};

}  // namespace tolvan
