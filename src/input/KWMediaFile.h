#pragma once
// One emoticon or emoji image file of the emoticon archive: where it lies
// (folder, name and extension, among the app's resources or in the
// downloaded-emoticon folder), its title, its md5 and, for system emoji, the
// unicode strings it stands for. Archived under fixed keys that stored
// archives and the shipped archive hold.

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Archivable.h"

namespace tolvan {

class KWMediaFile : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWMediaFile";

  KWMediaFile() = default;
  KWMediaFile(std::string directory, std::string filename, std::string extension, std::string title,
              std::string md5);
  explicit KWMediaFile(platform::KeyedUnarchiver& coder);

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

  // "directory/filename.extension" when every part is a safe name (see
  // KWEmoticonPaths); nullopt otherwise.
  std::optional<std::string> relativePath() const;

  std::string directory;
  std::string filename;
  std::string extension;
  std::string title;
  std::string md5;
  std::vector<std::string> unicodes;
  bool inDocuments = false;
};

}  // namespace tolvan
