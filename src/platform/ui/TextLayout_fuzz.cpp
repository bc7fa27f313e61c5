// Texts from messages, names and pages reach layout as bytes: any bytes,
// as UTF-8, must lay out and answer queries without fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ui/AttributedString.h"
#include "platform/ui/FixedMetricTextMeasurer.h"
#include "platform/ui/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform::ui;
  static FixedMetricTextMeasurer measurer;
  if (size < 3) return 0;
  // The first bytes choose the container; the rest is the text.
  TextContainer container;
  container.width = data[0] == 0 ? TextContainer::kUnbounded : data[0];
  container.maximumNumberOfLines = data[1] % 4;
  container.lineBreakMode = static_cast<LineBreakMode>(data[2] % 6);
  std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);
  TextAttributes a;
  a.font = Font::systemFont(10);
  AttributedString text(bytes, a);
  TextAttributes link;
  link.link = "x";
  text.addAttributes(link, {text.length() / 3, text.length() / 2});
  TextLayout layout(text, container, measurer);
  for (const auto& line : layout.lines()) {
    (void)layout.characterIndexAt(line.frame.center());
  }
  (void)layout.rectsForRange({0, text.length()});
  text.replace({1, 2}, bytes.substr(0, 4));
  return 0;
}
