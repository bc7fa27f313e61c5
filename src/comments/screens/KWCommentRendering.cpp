/*
 * Fills a label with either plain text or a rendering, clearing the old links first so that a
 * label used again keeps none. Each link's URL carries an index into a list of actions, which the
 * tap handler reads back.
 */
#include "comments/screens/KWCommentRendering.h"

#include <charconv>
#include <functional>
#include <vector>

#include "platform/ui/Label.h"

namespace tolvan {

namespace {
constexpr const char* kLinkPrefix = "kwcomment-link:";
}

void kwApplyCommentRendering(platform::ui::Label& label,
                             const std::optional<KWCommentTemplateParserResult>& rendering,
                             const std::string& plain, const platform::ui::TextAttributes& attributes) {
  label.removeAllLinks();
  if (!rendering) {
    label.setAttributedText(platform::ui::AttributedString(plain, attributes));
    label.setLinkTapHandler(nullptr);
    return;
  }
  label.setAttributedText(rendering->attribString);
  std::vector<std::function<void()>> taps;
  for (const auto& link : rendering->links) {
    // The size before the push is the index of the action pushed next: the first link ends in 0,
    // the second in 1.
    label.addLink(link.range, kLinkPrefix + std::to_string(taps.size()));
    taps.push_back(link.onTap);
  }
  // Copies the actions, so they outlive the rendering passed in.
  label.setLinkTapHandler([taps](platform::ui::Label&, const platform::ui::Label::Link& link) {
    const std::string prefix = kLinkPrefix;
    if (link.url.rfind(prefix, 0) != 0) return;
    size_t index = 0;
    const char* begin = link.url.data() + prefix.size();
    const char* end = link.url.data() + link.url.size();
    if (std::from_chars(begin, end, index).ec != std::errc()) return;
    if (index < taps.size() && taps[index]) taps[index]();
  });
}

}  // namespace tolvan
