#include "forumv2/ForumV2ContentTemplate.h"

#include <charconv>

#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

// A placeholder key as a signed decimal: an optional sign, digits only, in range.
std::optional<int64_t> placeholderIndex(std::string_view key) {
  if (key.empty()) return std::nullopt;
  std::string_view digits = key;
  // The sign is dropped for the digit check only. "-1" therefore parses as a number and is refused
  // later, by the renderer's range test.
  if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int64_t value = 0;
  // from_chars takes "-" but not "+".
  std::string_view parsed = key.front() == '+' ? key.substr(1) : key;
  auto [end, ec] = std::from_chars(parsed.data(), parsed.data() + parsed.size(), value);
  // Digits alone can still overflow: 99999999999999999999 passes the loop above and is caught here
  // through ec.
  if (ec != std::errc() || end != parsed.data() + parsed.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string renderContentTemplatePlainText(std::string_view content,
                                           const ForumV2AttachmentList& attachments) {
  std::string out;
  for (const auto& piece : tokeniseContentTemplate(content)) {
    if (piece.kind == ContentTemplatePiece::Kind::text) {
      out += unescapeContentText(piece.value);
      continue;
    }
    auto index = placeholderIndex(piece.value);
    // The negative test comes first, so the cast only sees values it keeps unchanged.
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
  // Done after the loop, so that line feeds from names, URLs and the phrase are replaced as well.
  for (char& c : out) {
    if (c == '\n') c = ' ';
  }
  return out;
}

}  // namespace tolvan
