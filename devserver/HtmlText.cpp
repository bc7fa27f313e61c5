/*
 * Replaces four characters with HTML entities in a single pass over the input, so the & of an
 * entity just written is not escaped again.
 */
#include "devserver/HtmlText.h"

namespace devserver {

std::string escapeHTML(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace devserver
