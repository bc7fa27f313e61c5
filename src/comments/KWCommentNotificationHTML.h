#pragma once
// The text of a custom comment notification: an HTML fragment whose body
// starts with a "notif" element. "span", "b" and "i" format their text
// ("style": color, background-color, text-decoration underline or
// line-through; "b" bold, "i" italic), other elements only pass their text
// through. Formatting reaches descendants, never siblings or later text.
//
// The fragment comes from the server: libxml2's HTML parser reads it with no
// network access; a fragment over 16 KiB, or nesting deeper than 32 levels,
// gives no text (nullopt), as does a body that does not start with "notif".

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/AttributedString.h"

namespace tolvan {

inline constexpr size_t kKWCommentNotifHTMLMaxBytes = 16 * 1024;
inline constexpr int kKWCommentNotifHTMLMaxDepth = 32;

std::optional<platform::ui::AttributedString> kwCommentNotificationHTMLText(
    std::string_view html, const platform::ui::Color& baseColor);

// "a: b; c : d" into names and values (trimmed of blanks and tabs); pieces
// that do not split into exactly two parts are left out; a later name wins.
std::map<std::string, std::string> kwCSSDictionaryFromString(std::string_view style);

}  // namespace tolvan
