/*
 * Converts protobuf string fields to text and back, parses and serialises whole messages, and
 * prints byte fields for descriptions. Text ends at the first zero byte in both directions, and
 * text read from a field must also be valid UTF-8. A failed conversion or parse shows in the
 * return value: absent text or false.
 */
#include "protocol/detail/MoxFieldConversion.h"

#include <climits>
#include <cstring>

#include <google/protobuf/message_lite.h>

namespace tolvan::mox_detail {

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int extra;
    std::uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Checked before the continuation bytes are read, so a sequence cut short at the end causes no
    // read past it.
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    p += extra + 1;
  }
  return true;
}

}  // namespace

std::optional<std::string> textFromField(const std::string& field) {
  // The cut comes before the check, so bad bytes after a zero byte do not matter.
  std::string_view text(field.data(), ::strnlen(field.data(), field.size()));
  if (!isValidUtf8(text)) return std::nullopt;
  return std::string(text);
}

// The view points into the given text, which must outlive it.
std::string_view fieldFromText(const std::string& text) {
  return std::string_view(text.data(), ::strnlen(text.data(), text.size()));
}

bool parseMessage(MoxByteView data, google::protobuf::MessageLite& message) {
  if (data.size() > static_cast<std::size_t>(INT_MAX)) return false;
  // The partial parse tolerates missing required fields; IsInitialized then turns them into a
  // false result.
  if (!message.ParsePartialFromArray(data.data(), static_cast<int>(data.size()))) return false;
  return message.IsInitialized();
}

std::vector<std::uint8_t> serializeMessage(const google::protobuf::MessageLite& message) {
  const std::size_t size = message.ByteSizeLong();
  std::vector<std::uint8_t> out(size);
  // ByteSizeLong above also caches the sizes this call relies on, so the message must not change
  // in between.
  if (size > 0) message.SerializeWithCachedSizesToArray(out.data());
  return out;
}

nlohmann::json describeBytes(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  static constexpr std::size_t kShown = 64;
  std::string s = "<";
  for (std::size_t i = 0; i < bytes.size() && i < kShown; ++i) {
    s += kHex[bytes[i] >> 4];
    s += kHex[bytes[i] & 0xF];
  }
  // With 65 bytes, 64 are shown as hex, followed by "... 65 bytes".
  if (bytes.size() > kShown) s += "... " + std::to_string(bytes.size()) + " bytes";
  s += ">";
  return s;
}

}  // namespace tolvan::mox_detail
