#pragma once
// One emoticon or emoji image file of the emoticon archive: where it lies
// (folder, name and extension, among the app's resources or in the
// downloaded-emoticon folder), its title, its md5 and, for system emoji, the
// unicode strings it stands for. Archived under fixed keys that stored
// archives and the shipped archive hold. Emoticon lists describe a picture by
// attributes: a combined file name "folder\\name.ext" and the emoji it
// stands for as hexadecimal code points (8 digits each, components separated
// by blanks, a keycap base character allowed in front). A code point 0, a
// surrogate or one above U+10FFFF gives no text (a component of such code
// points is left out), so no list can put malformed UTF-8 into a message.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Archivable.h"

namespace tolvan {

class KWMediaFile : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWMediaFile";

  KWMediaFile() = default;
  KWMediaFile(std::string directory, std::string filename, std::string extension, std::string title,
              std::string md5);
  KWMediaFile(std::string directory, std::string filename, std::string extension, std::string title,
              std::string md5, std::vector<std::string> unicodes);
  explicit KWMediaFile(platform::KeyedUnarchiver& coder);

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

  // "directory/filename.extension" when every part is a safe name (see
  // KWEmoticonPaths); nullopt otherwise.
  std::optional<std::string> relativePath() const;

  bool isIOsEmoji() const { return !unicodes.empty(); }
  bool isEmoticon() const { return unicodes.empty(); }

  // "filename" (the combined name), "title" or "mobile" in its place, "md5",
  // "unicode" (hex code points). Values of another kind count as absent.
  static KWMediaFile mediaFileFromAttributeDictionary(const nlohmann::json& attributes);
  // [folder, name, extension] of the last "folder\name.ext" in the text
  // (letters, digits, "-", "_"; gif, bmp, png or jpg); none without one.
  static std::optional<std::array<std::string, 3>> parseFilename(std::string_view text);
  static std::vector<std::string> unicodeArrayFromHexString(std::string_view text);
  static std::optional<std::string> unicodeFromHexString(std::string_view text, bool isCombined);

  std::string directory;
  std::string filename;
  std::string extension;
  std::string title;
  std::string md5;
  std::vector<std::string> unicodes;
  bool inDocuments = false;
};

}  // namespace tolvan
