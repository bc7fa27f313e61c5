#pragma once
// The accounts remembered on this device, for the login screen: one entry
// per user id, recorded after every completed messenger login (account name
// or mobile number, avatar, time) and refreshed from the user record at
// logout. Lives as long as the hub; the whole list is one keyed archive in
// the file manager's root folder, written after every change on the file
// manager's write queue. Main loop only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "net/KWLoginRememberItem.h"
#include "platform/foundation/Bytes.h"

namespace tolvan {

class KWLoginRememberManager : public KWManager, public KWNonSessionManager {
 public:
  static constexpr const char* kStoreName = "com.tolvan.quorvalen.KWLoginRememberV4.mox.dev";

  explicit KWLoginRememberManager(KWClientStream& stream);
  ~KWLoginRememberManager() override;

  // The map, loaded from the file at the first use.
  const std::map<std::uint64_t, KWLoginRememberItem>& uidToRememberItem();
  // Newest login first.
  std::vector<KWLoginRememberItem> rememberItems();
  std::optional<KWLoginRememberItem> firstUsernameItem();
  std::optional<KWLoginRememberItem> firstMobileNumberItem();
  std::optional<KWLoginRememberItem> itemForUID(std::uint64_t uid);
  // Exact match, letter case included.
  std::optional<KWLoginRememberItem> itemForUsername(const std::string& username);
  std::optional<KWLoginRememberItem> itemForMobileCountryCode(const std::string& countryCode,
                                                              const std::string& number);
  // Nothing without a user name; otherwise replaces the user's entry and saves.
  void addRememberItem(const KWLoginRememberItem& item);
  // Saves also when there was no such entry.
  void removeRememberItemForUID(std::uint64_t uid);

  // The archive of a map and back (an unreadable one gives no map).
  static std::optional<platform::Bytes> archive(const std::map<std::uint64_t, KWLoginRememberItem>& map);
  static std::optional<std::map<std::uint64_t, KWLoginRememberItem>> unarchive(const platform::Bytes& data);

  // --- KWNonSessionManager / KWEvents ----------------------------------------
  void streamDidLoadNonSessionManager() override;
  void willLogout() override;

 private:
  // One completed messenger login: the user's basic info first, then the entry.
  void rememberCurrentLogin();
  void save();

  std::optional<std::map<std::uint64_t, KWLoginRememberItem>> map_;
};

}  // namespace tolvan
