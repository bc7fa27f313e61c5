/*
 * Prefixes a value and lays a hanging indent over the caller's attributes; an empty value leaves
 * the bare prefix.
 */
#include "luckydraw/views/KWLuckyDrawTextLine.h"

#include "platform/ui/ParagraphStyle.h"

namespace tolvan {

platform::ui::AttributedString luckyDrawTextLine(const std::string& value,
                                                 const platform::ui::TextAttributes& attributes) {
  platform::ui::AttributedString line("-  " + value, attributes);
  // Starts from the caller's paragraph style, so its settings other than the two indents survive.
  platform::ui::ParagraphStyle paragraph = attributes.paragraphStyle.value_or(platform::ui::ParagraphStyle{});
  paragraph.firstLineHeadIndent = 0;
  paragraph.headIndent = kLuckyDrawTextLineHeadIndent;
  platform::ui::TextAttributes indent;
  indent.paragraphStyle = paragraph;
  line.addAttributes(indent, {0, line.length()});
  return line;
}

}  // namespace tolvan
