/*
 * Mirrors one keychain item in a map from attribute key to bytes, which open() fills on
 * construction and the getters read without going back to the keychain. A setter changes the map
 * and then writeToKeychain() sends the whole map, not just the changed entry. Searches for the
 * item go by service and access group alone, so it is still found after its account has changed.
 */
#include "util/RZKeyChainItem.h"

#include <cstdio>

#include "platform/foundation/Keychain.h"

namespace tolvan {
namespace {

// A missing key and an empty entry both give an empty string.
std::string rzKeyChainItemText(const std::map<std::string, platform::Bytes>& d, const char* key) {
  auto it = d.find(key);
  return it == d.end() ? std::string() : platform::toString(it->second);
}

}  // namespace

RZKeyChainItem::RZKeyChainItem(std::string identifier, std::optional<std::string> accessGroup)
    : RZKeyChainItem(platform::Keychain::standard(), std::move(identifier), std::move(accessGroup)) {}

RZKeyChainItem::RZKeyChainItem(platform::Keychain& keychain, std::string identifier,
                               std::optional<std::string> accessGroup)
    : keychain_(keychain), identifier_(std::move(identifier)), accessGroup_(std::move(accessGroup)) {
  open();
}

void RZKeyChainItem::open() {
  auto found = keychain_.find(platform::KeychainQuery(identifier_, std::nullopt, accessGroup_));
  if (!found) {
    // At this point hasData_ is still false, so the reset deletes nothing and only puts the blank
    // entries in place. It leaves the service and group alone, so they are filled in here.
    resetKeychainItem();
    data_[kSecAttrService] = platform::toBytes(identifier_);
    if (accessGroup_) data_[kSecAttrAccessGroup] = platform::toBytes(*accessGroup_);
    return;
  }
  const platform::KeychainItem& item = *found;
  data_.clear();
  hasData_ = true;
  data_[kSecAttrService] = platform::toBytes(item.service);
  data_[kSecAttrAccount] = platform::toBytes(item.account);
  if (item.accessGroup) data_[kSecAttrAccessGroup] = platform::toBytes(*item.accessGroup);
  // Stored attributes go in after the service, account and group, and the value last, so on an
  // equal key the later one wins. writeToKeychain() keeps those four keys out of the attributes.
  for (const auto& [k, v] : item.attributes) data_[k] = platform::toBytes(v);
  data_[kSecValueData] = item.value;
}

void RZKeyChainItem::setNSData(const std::optional<platform::Bytes>& data, const std::string& key) {
  if (!data) return;
  auto it = data_.find(key);
  // A fresh item already holds an empty value, so setting kSecValueData to empty bytes writes
  // nothing, while empty bytes under a key not yet held are stored and written.
  if (it != data_.end() && it->second == *data) return;
  data_[key] = *data;
  writeToKeychain();
}

void RZKeyChainItem::setNSString(const std::optional<std::string>& value, const std::string& key) {
  if (!value) return;
  setNSData(platform::toBytes(*value), key);
}

std::optional<platform::Bytes> RZKeyChainItem::NSDataForKey(const std::string& key) const {
  auto it = data_.find(key);
  if (it == data_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> RZKeyChainItem::NSStringForKey(const std::string& key) const {
  auto it = data_.find(key);
  // Blank entries left by a reset read as no text here, whereas NSDataForKey returns them as empty
  // bytes.
  if (it == data_.end() || it->second.empty()) return std::nullopt;
  return platform::toString(it->second);
}

void RZKeyChainItem::resetKeychainItem() {
  // The item to delete is named by the cached service and account, so this must come before the
  // blanking below. The result is dropped: memory is blanked even when the removal fails.
  if (hasData_) {
    auto group = data_.count(kSecAttrAccessGroup)
                     ? std::optional(rzKeyChainItemText(data_, kSecAttrAccessGroup))
                     : std::nullopt;
    (void)keychain_.remove(platform::KeychainQuery(rzKeyChainItemText(data_, kSecAttrService),
                                                   rzKeyChainItemText(data_, kSecAttrAccount), group));
  }
  hasData_ = true;
  data_[kSecAttrAccount] = {};
  data_[kSecAttrLabel] = {};
  data_[kSecAttrDescription] = {};
  data_[kSecValueData] = {};
}

void RZKeyChainItem::writeToKeychain() {
  const platform::KeychainQuery query(identifier_, std::nullopt, accessGroup_);
  std::map<std::string, std::string> attributes;
  for (const auto& [k, v] : data_) {
    // The keys left out have fields of their own in the keychain item; label, description and keys
    // chosen by callers travel as attributes. Since k is a std::string, these compare text and not
    // pointers.
    if (k != kSecAttrService && k != kSecAttrAccount && k != kSecAttrAccessGroup && k != kSecValueData) {
      attributes[k] = platform::toString(v);
    }
  }
  // Counted before the attempt, so a failed add or update counts too.
  ++writes_;
  // Looked up on every write, because the item may not exist yet or a reset may have deleted it;
  // then it has to be added, not updated.
  if (!keychain_.find(query)) {
    platform::KeychainItem item;
    item.service = identifier_;
    item.account = rzKeyChainItemText(data_, kSecAttrAccount);
    item.accessGroup = accessGroup_;
    item.value = data_[kSecValueData];
    item.attributes = std::move(attributes);
    auto added = keychain_.add(item);
    if (!added) std::fprintf(stderr, "Result = %lld\n", static_cast<long long>(added.error().code()));
    return;
  }
  platform::KeychainUpdate changes;
  changes.account = rzKeyChainItemText(data_, kSecAttrAccount);
  changes.value = data_[kSecValueData];
  changes.attributes = std::move(attributes);
  (void)keychain_.update(query, changes);
}

}  // namespace tolvan
