/*
 * Keeps a set of integer limits, name lists and maps in memory and mirrors them to a JSON archive.
 * Both the archive and later updates pass through updateWithDictionary, so the same checks apply
 * to each: load strips the key prefix first, and archiveText puts it back when saving. The values
 * are read and changed under mutex_. saveObject takes that lock through archiveText, so it must be
 * called with the lock released.
 */
#include "store/MoxConstantObj.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/foundation/BoundedJSON.h"
#include "util/JSONNumbers.h"

namespace tolvan {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::string_view kPrefix = "MoxConstant_";

// Also the list of integer keys an update may change: a key absent here is not treated as a limit,
// so a new limit needs an entry. std::less<> lets limit() search by string_view without building a
// string.
const std::map<std::string, int64_t, std::less<>>& defaultLimits() {
  static const std::map<std::string, int64_t, std::less<>> limits{
      {"BIRTHDAY_MAX_LENGTH", 10},
      {"BUDDY_RENAME_MAX_LENGTH", 31},
      {"DISCUSSION_MEMBER_LIMIT", 200},
      {"DISCUSSION_NAME_MAX_LENGTH", 40},
      {"EMAIL_MAX_LENGTH", 50},
      {"GROUP_ADMIN_LIMIT", 3},
      {"GROUP_ANNOUNCEMENT_MAX_LENGTH", 256},
      {"GROUP_DESCRIPTION_MAX_LENGTH", 256},
      {"GROUP_MEMBER_DEFAULT_TITLE", 0},
      {"GROUP_MEMBER_DISPLAY_NAME_MAX_LENGTH", 64},
      {"GROUP_MEMBER_LIMIT", 200},
      {"GROUP_MEMBER_TITLE_MAX_LENGTH", 198},
      {"GROUP_NAME_MAX_LENGTH", 100},
      {"GROUP_OWNERSHIP_TRANSFER_BUDDY_TIME_LIMIT", 604800},
      {"GROUP_OWN_BY_USER_LIMIT", 5},
      {"MOX_PIPE_FILE_PATCH_THRESHOLD", 0x1000000},
      {"MESSAGE_QUERY_PER_RANGE_LIMIT", 20},
      {"MESSAGE_QUERY_TOTAL_LIMIT", 50},
      {"NICKNAME_MAX_LENGTH", 31},
      {"PASSWORD_MAX_LENGTH", 16},
      {"REQUEST_LIST_SIZE_LIMIT", 50},
      {"REQUEST_MESSAGE_MAX_LENGTH", 160},
      {"SIGNATURE_MAX_LENGTH", 127},
      {"TAG_NAME_MAX_LENGTH", 40},
      {"TAG_PER_BUDDY_LIMIT", 10},
      {"TAG_PER_USER_LIMIT", 100},
      {"UDP_REQUEST_LIST_SIZE_LIMIT", 5},
      {"USERNAME_MAX_LENGTH", 20},
  };
  return limits;
}

// A default title of 0 is a value, not a count: only this limit may be 0.
bool mayBeZero(std::string_view key) {
  return key == "GROUP_MEMBER_DEFAULT_TITLE";
}

// An empty array passes, so an update can clear a list.
bool isStringList(const json& v) {
  if (!v.is_array()) return false;
  for (const auto& e : v)
    if (!e.is_string()) return false;
  return true;
}

}  // namespace

// archivePath_ stays empty, so an object made this way, without load, never writes a file.
MoxConstantObj::MoxConstantObj()
    : limits_(defaultLimits()),
      reservedNicknames_{"Tolvan", "t.o.l.v.a.n", "T-O-L-V-A-N", "客服", "TVN"},
      reservedGroupNames_{"Tolvan", "托尔万", "托尔万游戏", "托尔万客服"},
      countryMapping_{{"TW", {"TW", "HK", "MO"}}, {"SG", {"SG", "MY"}}},
      configKeys_{{"MOX_CONFIG_IP_WHITELIST", 0},
                  {"MOX_CONFIG_IP_BLACKLIST", 1},
                  {"MOX_CONFIG_COUNTRY_WHITELIST", 2},
                  {"MOX_CONFIG_COUNTRY_BLACKLIST", 3}} {}

std::shared_ptr<MoxConstantObj> MoxConstantObj::load(const fs::path& root) {
  auto obj = std::make_shared<MoxConstantObj>();
  // Set before the update below, which saves to this path.
  obj->archivePath_ = root / kArchiveName;
  std::ifstream in(obj->archivePath_, std::ios::binary);
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    // Text that does not parse becomes a JSON null, which fails the object test and falls through
    // to the defaults.
    auto archive = platform::parseBoundedJSON(text.str()).value_or(nullptr);
    if (archive.is_object()) {
      // The archive holds full property names; what it lacks keeps its default.
      json dict = json::object();
      // "MoxConstant_TAG_PER_USER_LIMIT" becomes "TAG_PER_USER_LIMIT"; keys without the prefix are
      // dropped.
      for (auto it = archive.begin(); it != archive.end(); ++it) {
        if (std::string_view(it.key()).starts_with(kPrefix))
          dict[it.key().substr(kPrefix.size())] = it.value();
      }
      obj->updateWithDictionary(&dict);  // same type checks as a server update; saves
      return obj;
    }
  }
  // Reached when the archive is missing, does not parse or is not an object; the defaults then
  // replace whatever was there.
  obj->saveObject();
  return obj;
}

