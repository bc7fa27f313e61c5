/*
 * Keeps a list of secrets in memory and mirrors it to one JSON file. The constructor loads the
 * file; after that, lookups read the list in memory. Each change takes the mutex, edits a copy of
 * the list and hands the copy to save(), which writes the file first and replaces the list in
 * memory only when the write succeeded. A failed change therefore leaves the list as it was. No
 * two items share service, account and access group, and both loading and changing enforce this.
 */
#include "platform/foundation/Keychain.h"

#include <algorithm>
#include <memory>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/TaggedJSON.h"

namespace platform {

namespace {

using json = nlohmann::json;

constexpr int kFormatVersion = 1;
constexpr size_t kMaxFileSize = 16 * 1024 * 1024;

Error status(int64_t code, const std::string& what) {
  return Error::described(kOSStatusErrorDomain, code, what);
}

// An absent field matches anything, but a given one must be equal, even when empty: account ""
// finds items whose account is "" and not one stored for "a".
bool matches(const KeychainItem& item, const KeychainQuery& query) {
  return item.service == query.service && (!query.account || item.account == *query.account) &&
         (!query.accessGroup || item.accessGroup == query.accessGroup);
}

// Value and attributes play no part in identity. An absent access group equals only another absent
// one, so the same service and account can be stored once with a group and once without.
bool sameIdentity(const KeychainItem& a, const KeychainItem& b) {
  return a.service == b.service && a.account == b.account && a.accessGroup == b.accessGroup;
}

bool hasDuplicates(const std::vector<KeychainItem>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = i + 1; j < items.size(); ++j) {
      if (sameIdentity(items[i], items[j])) return true;
    }
  }
  return false;
}

// The value goes in as base64 because its bytes need not be valid UTF-8, which dump() requires of
// strings. The access group is left out when absent, and fromJSON() reads a missing key back as
// absent.
json toJSON(const std::vector<KeychainItem>& items) {
  json list = json::array();
  for (const auto& item : items) {
    json entry = {{"service", item.service},
                  {"account", item.account},
                  {"value", base64Encode(item.value)},
                  {"attributes", item.attributes}};
    if (item.accessGroup) entry["accessGroup"] = *item.accessGroup;
    list.push_back(std::move(entry));
  }
  return {{"version", kFormatVersion}, {"items", std::move(list)}};
}

// All or nothing: one bad entry rejects the whole document, so load() never continues with part of
// the items.
std::optional<std::vector<KeychainItem>> fromJSON(const json& doc) {
  // A missing version is read as null, which is unequal to the number and is refused like a wrong
  // one.
  if (!doc.is_object() || doc.value("version", json()) != kFormatVersion) return std::nullopt;
  auto list = doc.find("items");
  if (list == doc.end() || !list->is_array()) return std::nullopt;
  std::vector<KeychainItem> items;
  for (const auto& entry : *list) {
    if (!entry.is_object()) return std::nullopt;
    auto service = entry.find("service"), account = entry.find("account"), value = entry.find("value"),
         attributes = entry.find("attributes"), group = entry.find("accessGroup");
    if (service == entry.end() || !service->is_string() || account == entry.end() || !account->is_string() ||
        value == entry.end() || !value->is_string() || attributes == entry.end() ||
        !attributes->is_object() || (group != entry.end() && !group->is_string())) {
      return std::nullopt;
    }
    KeychainItem item{service->get<std::string>(), account->get<std::string>(), std::nullopt, {}, {}};
    if (group != entry.end()) item.accessGroup = group->get<std::string>();
    auto bytes = base64Decode(value->get_ref<const std::string&>());
    if (!bytes) return std::nullopt;
    item.value = std::move(*bytes);
    for (auto it = attributes->begin(); it != attributes->end(); ++it) {
      if (!it->is_string()) return std::nullopt;
      item.attributes[it.key()] = it->get<std::string>();
    }
    items.push_back(std::move(item));
  }
  // Each entry can be well formed and the file still break the identity rule that add() and
  // update() keep.
  if (hasDuplicates(items)) return std::nullopt;
  return items;
}

}  // namespace

// One instance per file path, so callers that resolve to the same file share one mutex and one
// list. The map is allocated once and not freed, which keeps returned references good even during
// static destruction.
Keychain& Keychain::standard() {
  static std::mutex mutex;
  static auto* instances = new std::map<std::filesystem::path, std::unique_ptr<Keychain>>();
  const auto file = appPaths().privateData() / "keychain.json";
  std::lock_guard lock(mutex);
  auto& slot = (*instances)[file];
  // Built under the lock, so two first callers can't both load the file and end up with separate
  // lists.
  if (!slot) slot = std::make_unique<Keychain>(file);
  return *slot;
}

