/*
 * Walks a view tree depth first, appending each view's line to one shared string before its
 * subviews' lines. Class name and frame open each line; the other attributes appear only when set
 * or not at their usual value.
 */
#include "platform/ui/ViewDump.h"

#include <cstdio>

#include "platform/ui/View.h"

namespace platform::ui {

namespace {
// Quotes and escapes a text so that a dump stays one line per view.
std::string viewDumpQuoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
        // get escaped here. With it they pass through unchanged, while byte 0x1b becomes \x1b.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

void dump(const View& v, int depth, const ViewDumpOptions& options, std::string& out) {
  // Returning here drops the whole subtree, so a hidden root gives an empty string when
  // includeHidden is false.
  if (v.isHidden() && !options.includeHidden) return;
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += v.className();
  out += ' ';
  out += toString(v.frame());
  std::string text = v.textForLookup();
  if (!text.empty()) out += " text=" + viewDumpQuoted(text);
  if (!v.accessibilityIdentifier().empty()) out += " id=" + viewDumpQuoted(v.accessibilityIdentifier());
  if (!v.accessibilityLabel().empty()) out += " label=" + viewDumpQuoted(v.accessibilityLabel());
  if (v.tag() != 0) out += " tag=" + std::to_string(v.tag());
  if (v.isHidden()) out += " hidden";
  // Full opacity prints nothing; 0.5 prints " alpha=0.5".
  if (v.alpha() < 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " alpha=%g", v.alpha());
    out += buf;
  }
  if (!v.isUserInteractionEnabled()) out += " no-interaction";
  out += '\n';
  for (const auto& s : v.subviews()) dump(*s, depth + 1, options, out);
}
}  // namespace

std::string dumpViewTree(const View& root, const ViewDumpOptions& options) {
  std::string out;
  dump(root, 0, options, out);
  return out;
}

}  // namespace platform::ui
