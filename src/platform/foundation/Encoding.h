#pragma once
// Hexadecimal and base64 text forms of bytes, and UTF-8 validity. Decoding bad input gives
// nullopt, never a partial result.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

namespace platform {

// The value of one hexadecimal digit (either case), or -1.
int hexDigitValue(char c);

// Lower-case hexadecimal, two digits per byte.
std::string hexEncode(std::string_view data);
inline std::string hexEncode(std::span<const uint8_t> data) {
  return hexEncode(asStringView(data));
}
std::string hexEncodeUpper(std::string_view data);
// Either case; an odd length or a non-hex digit gives nullopt.
std::optional<Bytes> hexDecode(std::string_view text);

// Standard alphabet ("+/") with "=" padding, no line breaks.
std::string base64Encode(std::string_view data);
inline std::string base64Encode(std::span<const uint8_t> data) {
  return base64Encode(asStringView(data));
}

enum class Base64Decoding {
  Strict,                   // only alphabet characters and correct padding
  IgnoreUnknownCharacters,  // skips characters outside the alphabet (line breaks, spaces)
};
// Needs the padding to a multiple of four characters, as the phone's decoder does.
std::optional<Bytes> base64Decode(std::string_view text, Base64Decoding mode = Base64Decoding::Strict);

// Well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool isValidUTF8(std::string_view text);

}  // namespace platform
