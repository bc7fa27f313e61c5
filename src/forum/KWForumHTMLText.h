#pragma once
// The plain text of an HTML fragment, as a thread's "content" arrives: the
// document's text content (all text in document order, markup removed,
// character references decoded), read by libxml2's HTML parser with the
// network off, no external entities and no DTD. Nothing for an empty text,
// for one longer than kMaxHTMLBytes, or when the parser makes no document;
// the caller then keeps the text as it came.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvan {

inline constexpr size_t kMaxHTMLBytes = 1024 * 1024;

std::optional<std::string> kwForumPlainTextFromHTML(std::string_view html);

}  // namespace tolvan
