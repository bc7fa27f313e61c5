#pragma once
// The content format of Forum V2 texts: each placed attachment is "{{", its
// index in the attachment list, "}}"; in the user's own text every "{", "}"
// and "\" has a "\" before it, so only placeholders form brace pairs.
//
// escapeContentText is what every writer of content runs the user's text
// through; tokeniseContentTemplate splits content into text pieces (escapes
// still in them) and placeholder keys, walking user-perceived characters;
// renderContentTemplatePlainText makes one line of plain text of content and
// its attachments.

#include <string>
#include <string_view>
#include <vector>

#include "forumv2/ForumV2Attachment.h"

namespace tolvan {

struct ContentTemplatePiece {
  enum class Kind { text, placeholder };
  Kind kind = Kind::text;
  std::string value;  // the text, or the placeholder's key
  bool operator==(const ContentTemplatePiece&) const = default;
};

// The user's text with "{", "}" and "\" escaped by a "\".
std::string escapeContentText(std::string_view text);
// A text piece without its escapes: "\{", "\}" and "\\" lose the "\".
std::string unescapeContentText(std::string_view text);
// A placeholder for the attachment at `index`.
std::string contentPlaceholder(size_t index);

// Never fails. "\" takes the next character into the text as it is; "{{"
// ends the text so far (even when empty); "}}" makes the text so far a
// placeholder key; a text left at the end is a last piece.
std::vector<ContentTemplatePiece> tokeniseContentTemplate(std::string_view content);

// Text pieces (without escapes) in order; a placeholder adds its
// attachment's text: "[" + the phrase "ky_image_tag" + "]" for a picture, the
// URL of a link, "@" + the name of a tag, nothing for a poll. A placeholder
// whose key is not an index of `attachments` ends the rendering there. Line
// feeds become blanks. Never fails.
std::string renderContentTemplatePlainText(std::string_view content,
                                           const ForumV2AttachmentList& attachments);

}  // namespace tolvan
