#include "forum/KWForumHTMLText.h"

#include <mutex>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace tolvan {

namespace {

// Every text below `root` in document order. Iterative: the parser bounds
// the depth, and the walk takes no stack for it.
void appendText(const xmlNode* root, std::string& out) {
  const xmlNode* n = root->children;
  while (n) {
    if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content)
      out += reinterpret_cast<const char*>(n->content);
    // Comments, processing instructions and the doctype hold no text content.
    const bool descend = n->children && (n->type == XML_ELEMENT_NODE);
    if (descend) {
      n = n->children;
      continue;
    }
    while (n && n != root && !n->next) n = n->parent;
    if (!n || n == root) break;
    n = n->next;
  }
}

}  // namespace

std::optional<std::string> kwForumPlainTextFromHTML(std::string_view html) {
  if (html.empty() || html.size() > kMaxHTMLBytes) return std::nullopt;
  static std::once_flag initialised;
  std::call_once(initialised, [] { xmlInitParser(); });
  // No network, no messages on stderr; the HTML parser loads no DTD and
  // substitutes no external entities unless asked, and it is not asked.
  const int options = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;
  htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", options);
  if (!doc) return std::nullopt;
  std::string text;
  appendText(reinterpret_cast<const xmlNode*>(doc), text);
  xmlFreeDoc(doc);
  return text;
}

}  // namespace tolvan
