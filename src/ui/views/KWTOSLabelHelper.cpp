/*
 * Fills the document names into the phrase, then finds each name in the finished text to colour it
 * and link it to its URL. Searching the result lets a translation put the names in any order.
 */
#include "ui/views/KWTOSLabelHelper.h"

#include "platform/foundation/TextRange.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/Utf16.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

void kw_configureTOSLabel(platform::ui::Label& label, const std::string& format,
                          const std::vector<KWTOSDocument>& documents, const platform::ui::Color& linkColor) {
  std::vector<PhraseArg> names;
  for (const auto& d : documents) names.emplace_back(d.name);
  const std::string text = formatPhrase(format, names);
  platform::ui::TextAttributes base;
  base.font = label.font();
  base.foregroundColor = label.textColor();
  platform::ui::AttributedString attributed(text, base);
  std::vector<std::pair<platform::TextRange, std::string>> links;
  // Ranges count UTF-16 units, not UTF-8 bytes: an "é" before a name is two bytes but one unit.
  const std::u16string whole = platform::utf8ToUtf16(text);
  for (const auto& d : documents) {
    const std::u16string name = platform::utf8ToUtf16(d.name);
    // An empty name would match at 0, so it is treated as not found.
    const auto at = name.empty() ? std::u16string::npos : whole.find(name);
    if (at == std::u16string::npos) continue;
    const platform::TextRange range{static_cast<uint32_t>(at), static_cast<uint32_t>(name.size())};
    platform::ui::TextAttributes link;
    link.foregroundColor = linkColor;
    attributed.addAttributes(link, range);
    links.emplace_back(range, d.url);
  }
  label.setAttributedText(attributed);
  // Clears links from an earlier call before the collected ones are added.
  label.removeAllLinks();
  for (auto& [range, url] : links) label.addLink(range, std::move(url));
}

}  // namespace tolvan
