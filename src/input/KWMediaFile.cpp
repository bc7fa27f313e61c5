#include "input/KWMediaFile.h"

#include <nlohmann/json.hpp>

#include "input/KWEmoticonPaths.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Utf16.h"

namespace tolvan {

KWMediaFile::KWMediaFile(std::string directory, std::string filename, std::string extension,
                         std::string title, std::string md5)
    : directory(std::move(directory)),
      filename(std::move(filename)),
      extension(std::move(extension)),
      title(std::move(title)),
      md5(std::move(md5)) {}

KWMediaFile::KWMediaFile(std::string directory, std::string filename, std::string extension,
                         std::string title, std::string md5, std::vector<std::string> unicodes)
    : KWMediaFile(std::move(directory), std::move(filename), std::move(extension), std::move(title),
                  std::move(md5)) {
  this->unicodes = std::move(unicodes);
}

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

namespace {

bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The leading hexadecimal digits of an 8-character group (0 without any).
uint32_t hexGroup(std::string_view group) {
  uint32_t v = 0;
  for (char c : group) {
    if (!isHexDigit(c)) break;
    v = v * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return v;
}

// UTF-8 of whole groups of 8 digits, one code point each; none when a code
// point is no Unicode scalar value (or 0).
std::optional<std::string> codePoints(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 8 <= hex.size(); i += 8) {
    const uint32_t cp = hexGroup(hex.substr(i, 8));
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    platform::appendUtf8(out, cp);
  }
  return out;
}

std::optional<std::string> textAt(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

// The pattern "([A-Za-z0-9-_]+)\\([A-Za-z0-9-_]+).(gif|bmp|png|jpg){1}" (the
// "." any one character), matched left to right without overlap, scanned by
// hand: a linear pass, however long the text.
std::optional<std::array<std::string, 3>> KWMediaFile::parseFilename(std::string_view text) {
  std::optional<std::array<std::string, 3>> last;
  size_t i = 0;
  while (i < text.size()) {
    // A match starts at a name character; its first group runs to the backslash.
    if (!isNameChar(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && isNameChar(text[end])) ++end;
    if (end >= text.size() || text[end] != '\\') {
      // No match starts anywhere inside this run of name characters.
      i = end;
      continue;
    }
    // The second group is greedy and gives characters back until "." and an
    // extension follow.
    const size_t second = end + 1;
    size_t run = second;
    while (run < text.size() && isNameChar(text[run])) ++run;
    bool matched = false;
    for (size_t stop = run; stop > second && !matched; --stop) {
      if (stop >= text.size()) continue;
      const std::string_view rest = text.substr(stop + 1);
      for (std::string_view ext : {"gif", "bmp", "png", "jpg"}) {
        if (rest.substr(0, 3) != ext) continue;
        last = std::array<std::string, 3>{std::string(text.substr(i, end - i)),
                                          std::string(text.substr(second, stop - second)), std::string(ext)};
        i = stop + 4;
        matched = true;
        break;
      }
    }
    // Every start inside the run meets the same backslash and fails alike.
    if (!matched) i = end;
  }
  return last;
}

std::optional<std::string> KWMediaFile::unicodeFromHexString(std::string_view text, bool isCombined) {
  if (isCombined && text.size() == 16) {
    auto first = unicodeFromHexString(text.substr(0, 8), false);
    auto second = unicodeFromHexString(text.substr(8), false);
    if (!first || !second) return std::nullopt;
    return *first + *second;
  }
  std::string prefix;
  if (text.size() % 8 != 0) {
    // One literal character in front (a keycap base such as "#"), as
    // well-formed UTF-8: an overlong form ("C1 BF"), a surrogate or a value
    // past U+10FFFF is no character.
    size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    if (lead == 0 || length > text.size() || !platform::isValidUTF8(text.substr(0, length)))
      return std::nullopt;
    prefix = std::string(text.substr(0, length));
    text.remove_prefix(length);
  }
  auto decoded = codePoints(text);
  if (!decoded) return std::nullopt;
  return prefix + *decoded;
}

std::vector<std::string> KWMediaFile::unicodeArrayFromHexString(std::string_view text) {
  std::vector<std::string> out;
  size_t index = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) blank = text.size();
    const std::string_view component = text.substr(start, blank - start);
    if (!component.empty())
      if (auto unicode = unicodeFromHexString(component, index == 0)) out.push_back(std::move(*unicode));
    ++index;
    start = blank + 1;
  }
  return out;
}

KWMediaFile KWMediaFile::mediaFileFromAttributeDictionary(const nlohmann::json& attributes) {
  if (!attributes.is_object()) return KWMediaFile();
  auto parts = parseFilename(textAt(attributes, "filename").value_or(""));
  const std::string title = textAt(attributes, "mobile").value_or(textAt(attributes, "title").value_or(""));
  std::vector<std::string> unicodes;
  if (auto hex = textAt(attributes, "unicode")) unicodes = unicodeArrayFromHexString(*hex);
  return KWMediaFile(parts ? (*parts)[0] : std::string(), parts ? (*parts)[1] : std::string(),
                     parts ? (*parts)[2] : std::string(), title, textAt(attributes, "md5").value_or(""),
                     std::move(unicodes));
}

}  // namespace tolvan
