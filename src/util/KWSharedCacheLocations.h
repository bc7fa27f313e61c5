#pragma once
// Places and keys in the app group's shared container: the current session,
// per-user tokens, settings and caches, the theme and the regions.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tolvan {

class KWSharedCacheLocations {
 public:
  // "group.com.tolvan.quorvalen": the app group, its user-defaults suite and
  // the keychain access group of device identifiers and cipher keys.
  static std::string groupIdentifier();
  static std::optional<std::filesystem::path> containerRootURL();
  // container / "Caches" / user id.
  static std::filesystem::path containerURLForUserID(uint64_t userID);
  static std::filesystem::path sessionKeysModelCacheDirectoryForUserID(uint64_t userID);
  static std::filesystem::path tvCategoriesModelCacheDirectory();
  static std::filesystem::path ssoTokenPathForUserID(uint64_t userID, bool isTest);
  static std::filesystem::path broadcastingRefreshTokenPathForUserID(uint64_t userID, bool isTest);
  static std::filesystem::path currentKMSessionPath();
  static std::filesystem::path currentKMLiveUISessionPath();
  static std::filesystem::path settingsPlistPathForUserID(uint64_t userID);
  static std::filesystem::path currentThemePath();
  static std::filesystem::path regionsPath();
};

class KWSharedCacheKeys {
 public:
  static std::string sessionKeyByAppID(uint32_t appID, bool isTest);
};

}  // namespace tolvan
