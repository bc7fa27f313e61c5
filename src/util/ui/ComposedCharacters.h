#pragma once
// Limits on what users type, counted as they see characters: a composed
// character sequence (an emoji family, a flag, a letter with accents) counts
// once and is never split; an inline attachment counts once. Cuts by encoded
// bytes drop characters before the cursor and keep the text after it.
// Word boundaries and trimming go with them. Positions are UTF-16 units.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Forward.h"
#include "platform/ui/TextRange.h"

namespace tolvan {

enum class StringEncoding { UTF8, UTF16 };

size_t composedCharacterLength(std::string_view text);
std::string substringToComposedCharacterLength(std::string_view text, size_t n);
// The text cut before the end of `selected` so that the whole fits
// `maxBytes` in `encoding`; the text after the selection always stays (even
// when it alone is longer).
std::string substringToByteLength(std::string_view text, size_t maxBytes, StringEncoding encoding,
                                  platform::ui::TextRange selected);
std::string substringToByteLength(std::string_view text, size_t maxBytes, StringEncoding encoding);

size_t composedCharacterLength(const platform::ui::AttributedString& text);
platform::ui::AttributedString substringToComposedCharacterLength(const platform::ui::AttributedString& text,
                                                                  size_t n);

// Separators are whitespace and newlines.
uint32_t indexOfWordStartAtIndex(std::u16string_view text, uint32_t index);
uint32_t indexOfWordEndAtIndex(std::u16string_view text, uint32_t index);
std::u16string substringOfWordAtIndex(std::u16string_view text, uint32_t index);

bool isWhitespace(char32_t c);  // spaces and tab, not newlines
bool isWhitespaceOrNewline(char32_t c);

std::string stringByTrimmingLeadingAndTailingWhitespaces(std::string_view text);
std::string stringByTrimmingLeadingAndTailingWhitespaceAndNewlines(std::string_view text);
std::string stringByRemoveAllLinebreaks(std::string_view text);  // "\n" only
std::string stringByTrimmingLeadingWhitespaces(std::string_view text);
// Only the first run is trimmed (and not at all when it is an attachment).
platform::ui::AttributedString stringByTrimmingLeadingWhitespaces(const platform::ui::AttributedString& text);

}  // namespace tolvan
