#pragma once
// Generic-password keychain items: secrets kept by service and account, with an
// optional access group, value bytes and string attributes (label,
// description...). The store is one file readable by the user alone (mode
// 0600, folder 0700), rewritten atomically on every change, so a change has
// reached the disk when the call returns.
//
// Queries match on the service and on the account and access group when they
// are given: an item stored with an access group is found by a query without
// one. A file that cannot be read as a keychain is moved aside
// ("<file>.corrupt"), reported, and the store starts empty.
//
// Errors use the Security framework's status codes in kOSStatusErrorDomain.
// Thread-safe.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Result.h"

namespace platform {

inline constexpr const char* kOSStatusErrorDomain = "NSOSStatusErrorDomain";
inline constexpr int64_t kSecIO = -36;
inline constexpr int64_t kSecParam = -50;
inline constexpr int64_t kSecDuplicateItem = -25299;
inline constexpr int64_t kSecItemNotFound = -25300;
inline constexpr int64_t kSecDecode = -26275;

struct KeychainItem {
  std::string service;
  std::string account;
  std::optional<std::string> accessGroup;
  std::vector<uint8_t> value;
  std::map<std::string, std::string> attributes;

  bool operator==(const KeychainItem&) const = default;
};

struct KeychainQuery {
  KeychainQuery(std::string service, std::optional<std::string> account = std::nullopt,
                std::optional<std::string> accessGroup = std::nullopt)
      : service(std::move(service)), account(std::move(account)), accessGroup(std::move(accessGroup)) {}

  std::string service;
  std::optional<std::string> account;      // any account when absent
  std::optional<std::string> accessGroup;  // any access group when absent
};

// What update() changes; absent fields stay as they are, attributes are merged.
struct KeychainUpdate {
  std::optional<std::string> account;
  std::optional<std::vector<uint8_t>> value;
  std::map<std::string, std::string> attributes;
};

class Keychain {
 public:
  // The app's keychain: "keychain.json" in appPaths().privateData().
  static Keychain& standard();

  explicit Keychain(std::filesystem::path file);
  Keychain(const Keychain&) = delete;
  Keychain& operator=(const Keychain&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Why the file could not be loaded, if it could not.
  std::optional<Error> loadError() const;

  // kSecDuplicateItem when an item with the same service, account and access group exists.
  Result<void> add(const KeychainItem& item);
  // The first item added among those matching; kSecItemNotFound when none.
  Result<KeychainItem> find(const KeychainQuery& query) const;
  // Changes every matching item; kSecItemNotFound when none, kSecDuplicateItem
  // when the change would make two items alike.
  Result<void> update(const KeychainQuery& query, const KeychainUpdate& changes);
  // Deletes every matching item; kSecItemNotFound when none.
  Result<void> remove(const KeychainQuery& query);

 private:
  void load();
  Result<void> save(std::vector<KeychainItem> items);  // caller holds mutex_

  const std::filesystem::path path_;
  mutable std::mutex mutex_;
  std::vector<KeychainItem> items_;
  std::optional<Error> loadError_;
};

}  // namespace platform
