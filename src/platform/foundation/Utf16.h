#pragma once
// UTF-8 <-> UTF-16 conversion and the text boundaries that layout needs.
// Texts are counted in UTF-16 code units, as the phone counts them; a
// malformed UTF-8 sequence becomes U+FFFD rather than failing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);
// Appends one code point's UTF-8; a value that is no Unicode scalar value (a
// surrogate, or past U+10FFFF) appends U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// UTF-8 byte offset of every UTF-16 index 0...size (size + 1 entries); the
// second half of a surrogate pair maps to the offset of its pair.
std::vector<uint32_t> utf8OffsetsOfUtf16(std::u16string_view utf16);

// Grapheme cluster starts (user-perceived characters), ascending, with 0 and
// the text's length included.
std::vector<uint32_t> graphemeBoundaries(std::u16string_view text);

// Indices where a line may break between words (after spaces, between CJK
// ideographs, ...), ascending, with the text's length included. A hard break
// (line feed) is reported as mandatory.
struct LineBreak {
  uint32_t index;
  bool mandatory;
};
std::vector<LineBreak> lineBreakOpportunities(std::u16string_view text);

}  // namespace platform
