/*
 * Keeps one user's settings as a JSON object that is read from disk on first access and edited in
 * memory. Reads and edits all pass through dictionary(), so an edit made before the file was read
 * still lands on top of the stored keys. Edits reach disk through save or saveToSharedPath, and
 * neither writes once the session has ended. The region helpers are static and need no loaded
 * state.
 */
#include "settings/KWSettingsManager.h"

#include <cctype>

#include "hub/KWClientStream.h"
#include "hub/KWRegionCodes.h"
#include "platform/foundation/AtomicFile.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"
#include "util/KWSharedCacheLocations.h"

namespace tolvan {
namespace {

constexpr const char* kDefaultRegion = "SG";

KWLogSource logSource(const KWSettingsManager* self) {
  return KWLogSource::instance("KWSettingsManager", self);
}

}  // namespace

KWSettingsManager::KWSettingsManager(KWClientStream& stream)
    : KWManager(stream, "KWSettingsManager"), userID_(stream.currentUserID()) {
  // Without a file manager the path stays empty; dictionary() then yields an empty object and
  // save() writes nothing.
  if (const auto& files = stream.managerFile()) userPath_ = files->rootUserPath() / kFileName;
}

std::string KWSettingsManager::zubCountryCodeForISOCode(const std::string& isoCode) {
  return tolvan::zubCountryCodeForISOCode(isoCode).value_or(kDefaultRegion);
}

bool KWSettingsManager::isZubCountryCode(const std::string& code) {
  // A region is a code that maps to itself: "TW" gives "TW", while "HK" gives "TW" and an unlisted
  // code gives no value, so both are refused.
  return tolvan::zubCountryCodeForISOCode(code) == code;
}

std::string KWSettingsManager::domainCodeForZubCountryCode(const std::string& regionCode) {
  if (regionCode == "TH") return "in.th";
  if (regionCode == "ID") return "co.id";
  std::string lower = regionCode;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

const nlohmann::json& KWSettingsManager::dictionary() const {
  if (dictionary_) return *dictionary_;
  // Set before the early returns, so a missing file is not tried again until reloadSettings(), and
  // setObject can rely on an object being there.
  dictionary_ = nlohmann::json::object();
  auto files = stream().managerFile();
  if (userPath_.empty() || !files) return *dictionary_;
  auto data = files->loadFromFullPath(userPath_);
  if (!data) return *dictionary_;
  // Exceptions are off: malformed text gives a discarded value, which is no object and takes the
  // same branch as valid JSON such as [1].
  auto parsed = nlohmann::json::parse(data->begin(), data->end(), nullptr, false);
  if (!parsed.is_object()) {
    // Kept for whoever can still read it; the next save starts afresh.
    KWLog::KWLogInfoSelf(logSource(this), "dictionary", 1, "Unreadable settings file set aside");
    (void)platform::moveAsideCorruptFile(userPath_);
    return *dictionary_;
  }
  // Null entries are dropped because a null result means a missing key to callers of
  // objectForKeyedSubscript.
  for (auto& [key, value] : parsed.items())
    if (!value.is_null()) (*dictionary_)[key] = std::move(value);
  return *dictionary_;
}

nlohmann::json KWSettingsManager::objectForKeyedSubscript(const std::string& key) const {
  const auto& dict = dictionary();
  auto found = dict.find(key);
  return found == dict.end() ? nlohmann::json() : *found;
}

std::optional<std::string> KWSettingsManager::stringForKey(const std::string& key) const {
  auto value = objectForKeyedSubscript(key);
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

void KWSettingsManager::setObject(const nlohmann::json& value, const std::string& key) {
  if (value.is_null()) {
    KWLog::KWLogInfoSelf(logSource(this), "setObject:forKeyedSubscript:", 1, "Refused a null value for %@",
                         key);
    return;
  }
  (void)dictionary();
  (*dictionary_)[key] = value;
}

void KWSettingsManager::removeObjectForKey(const std::string& key) {
  (void)dictionary();
  dictionary_->erase(key);
}

void KWSettingsManager::save() {
  auto files = stream().managerFile();
  if (!files || userPath_.empty() || hasSessionEnded()) return;
  // Invalid UTF-8 in a string becomes the replacement character; the default handler would throw
  // here.
  const std::string text = dictionary().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const platform::Bytes data(text.begin(), text.end());
  files->writeToFullPath(userPath_, data);
  files->writeToFullPath(KWSharedCacheLocations::settingsPlistPathForUserID(userID_), data);
}

void KWSettingsManager::saveToSharedPath() {
  auto files = stream().managerFile();
  if (!files || hasSessionEnded()) return;
  const std::string text = dictionary().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  files->writeToFullPath(KWSharedCacheLocations::settingsPlistPathForUserID(userID_),
                         platform::Bytes(text.begin(), text.end()));
}

}  // namespace tolvan