std::shared_ptr<MoxConstantObj> MoxConstantObj::sharedInstance(const fs::path& root) {
  static std::mutex mutex;
  static std::shared_ptr<MoxConstantObj> shared;
  // Held during the load too, so two first callers cannot both read and rewrite the archive.
  std::lock_guard lock(mutex);
  // Switching roots replaces only the shared pointer; callers still holding the earlier object
  // keep it alive and unchanged.
  if (!shared || shared->archivePath_ != root / kArchiveName) shared = load(root);
  return shared;
}

void MoxConstantObj::updateWithDictionary(const json* dictionary) {
  if (dictionary && dictionary->is_object()) {
    // The lock ends with this block, before saveObject below: archiveText locks the same mutex,
    // and std::mutex cannot be locked twice by one thread.
    std::lock_guard lock(mutex_);
    for (auto it = dictionary->begin(); it != dictionary->end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      if (auto limit = limits_.find(key); limit != limits_.end()) {
        // A number past a signed 64-bit limit is skipped like a wrong type, never wrapped.
        auto number = v.is_number_integer() ? jsonInt64(v) : std::nullopt;
        if (!number) continue;
        const int64_t n = *number;
        // Refuses 0 and negatives, except a 0 for the default title; a negative title is refused
        // as well.
        if (n < 1 && !(n == 0 && mayBeZero(key))) continue;
        limit->second = n;
      } else if (key == "RESERVED_NICKNAMES") {
        // The list is replaced whole or not at all: ["Boss", 7] leaves the old names in place.
        if (isStringList(v)) reservedNicknames_ = v.get<std::vector<std::string>>();
      } else if (key == "RESERVED_GROUPNAMES") {
        if (isStringList(v)) reservedGroupNames_ = v.get<std::vector<std::string>>();
      } else if (key == "COUNTRY_MAPPING") {
        if (!v.is_object()) continue;
        // One entry that is not a list of strings keeps the whole old mapping. A mapping that fits
        // replaces the old one and is not merged with it.
        bool fits = true;
        for (const auto& e : v) fits = fits && isStringList(e);
        if (fits) countryMapping_ = v.get<std::map<std::string, std::vector<std::string>>>();
      } else if (key == "MoxConfigKey") {
        if (!v.is_object()) continue;
        bool fits = true;
        // jsonInt64 is tested for having a value, not for being nonzero, so an entry of 0, like
        // the default for MOX_CONFIG_IP_WHITELIST, passes.
        for (const auto& e : v) fits = fits && e.is_number_integer() && jsonInt64(e);
        if (fits) configKeys_ = v.get<std::map<std::string, int64_t>>();
      }
    }
  }
  // Also runs for a null or non-object argument. The result is not checked: if the write fails,
  // the new values still hold in memory.
  saveObject();
}

// Builds the text under one lock, so an archive never mixes values from before and after an
// update.
std::string MoxConstantObj::archiveText() const {
  std::lock_guard lock(mutex_);
  json archive = json::object();
  std::string prefix(kPrefix);
  for (const auto& [key, value] : limits_) archive[prefix + key] = value;
  archive[prefix + "RESERVED_NICKNAMES"] = reservedNicknames_;
  archive[prefix + "RESERVED_GROUPNAMES"] = reservedGroupNames_;
  archive[prefix + "COUNTRY_MAPPING"] = countryMapping_;
  archive[prefix + "MoxConfigKey"] = configKeys_;
  return archive.dump();
}

// Written beside the archive and renamed over it, so a crash leaves either
// the old or the new archive, never half of one.
bool MoxConstantObj::saveObject() const {
  if (archivePath_.empty()) return false;
  auto text = archiveText();
  // The temporary file sits in the same folder, which keeps the rename within one file system.
  auto temp = archivePath_;
  temp += ".tmp";
  {
    // The enclosing block closes the stream, flushing its buffer, before the rename puts the file
    // in place.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size()))) return false;
  }
  std::error_code ec;
  fs::rename(temp, archivePath_, ec);
  return !ec;
}

int64_t MoxConstantObj::limit(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = limits_.find(key);
  return it == limits_.end() ? 0 : it->second;
}

// Returns a copy, as the other list and map getters do, so the caller can go on using it while an
// update replaces the original.
std::vector<std::string> MoxConstantObj::reservedNicknames() const {
  std::lock_guard lock(mutex_);
  return reservedNicknames_;
}

std::vector<std::string> MoxConstantObj::reservedGroupNames() const {
  std::lock_guard lock(mutex_);
  return reservedGroupNames_;
}

bool MoxConstantObj::isReservedNickname(std::string_view name) const {
  std::lock_guard lock(mutex_);
  for (const auto& n : reservedNicknames_)
    if (n == name) return true;
  return false;
}

std::map<std::string, std::vector<std::string>> MoxConstantObj::countryMapping() const {
  std::lock_guard lock(mutex_);
  return countryMapping_;
}

std::map<std::string, int64_t> MoxConstantObj::configKeys() const {
  std::lock_guard lock(mutex_);
  return configKeys_;
}

}  // namespace tolvan
