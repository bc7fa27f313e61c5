#pragma once
// The messenger's limits and small lists: built-in defaults, updated from the
// server's limits file and kept in an archive beside the app's other files,
// so the last values the server sent survive restarts.
//
// Updates check each value's type and skip what does not fit; an integer
// limit below 1 is refused (a request loop cut into chunks of 0 would never
// end). Readers take a limit once per batch.
//
// One object per process (`sharedInstance`): the login manager's client
// data file update writes it, the user and chat managers read it when they
// cut a list into requests.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

class MoxConstantObj {
 public:
  static constexpr const char* kArchiveName = "com.quorvalen.MoxConstant.store";

  // Defaults, not stored anywhere.
  MoxConstantObj();
  // Reads the archive under `root` (defaults when it is missing or
  // unreadable) and writes it back at once, so the file exists from now on.
  static std::shared_ptr<MoxConstantObj> load(const std::filesystem::path& root);
  // The process's limits, loaded from the archive under `root` on first use.
  // Asked for another root (a test's own data folder), it loads that one
  // instead: there is one set of limits per data folder in use.
  static std::shared_ptr<MoxConstantObj> sharedInstance(const std::filesystem::path& root);

  // Keys without "MoxConstant_" (e.g. "REQUEST_LIST_SIZE_LIMIT"); unknown
  // keys and values of the wrong type are skipped. Saves in any case.
  void updateWithDictionary(const nlohmann::json* dictionary);
  bool saveObject() const;

  // The integer limit of `key`; 0 for a key that is not an integer limit.
  int64_t limit(std::string_view key) const;
  int64_t requestListSizeLimit() const { return limit("REQUEST_LIST_SIZE_LIMIT"); }
  int64_t udpRequestListSizeLimit() const { return limit("UDP_REQUEST_LIST_SIZE_LIMIT"); }
  int64_t messageQueryPerRangeLimit() const { return limit("MESSAGE_QUERY_PER_RANGE_LIMIT"); }
  int64_t discussionMemberLimit() const { return limit("DISCUSSION_MEMBER_LIMIT"); }
  int64_t discussionNameMaxLength() const { return limit("DISCUSSION_NAME_MAX_LENGTH"); }
  std::vector<std::string> reservedNicknames() const;
  std::vector<std::string> reservedGroupNames() const;
  // Exact comparison: same letters, same case.
  bool isReservedNickname(std::string_view name) const;
  std::map<std::string, std::vector<std::string>> countryMapping() const;
  std::map<std::string, int64_t> configKeys() const;

 private:
  std::string archiveText() const;

  std::filesystem::path archivePath_;
  mutable std::mutex mutex_;
  std::map<std::string, int64_t, std::less<>> limits_;
  std::vector<std::string> reservedNicknames_;
  std::vector<std::string> reservedGroupNames_;
  std::map<std::string, std::vector<std::string>> countryMapping_;
  std::map<std::string, int64_t> configKeys_;
};

}  // namespace tolvan
