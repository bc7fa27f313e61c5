/*
 * Converts bytes to and from hexadecimal and Base64 text and checks UTF-8. Both encoders work from
 * constant digit strings, and the Base64 decoder uses a reverse table built from the same
 * alphabet, so the two directions cannot drift apart. Decoders give nullopt for malformed text and
 * an empty result for empty text.
 */
#include "platform/foundation/Encoding.h"

#include <array>

namespace platform {

namespace {

constexpr char kLowerHex[] = "0123456789abcdef";
constexpr char kUpperHex[] = "0123456789ABCDEF";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string encodingHex(std::string_view data, const char* digits) {
  std::string out;
  out.reserve(data.size() * 2);
  // Bytes are read as unsigned char, since a negative char would index outside the digits.
  for (unsigned char c : data) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 0x0f]);
  }
  return out;
}

constexpr std::array<int8_t, 256> base64Table() {
  std::array<int8_t, 256> table{};
  // -1 marks characters outside the alphabet, "=" among them, hence the signed element type.
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kBase64[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr auto kBase64Values = base64Table();

}  // namespace

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string hexEncode(std::string_view data) {
  return encodingHex(data, kLowerHex);
}
std::string hexEncodeUpper(std::string_view data) {
  return encodingHex(data, kUpperHex);
}

std::optional<Bytes> hexDecode(std::string_view text) {
  // An even length also guarantees that text[i + 1] below exists.
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes out;
  out.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = hexDigitValue(text[i]);
    const int lo = hexDigitValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<uint8_t>(hi << 4 | lo));
  }
  return out;
}

std::string base64Encode(std::string_view data) {
  std::string out;
  // Rounds up to whole groups of three: 4 bytes make 2 groups, so 8 characters.
  out.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0;
  auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(data[k])); };
  for (; i + 3 <= data.size(); i += 3) {
    // Three bytes form 24 bits, cut into four 6-bit indices from the top: "foo" is 0x666f6f,
    // giving 25, 38, 61, 47, or "Zm9v".
    const uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    out.push_back(kBase64[n >> 18 & 63]);
    out.push_back(kBase64[n >> 12 & 63]);
    out.push_back(kBase64[n >> 6 & 63]);
    out.push_back(kBase64[n & 63]);
  }
  const size_t rest = data.size() - i;
  if (rest == 1) {
    const uint32_t n = byte(i) << 16;
    out.push_back(kBase64[n >> 18 & 63]);
    out.push_back(kBase64[n >> 12 & 63]);
    out.append("==");
  } else if (rest == 2) {
    const uint32_t n = byte(i) << 16 | byte(i + 1) << 8;
    out.push_back(kBase64[n >> 18 & 63]);
    out.push_back(kBase64[n >> 12 & 63]);
    out.push_back(kBase64[n >> 6 & 63]);
    out.push_back('=');
  }
  return out;
}

std::optional<Bytes> base64Decode(std::string_view text, Base64Decoding mode) {
  // First the significant characters: alphabet and padding.
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (kBase64Values[static_cast<unsigned char>(c)] >= 0 || c == '=') {
      clean.push_back(c);
    } else if (mode == Base64Decoding::Strict) {
      return std::nullopt;
    }
  }
  // Counted after skipping, so ignored line breaks do not upset the length.
  if (clean.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  while (padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) return std::nullopt;
  const size_t body = clean.size() - padding;
  // Without padding find gives npos, which is not below body. In "Zg==Zg==" body is 6 and the
  // first "=" is at 2, so it is refused.
  if (clean.find('=') < body) return std::nullopt;  // padding only at the end

  Bytes out;
  out.reserve(clean.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0;
  for (size_t i = 0; i < body; ++i) {
    // Old bits shifted out of the top do no harm, as at most 12 bits are pending. For "Zg", 25
    // then 32 make 1632 with 12 bits; shifted right by 4 that is 102, "f".
    acc = acc << 6 | static_cast<uint32_t>(kBase64Values[static_cast<unsigned char>(clean[i])]);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> bits & 0xff));
    }
  }
  // Unused low bits of the last character must be zero in canonical input;
  // the phone's decoder accepts them, so we do too.
  return out;
}

bool isValidUTF8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t extra;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xe0) == 0xc0) {
      extra = 1;
      cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      extra = 2;
      cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      // A continuation byte with no lead, or a byte from 0xf8 up, cannot start a character.
      return false;
    }
    // The last continuation byte sits at i + extra, so a character cut off by the end of the text
    // is refused before it is read.
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xc0) != 0x80) return false;
      cp = cp << 6 | (cc & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // kMin holds the smallest code point that needs each length: 0xc0 0x80 decodes to 0, below
    // 0x80, and is refused as overlong.
    if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace platform
