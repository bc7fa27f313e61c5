#include "util/ui/TagMarkup.h"

#include <functional>
#include <vector>

#include "platform/ui/Utf16.h"
#include "util/Regex.h"

namespace tolvan {

using platform::ui::AttributedString;
using platform::ui::Font;
using platform::ui::TextRange;

Font boldFontWithFont(const Font& font) {
  return font.withWeight(platform::ui::FontWeight::Bold);
}

namespace {

// What "." of a regular expression does not match.
bool isLineTerminator(char16_t c) {
  return c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// For every position, the first index at or after it on the same line where
// `at` holds, or kNone.
constexpr uint32_t kNone = UINT32_MAX;
std::vector<uint32_t> nextOnLine(std::u16string_view text, const std::function<bool(uint32_t)>& at) {
  std::vector<uint32_t> next(text.size() + 1, kNone);
  for (size_t i = text.size(); i-- > 0;) {
    if (at(static_cast<uint32_t>(i))) {
      next[i] = static_cast<uint32_t>(i);
    } else if (!isLineTerminator(text[i])) {
      next[i] = next[i + 1];
    }
  }
  return next;
}

}  // namespace

AttributedString attributedStringForStringWithTags(std::string_view text, const Font& normalFont) {
  // The markup is "<name>inner</anything>" on one line, matched left to right
  // with the shortest tags and inner text, as the pattern
  // (<.*?>)(.*?)(<\/.*?>) would; the tags go, the inner text stays, bold for
  // "b". One pass with look-up tables, so any text costs time linear in it.
  const std::u16string input = platform::ui::utf8ToUtf16(text);
  const std::u16string_view u(input);
  const auto closeAngle = nextOnLine(u, [&](uint32_t i) { return u[i] == u'>'; });
  const auto closeTag =
      nextOnLine(u, [&](uint32_t i) { return u[i] == u'<' && i + 1 < u.size() && u[i + 1] == u'/'; });
  auto next = [](const std::vector<uint32_t>& table, uint64_t from) {
    return from < table.size() ? table[from] : kNone;
  };

  platform::ui::TextAttributes bold;
  bold.font = boldFontWithFont(normalFont);
  AttributedString out;
  uint32_t copied = 0;  // the input before this is in `out`
  for (uint32_t start = 0; start < u.size(); ++start) {
    if (u[start] != u'<') continue;
    const uint32_t openEnd = next(closeAngle, uint64_t{start} + 1);
    if (openEnd == kNone) continue;
    const uint32_t closeStart = next(closeTag, uint64_t{openEnd} + 1);
    if (closeStart == kNone) continue;
    const uint32_t closeEnd = next(closeAngle, uint64_t{closeStart} + 2);
    if (closeEnd == kNone) continue;
    out.appendRun(u.substr(copied, start - copied), {});
    const std::u16string_view name = u.substr(start + 1, openEnd - start - 1);
    out.appendRun(u.substr(openEnd + 1, closeStart - openEnd - 1),
                  name == u"b" ? bold : platform::ui::TextAttributes{});
    copied = closeEnd + 1;
    start = closeEnd;
  }
  out.appendRun(u.substr(copied), {});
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
