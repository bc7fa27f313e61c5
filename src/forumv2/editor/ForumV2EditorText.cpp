/*
 * Turns the editor's rich text into the plain strings that a payload carries. Attachment runs and
 * binding runs are gathered in two passes and merged into one list sorted by start, and an item's
 * index in that list is its placeholder number. Content is escaped, then trimmed, then has its
 * items replaced, each step working on the result of the one before.
 */
#include "forumv2/editor/ForumV2EditorText.h"

#include <algorithm>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/Utf16.h"
#include "util/ui/TextAttributeRuns.h"

namespace tolvan {

using platform::ui::AttributedString;
using platform::ui::TextRange;

namespace {

// Each longest run of one attachment object (adjacent pictures are separate runs).
std::vector<std::pair<TextRange, std::shared_ptr<platform::ui::TextAttachment>>> attachmentRuns(
    const AttributedString& text) {
  std::vector<std::pair<TextRange, std::shared_ptr<platform::ui::TextAttachment>>> out;
  text.enumerateRuns({0, text.length()}, [&](const platform::ui::TextAttributes& a, TextRange range) {
    if (!a.attachment) return true;
    // Runs also split where some other attribute changes, so touching runs with the same object
    // are joined: (3, 1) and (4, 1) become (3, 2), which gives one placeholder instead of two.
    if (!out.empty() && out.back().second == a.attachment && out.back().first.end() == range.location)
      out.back().first.length += range.length;
    else
      out.emplace_back(range, a.attachment);
    return true;
  });
  return out;
}

}  // namespace

std::vector<std::shared_ptr<platform::ui::TextAttachment>> kw_textAttachments(const AttributedString& text) {
  std::vector<std::shared_ptr<platform::ui::TextAttachment>> out;
  for (auto& [range, attachment] : attachmentRuns(text)) out.push_back(std::move(attachment));
  return out;
}

std::vector<TextRange> forumV2InlineItemRanges(const AttributedString& text) {
  std::vector<TextRange> ranges;
  for (const auto& [range, attachment] : attachmentRuns(text)) ranges.push_back(range);
  // A binding's value is its id; a value of another kind is no item and stays text.
  for (const auto& run : attributeRuns(text, kKWTextBinding))
    if (run.value.is_number_unsigned()) ranges.push_back(run.range);
  // Stable: of two items starting together, the attachment (recorded first) stays first.
  std::stable_sort(ranges.begin(), ranges.end(),
                   [](const TextRange& a, const TextRange& b) { return a.location < b.location; });
  return ranges;
}

std::string kw_replacingAttachmentsWithPlaceholders(const AttributedString& text) {
  const auto ranges = forumV2InlineItemRanges(text);
  if (ranges.empty()) return text.string();
  const std::u16string& u = text.utf16();
  std::u16string out;
  out.reserve(u.size() + ranges.size() * 5);
  uint32_t position = 0;
  for (size_t i = 0; i < ranges.size(); ++i) {
    // An item that starts inside the previous one copies no text but still writes its number, so
    // numbers keep matching the list's indexes.
    const uint32_t start = std::max(position, ranges[i].location);
    out.append(u, position, start - position);
    out += platform::ui::utf8ToUtf16("{{" + std::to_string(i) + "}}");
    // Never moves back, and is clipped to the text's length so that the tail's length below cannot
    // wrap around.
    position = std::max(position, std::min<uint32_t>(ranges[i].end(), text.length()));
  }
  out.append(u, position, u.size() - position);
  return platform::ui::utf16ToUtf8(out);
}

std::string forumV2PayloadContent(const AttributedString& text) {
  // Replacing comes last because escaping would otherwise put backslashes into the placeholders'
  // own braces.
  return kw_replacingAttachmentsWithPlaceholders(
      kw_stringByTrimmingLeadingAndTrailingWhitespaces(kw_templateEscapedAttribString(text)));
}

std::string forumV2PayloadTitle(const std::string& typed) {
  // Unlike content, a title is not escaped: typed braces stay as they are.
  return kw_stringByTrimmingLeadingAndTrailingWhitespaces(AttributedString(typed)).string();
}

}  // namespace tolvan
