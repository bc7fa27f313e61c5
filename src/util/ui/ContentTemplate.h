#pragma once
// The content format of composed texts with placed parts (the newer forum's
// threads and posts, the comments): each placed part is "{{", its key (an
// index in the part list, or a name), "}}"; in the user's own text every
// "{", "}" and "\" has a "\" before it, so only placeholders form brace
// pairs.
//
// escapeContentText is what every writer of content runs the user's text
// through; tokeniseContentTemplate splits content into text pieces (escapes
// still in them) and placeholder keys, walking user-perceived characters.
// Each feature renders the pieces with its own parts.

#include <string>
#include <string_view>
#include <vector>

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

}  // namespace tolvan
