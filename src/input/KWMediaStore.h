#pragma once
// One named set of emoticon or emoji files with two indexes: md5 to file
// record and title (for system emoji: the emoji's unicode string) to md5.
// The emoticon manager keeps every store in one map by name and archives
// that map as the emoticon archive.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Archivable.h"

namespace tolvan {

class KWMediaFile;

// Registers the archive's two classes with the unarchiver (idempotent).
void kwRegisterEmoticonArchiveClasses();

class KWMediaStore : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWMediaStore";
  enum Type : int32_t { BuiltInCategory = 1, Package = 2, SystemEmoji = 3, Downloaded = 4 };

  KWMediaStore(std::string storeName, int32_t type);
  explicit KWMediaStore(platform::KeyedUnarchiver& coder);

  // An empty store named by the dictionary's "name", typed by that name.
  static std::shared_ptr<KWMediaStore> mediaStoreWithAttributeDictionary(const nlohmann::json& attributes);
  // The three built-in category names, in order.
  static const std::vector<std::string>& kEmotionPackageNames();
  static int32_t typeForCategoryName(const std::string& name);

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

  // Emoticons (not system emoji) get their file name in lower case first.
  void addMediaFile(const std::shared_ptr<KWMediaFile>& file);
  void removeMediaFileIfExist(const KWMediaFile& file);
  std::shared_ptr<KWMediaFile> mediaFileForMd5(const std::string& md5) const;
  std::optional<std::string> md5ForTitle(const std::string& title) const;
  std::optional<std::string> md5ForUnicode(const std::string& unicode) const { return md5ForTitle(unicode); }
  std::vector<std::string> allMd5() const;
  // The number of titles (unicode strings in a system-emoji store), not of files.
  size_t totalFileCount() const { return titleToMd5Map_.size(); }

  const std::string& storeName() const { return storeName_; }
  int32_t type() const { return type_; }
  const std::map<std::string, std::shared_ptr<KWMediaFile>>& md5ToFileMap() const { return md5ToFileMap_; }
  const std::map<std::string, std::string>& titleToMd5Map() const { return titleToMd5Map_; }

 private:
  std::string storeName_;
  int32_t type_ = Package;
  std::map<std::string, std::shared_ptr<KWMediaFile>> md5ToFileMap_;
  std::map<std::string, std::string> titleToMd5Map_;
};

}  // namespace tolvan
