#pragma once
// User defaults: small key-value settings kept per suite in one JSON file.
//
// Values are JSON (objects, arrays, strings, numbers, bools, null); bytes and
// dates use the tagged forms of TaggedJSON.h. The typed getters answer like the
// phone's: a missing integer is 0, a missing bool false, a missing string
// nullopt, and numbers and numeric strings convert into one another.
//
// Changes apply in memory at once; the file is rewritten atomically on a
// background queue, several changes in a row coalescing into one write.
// synchronize() waits for that write. A file that is not a JSON object is moved
// aside as "<file>.corrupt" and the suite starts empty; the problem is kept in
// loadError() and reported through reportStoredFileError().
//
// Thread-safe. Change listeners run on the thread that made the change.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Result.h"

namespace platform {

class UserDefaults : public std::enable_shared_from_this<UserDefaults> {
 public:
  // The app's own suite, "standard.json" in appPaths().preferences().
  static std::shared_ptr<UserDefaults> standard();
  // A named suite: names starting with "group." are app-group suites kept in
  // appPaths().appGroup(), others live in appPaths().preferences(); the file is
  // "<name>.json". Null for a name that cannot be a file name ("", ".", "..",
  // containing '/' or NUL). One shared instance per file.
  static std::shared_ptr<UserDefaults> suite(const std::string& name);
  // Flushes every shared suite and forgets them, so the next standard()/suite()
  // reads its file again (process exit; tests simulating a restart).
  static void resetStandardUserDefaults();

  // A suite over any file (its folder is created when missing). Prefer
  // standard()/suite(): two instances over one file do not see each other.
  static std::shared_ptr<UserDefaults> atPath(std::filesystem::path file);
  ~UserDefaults();
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Why the file could not be loaded, if it could not (corrupt, unreadable).
  std::optional<Error> loadError() const;

  // The value stored, else the registered default, else nullopt.
  std::optional<nlohmann::json> objectForKey(const std::string& key) const;
  // Strings, and numbers as their decimal text.
  std::optional<std::string> stringForKey(const std::string& key) const;
  // Numbers, bools (0/1) and numeric strings ("42", " -7x" is -7); else 0.
  int64_t integerForKey(const std::string& key) const;
  double doubleForKey(const std::string& key) const;
  // Non-zero numbers; strings starting (after spaces, sign, zeros) with Y, y, T, t or 1-9.
  bool boolForKey(const std::string& key) const;
  std::optional<std::vector<uint8_t>> dataForKey(const std::string& key) const;
  std::optional<WallTime> dateForKey(const std::string& key) const;
  std::optional<nlohmann::json> arrayForKey(const std::string& key) const;
  std::optional<nlohmann::json> dictionaryForKey(const std::string& key) const;
  // An array whose elements are all strings.
  std::optional<std::vector<std::string>> stringArrayForKey(const std::string& key) const;

  // Setting null removes the key.
  void setObject(const nlohmann::json& value, const std::string& key);
  void setString(const std::string& value, const std::string& key);
  void setInteger(int64_t value, const std::string& key);
  void setDouble(double value, const std::string& key);
  void setBool(bool value, const std::string& key);
  void setData(std::span<const uint8_t> value, const std::string& key);
  void setDate(WallTime value, const std::string& key);
  void removeObjectForKey(const std::string& key);

  // Defaults answered for missing keys; kept in memory only, never written.
  void registerDefaults(const nlohmann::json& dictionary);
  // Registered defaults overlaid with the stored values, as one JSON object.
  nlohmann::json dictionaryRepresentation() const;

  // Waits until every change so far is on disk; the error of the last write if it failed.
  Result<void> synchronize();

  // Called with the key after each change (setObject, remove...), on the
  // changing thread, until the returned Subscription ends.
  using ChangeListener = std::function<void(const std::string& key)>;
  [[nodiscard]] Subscription addChangeListener(ChangeListener listener);

 private:
  explicit UserDefaults(std::filesystem::path file);
  void load();
  void change(const std::string& key, const nlohmann::json* value);
  void scheduleWrite();
  void flush();
  const nlohmann::json* find(const std::string& key) const;  // caller holds mutex_

  const std::filesystem::path path_;
  mutable std::mutex mutex_;
  std::unique_ptr<nlohmann::json> values_;
  std::unique_ptr<nlohmann::json> registered_;
  std::optional<Error> loadError_;
  std::optional<Error> writeError_;
  bool dirty_ = false;
  bool writeScheduled_ = false;
  ObserverList<std::string> listeners_;
};

}  // namespace platform
