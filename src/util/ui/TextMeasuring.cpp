/*
 * Measures text in one font in two ways: the size functions run a full text layout, while
 * truncation adds up the advances given by the current measurer. Both convert the UTF-8 input to
 * UTF-16 first, which lets truncation use the character boundaries directly as offsets for its
 * cuts.
 */
#include "util/ui/TextMeasuring.h"

#include <cmath>
#include <numeric>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Utf16.h"

namespace tolvan {

using platform::ui::AttributedString;
using platform::ui::Font;
using platform::ui::Size;

namespace {

AttributedString styled(std::u16string text, const Font& font, platform::ui::LineBreakMode mode) {
  platform::ui::TextAttributes attributes;
  attributes.font = font;
  platform::ui::ParagraphStyle style;
  style.lineBreakMode = mode;
  attributes.paragraphStyle = style;
  return AttributedString::fromUtf16(std::move(text), attributes);
}

// Adds up advances without a layout, so the width is neither wrapped nor rounded.
double lineWidth(const std::u16string& text, const Font& font) {
  if (text.empty()) return 0;
  AttributedString s = styled(text, font, platform::ui::LineBreakMode::Clip);
  std::vector<double> advances;
  platform::ui::TextMeasurer::current().advances(s, {0, s.length()}, advances);
  return std::accumulate(advances.begin(), advances.end(), 0.0);
}

}  // namespace

Size rectSizeWithFont(std::string_view text, const Font& font, Size maxSize,
                      platform::ui::LineBreakMode mode) {
  platform::ui::TextContainer container;
  // Only the width constrains the layout. The height is cut off afterwards, so text that is too
  // tall still wraps in full and reports the limit.
  container.width = maxSize.width;
  platform::ui::TextLayout layout(styled(platform::ui::utf8ToUtf16(text), font, mode), container);
  Size size = layout.size();
  // Rounding comes before the limit, so a fractional limit can be returned: a width of 30.2 rounds
  // to 31 and is then held to 30.5 if that is the maximum.
  return {std::min(std::ceil(size.width), maxSize.width), std::min(std::ceil(size.height), maxSize.height)};
}

Size rectSizeWithFont(std::string_view text, const Font& font) {
  platform::ui::TextContainer container;
  container.maximumNumberOfLines = 0;
  platform::ui::TextLayout layout(
      styled(platform::ui::utf8ToUtf16(text), font, platform::ui::LineBreakMode::Clip), container);
  return layout.size();
}

std::string stringByTruncatingToWidth(std::string_view text, double width, const Font& font) {
  std::u16string u = platform::ui::utf8ToUtf16(text);
  if (lineWidth(u, font) <= width) return std::string(text);
  const std::u16string ellipsis = u"\u2026";
  double e = lineWidth(ellipsis, font);
  // Entry n is the offset at which the first n characters end, so a cut there cannot split a
  // surrogate pair or a joined emoji.
  auto boundaries = platform::ui::graphemeBoundaries(u);
  // Drop whole characters from the end while the rest is still too wide.
  size_t keep = boundaries.size() - 1;
  while (keep > 0 && lineWidth(u.substr(0, boundaries[keep]), font) > width - e) --keep;
  return platform::ui::utf16ToUtf8(u.substr(0, boundaries[keep]) + ellipsis);
}

}  // namespace tolvan
