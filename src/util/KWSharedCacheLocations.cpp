/*
 * Builds the paths and key names for data shared through the app group's container. Everything
 * starts from container(); per-user files add "Caches" and the decimal user id, while the session,
 * theme, region and TV category entries sit directly under the root. These functions only compose
 * names and do not check that anything exists there.
 */
#include "util/KWSharedCacheLocations.h"

#include "platform/foundation/AppPaths.h"

namespace tolvan {
namespace fs = std::filesystem;

namespace {
fs::path container() {
  return platform::appPaths().appGroup();
}
std::string testSuffix(bool isTest) {
  return isTest ? ".dev" : "";
}
}  // namespace

std::string KWSharedCacheLocations::groupIdentifier() {
  return "group.com.tolvan.quorvalen";
}
// The optional is filled on every call, since container() returns a plain path.
std::optional<fs::path> KWSharedCacheLocations::containerRootURL() {
  return container();
}
fs::path KWSharedCacheLocations::containerURLForUserID(uint64_t userID) {
  return container() / "Caches" / std::to_string(userID);
}
fs::path KWSharedCacheLocations::sessionKeysModelCacheDirectoryForUserID(uint64_t userID) {
  return containerURLForUserID(userID) / "SessionKeys_v2";
}
fs::path KWSharedCacheLocations::tvCategoriesModelCacheDirectory() {
  return container() / "TVCategories";
}
// For user 42 with isTest set this gives Caches/42/com.tolvan.login.ssotoken.dev, so test and
// production tokens never share a file.
fs::path KWSharedCacheLocations::ssoTokenPathForUserID(uint64_t userID, bool isTest) {
  return containerURLForUserID(userID) / ("com.tolvan.login.ssotoken" + testSuffix(isTest));
}
fs::path KWSharedCacheLocations::broadcastingRefreshTokenPathForUserID(uint64_t userID, bool isTest) {
  return containerURLForUserID(userID) / ("com.tolvan.broadcasting.refreshToken" + testSuffix(isTest));
}
fs::path KWSharedCacheLocations::currentKMSessionPath() {
  return container() / "com.tolvan.shared.session";
}
fs::path KWSharedCacheLocations::currentKMLiveUISessionPath() {
  return container() / "com.tolvan.shared.TolvanLiveUI.session";
}
fs::path KWSharedCacheLocations::settingsPlistPathForUserID(uint64_t userID) {
  return containerURLForUserID(userID) / "settings.plist";
}
fs::path KWSharedCacheLocations::currentThemePath() {
  return container() / "com.tolvan.shared.theme";
}
fs::path KWSharedCacheLocations::regionsPath() {
  return container() / "com.tolvan.shared.regions";
}

// Here the test marker sits before the version, not at the end: app 7 gives "...by_app.v2.7", or
// "...by_app.dev.v2.7" for tests.
std::string KWSharedCacheKeys::sessionKeyByAppID(uint32_t appID, bool isTest) {
  const char* prefix =
      isTest ? "com.tolvan.auth.session_key_by_app.dev.v2" : "com.tolvan.auth.session_key_by_app.v2";
  return std::string(prefix) + "." + std::to_string(appID);
}

}  // namespace tolvan
