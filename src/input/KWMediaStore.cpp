/*
 * Keeps the files of one emoticon category in two maps, one from md5 to file record and one from
 * title to md5. For a SystemEmoji store the second map is keyed by the unicode strings instead of
 * the title. The type selects that key in both adding and removing, so it has to stay the same
 * while the store holds files. A lookup by text takes two steps: text to md5, then md5 to record.
 */
#include "input/KWMediaStore.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <nlohmann/json.hpp>

#include "input/KWMediaFile.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

void kwRegisterEmoticonArchiveClasses() {
  // The flag lets this be called repeatedly and from several threads, while the registration runs
  // once.
  static std::once_flag once;
  std::call_once(once, [] {
    platform::registerArchivable<KWMediaFile>(KWMediaFile::kClassName);
    platform::registerArchivable<KWMediaStore>(KWMediaStore::kClassName);
  });
}

KWMediaStore::KWMediaStore(std::string storeName, int32_t type)
    : storeName_(std::move(storeName)), type_(type) {}

KWMediaStore::KWMediaStore(platform::KeyedUnarchiver& coder)
    : storeName_(coder.decodeString("kStoreNameKey").value_or("")), type_(coder.decodeInt32("kTypeKey")) {
  // The key strings here must match those in encodeWithCoder letter for letter, "kM5ToFileMapKey"
  // included; with a changed key, existing archives would load without their files.
  const auto files = coder.decodeValue("kM5ToFileMapKey", {KWMediaFile::kClassName});
  if (const auto* map = files.as<platform::ArchiveValue::Dictionary>()) {
    for (const auto& [md5, value] : *map) {
      if (auto file = value.objectAs<KWMediaFile>()) md5ToFileMap_[md5] = std::move(file);
    }
  }
  // This map is read independently of the file map, so a title can remain whose file entry was
  // skipped. Its md5 is then still found, but mediaFileForMd5 gives null for it.
  const auto titles = coder.decodeValue("kTitleToMd5Map");
  if (const auto* map = titles.as<platform::ArchiveValue::Dictionary>()) {
    for (const auto& [title, value] : *map) {
      if (const auto* md5 = value.as<std::string>()) titleToMd5Map_[title] = *md5;
    }
  }
}

const std::vector<std::string>& KWMediaStore::kEmotionPackageNames() {
  static const std::vector<std::string> names{"emoticon_system_category", "emoticon_yahoo_category",
                                              "emoticon_msn_category"};
  return names;
}

// The name alone decides: "ios_emoji_category" gives SystemEmoji, "emoticon_yahoo_category" gives
// BuiltInCategory, and an unlisted or empty name gives Package.
int32_t KWMediaStore::typeForCategoryName(const std::string& name) {
  if (name == "ios_emoji_category") return SystemEmoji;
  const auto& builtIn = kEmotionPackageNames();
  return std::find(builtIn.begin(), builtIn.end(), name) != builtIn.end() ? BuiltInCategory : Package;
}

std::shared_ptr<KWMediaStore> KWMediaStore::mediaStoreWithAttributeDictionary(
    const nlohmann::json& attributes) {
  std::string name;
  if (attributes.is_object()) {
    auto it = attributes.find("name");
    if (it != attributes.end() && it->is_string()) name = it->get<std::string>();
  }
  // The type is worked out before the name is moved into the store; afterwards the string's
  // content is unspecified.
  const int32_t type = typeForCategoryName(name);
  return std::make_shared<KWMediaStore>(std::move(name), type);
}

void KWMediaStore::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(storeName_, "kStoreNameKey");
  coder.encodeInt32(type_, "kTypeKey");
  platform::ArchiveValue::Dictionary files;
  for (const auto& [md5, file] : md5ToFileMap_) files.emplace(md5, platform::ArchiveValue(file));
  coder.encodeValue(platform::ArchiveValue(std::move(files)), "kM5ToFileMapKey");
  platform::ArchiveValue::Dictionary titles;
  for (const auto& [title, md5] : titleToMd5Map_) titles.emplace(title, platform::ArchiveValue(md5));
  coder.encodeValue(platform::ArchiveValue(std::move(titles)), "kTitleToMd5Map");
}

void KWMediaStore::addMediaFile(const std::shared_ptr<KWMediaFile>& file) {
  if (!file) return;
  if (type_ == SystemEmoji) {
    md5ToFileMap_[file->md5] = file;
    // Each unicode string of the file leads to the same md5, and a string that is already mapped
    // moves to the newest file. The early return leaves the file name's case as it was.
    for (const auto& unicode : file->unicodes) titleToMd5Map_[unicode] = file->md5;
    return;
  }
  // Lowercases the name in the caller's own record, since the pointer is shared: "Smile" becomes
  // "smile" for all holders. The unsigned char parameter keeps std::tolower defined for bytes
  // above 0x7F.
  std::transform(file->filename.begin(), file->filename.end(), file->filename.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  md5ToFileMap_[file->md5] = file;
  titleToMd5Map_[file->title] = file->md5;
}

void KWMediaStore::removeMediaFileIfExist(const KWMediaFile& file) {
  // Copies: `file` may be the very record the map holds.
  const std::string md5 = file.md5;
  const std::string title = file.title;
  const std::vector<std::string> unicodes = file.unicodes;
  md5ToFileMap_.erase(md5);
  // Mirrors addMediaFile: the keys erased are the ones this type of store adds.
  if (type_ == SystemEmoji) {
    for (const auto& unicode : unicodes) titleToMd5Map_.erase(unicode);
  } else {
    titleToMd5Map_.erase(title);
  }
}

// The record returned is the one in the map, so a change made through it shows in the store.
// Changing its md5 or title that way would leave the map keys behind.
std::shared_ptr<KWMediaFile> KWMediaStore::mediaFileForMd5(const std::string& md5) const {
  auto it = md5ToFileMap_.find(md5);
  return it == md5ToFileMap_.end() ? nullptr : it->second;
}

std::optional<std::string> KWMediaStore::md5ForTitle(const std::string& title) const {
  auto it = titleToMd5Map_.find(title);
  if (it == titleToMd5Map_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> KWMediaStore::allMd5() const {
  std::vector<std::string> out;
  out.reserve(md5ToFileMap_.size());
  for (const auto& [md5, file] : md5ToFileMap_) out.push_back(md5);
  return out;
}

}  // namespace tolvan
