#include "forumv2/ForumV2ContentTemplate.h"

#include <charconv>

#include "platform/ui/Utf16.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

// A placeholder key as a signed decimal: an optional sign, digits only, in range.
std::optional<int64_t> placeholderIndex(std::string_view key) {
  if (key.empty()) return std::nullopt;
  std::string_view digits = key;
  if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int64_t value = 0;
  // from_chars takes "-" but not "+".
  std::string_view parsed = key.front() == '+' ? key.substr(1) : key;
  auto [end, ec] = std::from_chars(parsed.data(), parsed.data() + parsed.size(), value);
  if (ec != std::errc() || end != parsed.data() + parsed.size()) return std::nullopt;
  return value;
}

}  // namespace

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

std::string renderContentTemplatePlainText(std::string_view content,
                                           const ForumV2AttachmentList& attachments) {
  std::string out;
  for (const auto& piece : tokeniseContentTemplate(content)) {
    if (piece.kind == ContentTemplatePiece::Kind::text) {
      out += unescapeContentText(piece.value);
      continue;
    }
    auto index = placeholderIndex(piece.value);
    if (!index || *index < 0 || static_cast<uint64_t>(*index) >= attachments.size()) break;
    const ForumV2Attachment& a = attachments[static_cast<size_t>(*index)];
    if (a.mediaValue()) {
      out += "[" + localizedPhrase("ky_image_tag") + "]";
    } else if (auto url = a.linkURL()) {
      out += *url;
    } else if (auto tag = a.tagValue()) {
      out += "@" + tag->displayName;
    }
  }
  for (char& c : out) {
    if (c == '\n') c = ' ';
  }
  return out;
}

}  // namespace tolvan
