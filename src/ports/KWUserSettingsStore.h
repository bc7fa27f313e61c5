#pragma once
// The signed-in user's own settings, one JSON object kept in the user's
// folder: the settings' manager of the session implements it
// (settings/KWSettingsManager), and a manager of another feature that keeps
// a key of its own there (the version alert's cool-down) takes it at its
// making (`uses<KWUserSettingsStore>()`); the login's binding finds it on
// the hub to clear the last tab index. Without a session, or with the
// settings left out of the app's list, there is none.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

// The chats tab's last tab index, which a new login clears.
inline constexpr const char* kKWDefaultTabbarIndexKeyV5 = "kKWDefaultTabbarIndexKeyV5";

class KWUserSettingsStore {
 public:
  virtual ~KWUserSettingsStore() = default;
  // The value of `key`; null when it is not set.
  virtual nlohmann::json objectForKeyedSubscript(const std::string& key) const = 0;
  virtual void setObject(const nlohmann::json& value, const std::string& key) = 0;
  virtual void removeObjectForKey(const std::string& key) = 0;
  // Writes the object to the user's folder.
  virtual void save() = 0;
};

}  // namespace tolvan
