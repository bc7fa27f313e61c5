#include "input/KWMediaFile.h"

#include "input/KWEmoticonPaths.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

KWMediaFile::KWMediaFile(std::string directory, std::string filename, std::string extension,
                         std::string title, std::string md5)
    : directory(std::move(directory)),
      filename(std::move(filename)),
      extension(std::move(extension)),
      title(std::move(title)),
      md5(std::move(md5)) {}

KWMediaFile::KWMediaFile(platform::KeyedUnarchiver& coder)
    : directory(coder.decodeString("kDirectoryKey").value_or("")),
      filename(coder.decodeString("kFilenameKey").value_or("")),
      extension(coder.decodeString("kExtensionKey").value_or("")),
      title(coder.decodeString("kTitleKey").value_or("")),
      md5(coder.decodeString("kMD5Key").value_or("")),
      inDocuments(coder.decodeBool("kInDocumentKey")) {
  const auto value = coder.decodeValue("kUnicodesKey");
  if (const auto* items = value.as<platform::ArchiveValue::Array>()) {
    for (const auto& item : *items) {
      if (const auto* s = item.as<std::string>()) unicodes.push_back(*s);
    }
  }
}

void KWMediaFile::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(directory, "kDirectoryKey");
  coder.encodeString(filename, "kFilenameKey");
  coder.encodeString(extension, "kExtensionKey");
  coder.encodeString(title, "kTitleKey");
  coder.encodeString(md5, "kMD5Key");
  platform::ArchiveValue::Array list;
  for (const auto& u : unicodes) list.emplace_back(u);
  coder.encodeValue(platform::ArchiveValue(std::move(list)), "kUnicodesKey");
  coder.encodeBool(inDocuments, "kInDocumentKey");
}

std::optional<std::string> KWMediaFile::relativePath() const {
  return kwEmoticonRelativePath(directory, filename, extension);
}

}  // namespace tolvan