Keychain::Keychain(std::filesystem::path file) : path_(std::move(file)) {
  // Runs without mutex_, since no other thread can hold this object yet.
  load();
}

void Keychain::load() {
  auto bytes = readFile(path_, kMaxFileSize);
  if (!bytes) {
    // No file is the normal first start: an empty store, with no loadError_ and no report.
    if (isNoSuchFileError(bytes.error())) return;
    loadError_ = status(kSecIO, bytes.error().localizedDescription());
    reportStoredFileError(*loadError_);
    return;
  }
  auto doc = parseBoundedJSON(*bytes, 8);
  // Text that doesn't parse and a document of the wrong shape both arrive here as nullopt and are
  // treated alike.
  if (auto items = doc ? fromJSON(*doc) : std::nullopt) {
    items_ = std::move(*items);
    return;
  }
  json info = {{kFilePathErrorKey, path_.string()},
               {kLocalizedDescriptionKey, "The keychain file is damaged; starting with an empty keychain."}};
  // Done before any save() can run, so the next change writes a fresh file and doesn't replace the
  // damaged one. The new name goes into the error only if the move succeeded.
  if (auto moved = moveAsideCorruptFile(path_)) info["movedTo"] = moved->string();
  loadError_ = Error(kOSStatusErrorDomain, kSecDecode, info);
  reportStoredFileError(*loadError_);
}

std::optional<Error> Keychain::loadError() const {
  std::lock_guard lock(mutex_);
  return loadError_;
}

Result<void> Keychain::save(std::vector<KeychainItem> items) {
  std::string text;
  try {
    // dump() throws on a string that is not valid UTF-8. At this point neither the file nor items_
    // has been touched.
    text = toJSON(items).dump();
  } catch (const json::exception&) {
    return status(kSecParam, "a keychain service, account or attribute is not valid UTF-8");
  }
  const auto folder = path_.parent_path();
  std::error_code ec;
  // The result in `ec` is not checked: if the folder can't be made, the write below fails and
  // reports it.
  std::filesystem::create_directories(folder, ec);
  ::chmod(folder.c_str(), 0700);
  auto written = writeFileAtomically(path_, text, 0600);
  if (!written) {
    json info = {
        {kLocalizedDescriptionKey, "Could not write the keychain."},
        {kUnderlyingErrorKey, {{"domain", written.error().domain()}, {"code", written.error().code()}}}};
    return Error(kOSStatusErrorDomain, kSecIO, info);
  }
  // Must stay after the write, so that memory never holds a change the file lacks.
  items_ = std::move(items);
  return {};
}

Result<void> Keychain::add(const KeychainItem& item) {
  std::lock_guard lock(mutex_);
  for (const auto& existing : items_) {
    if (sameIdentity(existing, item))
      return status(kSecDuplicateItem, "The item already exists in the keychain.");
  }
  // The lock is held from this copy to the end of save(); otherwise two adds could start from the
  // same list and the later one would drop the other's item.
  auto items = items_;
  items.push_back(item);
  return save(std::move(items));
}

Result<KeychainItem> Keychain::find(const KeychainQuery& query) const {
  std::lock_guard lock(mutex_);
  for (const auto& item : items_) {
    if (matches(item, query)) return item;
  }
  return status(kSecItemNotFound, "The item could not be found in the keychain.");
}

Result<void> Keychain::update(const KeychainQuery& query, const KeychainUpdate& changes) {
  std::lock_guard lock(mutex_);
  // Edits go to a copy, so a change refused below or a failed write leaves items_ alone.
  auto items = items_;
  bool found = false;
  for (auto& item : items) {
    if (!matches(item, query)) continue;
    found = true;
    if (changes.account) item.account = *changes.account;
    if (changes.value) item.value = *changes.value;
    for (const auto& [k, v] : changes.attributes) item.attributes[k] = v;
  }
  if (!found) return status(kSecItemNotFound, "The item could not be found in the keychain.");
  // Checked once all items are changed, since a new account can collide with an untouched item or
  // with another changed one: "a" and "b" of one service both renamed to "same".
  if (hasDuplicates(items)) return status(kSecDuplicateItem, "The change would duplicate a keychain item.");
  return save(std::move(items));
}

Result<void> Keychain::remove(const KeychainQuery& query) {
  std::lock_guard lock(mutex_);
  auto items = items_;
  const auto removed = std::erase_if(items, [&](const KeychainItem& item) { return matches(item, query); });
  if (removed == 0) return status(kSecItemNotFound, "The item could not be found in the keychain.");
  return save(std::move(items));
}

}  // namespace platform
