#pragma once
// Keeps the server's and the user's region as one pair in the app group
// ("com.tolvan.shared.regions", a keyed archive), loaded on first use. A
// device without that file gets its pair from the older places, in this
// order: the regions file of the data root ("com.tolvan.quorvalen.regions"),
// the server-region file of the data root ("com.tolvan.serverregion"), then
// the session's settings ("kKWServerRegionSetting", "kKWRegionSettingV2").
// An older place is cleared only once the new file holds the pair, so a
// failed write never loses the user's choice. Only the seven region codes
// are ever stored. Lives as long as the hub; main loop only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWRegions.h"

namespace tolvan {

class KWClientStream;
class KWFileManager;

class KWRegionManager : public std::enable_shared_from_this<KWRegionManager> {
 public:
  static constexpr const char* kLegacyRegionsFile = "com.tolvan.quorvalen.regions";
  static constexpr const char* kLegacyServerRegionFile = "com.tolvan.serverregion";
  static constexpr const char* kLegacyServerRegionKey = "kKWServerRegionSetting";
  static constexpr const char* kLegacyUserRegionKey = "kKWRegionSettingV2";

  // The settings store of the session lives above the hub's lower half; the
  // assembly binds it here.
  struct LegacySettings {
    // The session's settings dictionary (an empty object without a session).
    std::function<nlohmann::json()> read;
    // Removes the keys from the settings of `userID`'s session and saves;
    // does nothing when another session is current.
    std::function<void(uint64_t userID, const std::vector<std::string>& keys)> remove;
  };

  KWRegionManager(KWClientStream& stream, std::shared_ptr<KWFileManager> fileManager);

  void setLegacySettings(LegacySettings legacy) { legacy_ = std::move(legacy); }

  // The pair, loaded (and migrated) when none is cached; nullopt while no
  // place holds one. The files are read once per process: this manager is
  // their only writer (older versions wrote the legacy ones), and a screen
  // asks for the region many times a second while it lays out. The session's
  // settings are asked again at the next call, as a login brings them.
  std::optional<KWRegions> regions();
  // Caches the pair and writes the file (on the file manager's queue).
  void setRegions(const KWRegions& regions);
  // False, and nothing stored, for a code that is not one of the seven.
  bool setServerRegion(const std::string& region);
  bool setUserRegion(const std::string& region);

  std::optional<std::string> serverRegion();
  std::optional<std::string> userRegion();

 private:
  std::optional<KWRegions> loadMigrating();
  // The app group's file, then the data root's older files.
  std::optional<KWRegions> loadFromFiles();
  // Writes the pair; `written` runs on the main loop once the file reads
  // back as written.
  void write(const KWRegions& regions, std::function<void()> written);

  KWClientStream& stream_;
  std::shared_ptr<KWFileManager> fileManager_;
  LegacySettings legacy_;
  std::optional<KWRegions> regions_;
  bool filesRead_ = false;
};

}  // namespace tolvan
