#pragma once
// Putting a rendered comment text into a label: the attributed text and one
// tappable link per mention, whose tap runs the rendering's own action.

#include <optional>
#include <string>

#include "comments/KWCommentTemplateParser.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

// With a rendering: its text and links; without: `plain` in `attributes`.
void kwApplyCommentRendering(platform::ui::Label& label,
                             const std::optional<KWCommentTemplateParserResult>& rendering,
                             const std::string& plain, const platform::ui::TextAttributes& attributes);

}  // namespace tolvan
