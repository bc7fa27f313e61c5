/*
 * Escapes user text for storage in content and splits content back into pieces. Escaping and
 * unescaping go byte by byte, which is enough because the three special characters are ASCII and
 * never occur inside a multi-byte UTF-8 sequence. The tokeniser walks grapheme clusters of a
 * UTF-16 copy and leaves escapes in its pieces, so a text piece still has to go through
 * unescapeContentText.
 */
#include "util/ui/ContentTemplate.h"

#include "platform/ui/Utf16.h"

namespace tolvan {

std::string escapeContentText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '{' || c == '}' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::string unescapeContentText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash before any other character, or at the very end, is kept as it stands.
    if (text[i] == '\\' && i + 1 < text.size() &&
        (text[i + 1] == '{' || text[i + 1] == '}' || text[i + 1] == '\\')) {
      ++i;
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string contentPlaceholder(size_t index) {
  return "{{" + std::to_string(index) + "}}";
}

std::vector<ContentTemplatePiece> tokeniseContentTemplate(std::string_view content) {
  using platform::ui::graphemeBoundaries;
  using platform::ui::utf16ToUtf8;
  using platform::ui::utf8ToUtf16;
  const std::u16string text = utf8ToUtf16(content);
  const std::vector<uint32_t> bounds = graphemeBoundaries(text);
  // The bounds include both ends of the text, so n + 1 offsets describe n characters.
  const size_t count = bounds.empty() ? 0 : bounds.size() - 1;
  auto character = [&](size_t i) {
    return std::u16string_view(text).substr(bounds[i], bounds[i + 1] - bounds[i]);
  };
  auto is = [&](size_t i, char16_t c) { return i < count && character(i) == std::u16string_view(&c, 1); };

  std::vector<ContentTemplatePiece> pieces;
  std::u16string buffer;
  size_t i = 0;
  while (i < count) {
    if (is(i, u'\\')) {
      buffer += character(i);
      if (i + 1 < count) buffer += character(i + 1);
      // After a trailing backslash this lands on count + 1, which the loop condition also ends on.
      i += 2;
    } else if (is(i, u'{') && is(i + 1, u'{')) {
      pieces.push_back({ContentTemplatePiece::Kind::text, utf16ToUtf8(buffer)});
      buffer.clear();
      i += 2;
    } else if (is(i, u'}') && is(i + 1, u'}')) {
      pieces.push_back({ContentTemplatePiece::Kind::placeholder, utf16ToUtf8(buffer)});
      buffer.clear();
      i += 2;
    } else {
      buffer += character(i);
      ++i;
    }
  }
  if (!buffer.empty()) pieces.push_back({ContentTemplatePiece::Kind::text, utf16ToUtf8(buffer)});
  return pieces;
}

}  // namespace tolvan
