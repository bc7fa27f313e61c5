/*
 * Turns a custom notification's HTML fragment into attributed text. The entry point parses the
 * fragment with libxml2, finds the body and requires "notif" as its first child, then walks the
 * tree depth first. Colours and the bold and italic marks are handed down by value, and text is
 * appended in document order to one shared output. Inline styles go through the small CSS
 * splitter, which is also callable on its own.
 */
#include "comments/KWCommentNotificationHTML.h"

#include <cstring>
#include <mutex>
#include <set>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "ui/theme/KWTheme.h"

namespace tolvan {

namespace {

using platform::ui::AttributedString;
using platform::ui::TextAttributes;

const std::set<std::string>& supportedBodyTag() {
  static const std::set<std::string> tags = {"notif", "span", "b", "i"};
  return tags;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Bold and italic are carried as flags rather than as a font, because nested elements have to
// combine: "b" around "i" must end in the bold italic font, which neither element could choose
// alone.
struct Marks {
  bool bold = false;
  bool italic = false;
};

platform::ui::Font fontWithAttr(const Marks& marks) {
  if (marks.bold && marks.italic) return KWTheme::boldItalicOfSize(15);
  if (marks.bold) return KWTheme::boldFontOfSize(15);
  if (marks.italic) return KWTheme::italicFontOfSize(15);
  return KWTheme::fontOfSize(15);
}

// A node's name may be null, and building a string from a null pointer is undefined, so that case
// gives an empty name.
std::string nameOf(const xmlNode* node) {
  return node->name ? reinterpret_cast<const char*>(node->name) : std::string();
}

// The element's own formatting onto the running attributes and marks.
void mergeAttributesFromElement(const xmlNode* element, TextAttributes& attrs, Marks& marks) {
  const std::string tag = nameOf(element);
  if (tag == "b") marks.bold = true;
  if (tag == "i") marks.italic = true;
  // xmlGetProp returns a copy that the caller has to free. The dictionary holds its own strings,
  // so the copy can be released before the loop reads them.
  xmlChar* style = xmlGetProp(element, reinterpret_cast<const xmlChar*>("style"));
  if (!style) return;
  const auto css = kwCSSDictionaryFromString(reinterpret_cast<const char*>(style));
  xmlFree(style);
  for (const auto& [name, value] : css) {
    if (name == "color") {
      // A colour that does not parse leaves the inherited one in place instead of clearing it.
      if (auto c = platform::Color::fromHex(value)) attrs.foregroundColor = *c;
    } else if (name == "background-color") {
      if (auto c = platform::Color::fromHex(value)) attrs.backgroundColor = *c;
    } else if (name == "text-decoration") {
      if (value == "underline") attrs.underline = platform::ui::UnderlineStyle::Single;
      if (value == "line-through") attrs.setCustom("NSStrikethrough", 1);
    }
  }
}

// False when the fragment nests deeper than the cap.
bool parseElementNode(const xmlNode* element, AttributedString& out, const TextAttributes& attrs,
                      const Marks& marks, int depth) {
  // The "notif" element is walked at depth 1, so an element at depth 33 is the first to fail, even
  // if it is empty. The output may already hold earlier text by then, so the caller has to discard
  // it on false.
  if (depth > kKWCommentNotifHTMLMaxDepth) return false;
  for (const xmlNode* child = element->children; child; child = child->next) {
    // Each child starts from its own copies: formatting never reaches siblings.
    TextAttributes childAttrs = attrs;
    Marks childMarks = marks;
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      if (!child->content) continue;
      // The font is chosen only here, at the text itself, when the marks of all enclosing elements
      // are known.
      childAttrs.font = fontWithAttr(childMarks);
      out.append(AttributedString(reinterpret_cast<const char*>(child->content), childAttrs));
    } else if (child->type == XML_ELEMENT_NODE) {
      // An element outside the set adds no formatting, and its style is not read, but its children
      // are still walked with the inherited attributes.
      if (supportedBodyTag().count(nameOf(child))) mergeAttributesFromElement(child, childAttrs, childMarks);
      if (!parseElementNode(child, out, childAttrs, childMarks, depth + 1)) return false;
    }
  }
  return true;
}

// Searches the siblings and goes down only into "html". The type check matters because the top
// level can also hold nodes that are not elements, such as a document type.
const xmlNode* findBody(const xmlNode* node) {
  for (; node; node = node->next) {
    if (node->type == XML_ELEMENT_NODE && nameOf(node) == "body") return node;
    if (node->type == XML_ELEMENT_NODE && nameOf(node) == "html")
      if (auto* b = findBody(node->children)) return b;
  }
  return nullptr;
}

}  // namespace

std::map<std::string, std::string> kwCSSDictionaryFromString(std::string_view style) {
  std::map<std::string, std::string> out;
  size_t start = 0;
  // The comparison includes the end on purpose: after a trailing semicolon, start equals the size,
  // the last piece is empty, has no colon and is skipped. For "a: b;" start runs 0, 5, 6 and the
  // loop ends.
  while (start <= style.size()) {
    size_t end = style.find(';', start);
    if (end == std::string_view::npos) end = style.size();
    std::string_view piece = style.substr(start, end - start);
    size_t colon = piece.find(':');
    // The second search rejects pieces with more than one colon, so "a:b:c" is dropped whole
    // rather than split at the first.
    if (colon != std::string_view::npos && piece.find(':', colon + 1) == std::string_view::npos)
      out[std::string(trimmed(piece.substr(0, colon)))] = std::string(trimmed(piece.substr(colon + 1)));
    start = end + 1;
  }
  return out;
}

std::optional<AttributedString> kwCommentNotificationHTMLText(std::string_view html,
                                                              const platform::ui::Color& baseColor) {
  // Checking the size first also keeps the cast to int below within range. A fragment of exactly
  // 16384 bytes is still accepted.
  if (html.empty() || html.size() > kKWCommentNotifHTMLMaxBytes) return std::nullopt;
  static std::once_flag initialised;
  // libxml2's global setup should be finished before parsers run on several threads, and call_once
  // makes concurrent first callers wait for it.
  std::call_once(initialised, [] { xmlInitParser(); });
  const int options = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;
  htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", options);
  if (!doc) return std::nullopt;
  std::optional<AttributedString> result;
  // The HTML parser adds the html and body elements that a bare fragment lacks, so the search
  // starts from the document even when the input begins with "notif".
  const xmlNode* body = findBody(doc->children);
  const xmlNode* first = body ? body->children : nullptr;
  if (first && first->type == XML_ELEMENT_NODE && nameOf(first) == "notif") {
    TextAttributes attrs;
    attrs.foregroundColor = baseColor;
    Marks marks;
    mergeAttributesFromElement(first, attrs, marks);
    AttributedString text;
    // The result is set only after the whole walk succeeds, so a fragment that is too deep gives
    // no text rather than its first part. Both outcomes go on to free the document.
    if (parseElementNode(first, text, attrs, marks, 1)) result = std::move(text);
  }
  xmlFreeDoc(doc);
  return result;
}

}  // namespace tolvan
