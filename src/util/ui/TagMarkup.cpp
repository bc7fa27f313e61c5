#include "util/ui/TagMarkup.h"

#include "platform/ui/Utf16.h"
#include "util/Regex.h"

namespace tolvan {

using platform::ui::AttributedString;
using platform::ui::Font;
using platform::ui::TextRange;

Font boldFontWithFont(const Font& font) {
  return font.withWeight(platform::ui::FontWeight::Bold);
}

AttributedString attributedStringForStringWithTags(std::string_view text, const Font& normalFont) {
  std::u16string input = platform::ui::utf8ToUtf16(text);
  AttributedString out = AttributedString::fromUtf16(input);
  const Regex& regex = Regex::cached(R"((<.*?>)(.*?)(<\/.*?>))", Regex::kUnicodeWordBoundaries);
  uint32_t removed = 0;
  for (const auto& match : regex.allMatches(input)) {
    TextRange whole = match.range();
    TextRange open = match.groups[1];
    TextRange inner = match.groups[2];
    // The tag name is the opening tag without "<" and ">".
    std::u16string_view openTag = std::u16string_view(input).substr(open.location, open.length);
    std::u16string_view name = openTag.substr(1, openTag.size() >= 2 ? openTag.size() - 2 : 0);
    platform::ui::TextAttributes attributes;
    if (name == u"b") attributes.font = boldFontWithFont(normalFont);
    AttributedString replacement = AttributedString::fromUtf16(
        std::u16string(std::u16string_view(input).substr(inner.location, inner.length)), attributes);
    out.replace({whole.location - removed, whole.length}, replacement);
    removed += whole.length - inner.length;
  }
  return out;
}

TextRange findSub(std::string_view text, std::string_view argument, std::string_view format,
                  unsigned position) {
  std::u16string escapedFormat = platform::ui::utf8ToUtf16(Regex::escapedPattern(format));
  std::string escapedArgument = Regex::escapedPattern(argument);

  // The placeholder of `position` becomes a group holding the argument.
  auto placeholder = Regex::make("%" + std::to_string(position) + "\\\\\\$@");
  if (!placeholder) return TextRange::notFound();
  std::u16string group = platform::ui::utf8ToUtf16("(" + Regex::escapedTemplate(escapedArgument) + ")");
  std::u16string pattern = placeholder->replaceAll(escapedFormat, group);

  // Every other one-digit placeholder stands for any text.
  const Regex& others = Regex::cached(R"(%[0-9]\\\$@)");
  pattern = others.replaceAll(pattern, u".*");

  auto regex = Regex::make(platform::ui::utf16ToUtf8(pattern));
  if (!regex) return TextRange::notFound();
  std::u16string subject = platform::ui::utf8ToUtf16(text);
  auto match = regex->firstMatch(subject);
  if (!match || match->groups.size() < 2) return TextRange::notFound();
  return match->groups[1];
}

}  // namespace tolvan
