#pragma once
// The editor's content as the server takes it. The content is rich text:
// plain runs, inline pictures (attachment characters) and mentioned users
// (runs carrying a "KWTextBinding"). The server gets one plain string in
// which each inline item is a numbered placeholder "{{n}}" (n from 0, in
// text order) and an attachment list whose n-th entry is item n; typed
// "{", "}" and "\" are escaped with a backslash first, so that only
// placeholders hold bare braces. Ranges are UTF-16 units.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TextRange.h"

namespace platform::ui {
class AttributedString;
class TextAttachment;
}  // namespace platform::ui

namespace tolvan {

// The inline attachments in text order (the editor counts its pictures by them).
std::vector<std::shared_ptr<platform::ui::TextAttachment>> kw_textAttachments(
    const platform::ui::AttributedString& text);

// The text with every inline attachment and every binding run replaced by
// its placeholder; the plain text unchanged when it has neither.
std::string kw_replacingAttachmentsWithPlaceholders(const platform::ui::AttributedString& text);

// The ranges of the inline items (attachments and binding runs) in text
// order: entry n is the item of placeholder n.
std::vector<platform::ui::TextRange> forumV2InlineItemRanges(const platform::ui::AttributedString& text);

// What a payload's content is made of: escaped, trimmed of white space and
// line breaks at both ends, its items replaced by placeholders.
std::string forumV2PayloadContent(const platform::ui::AttributedString& text);

// A payload's title: the typed title trimmed of white space and line breaks at both ends.
std::string forumV2PayloadTitle(const std::string& typed);

}  // namespace tolvan
