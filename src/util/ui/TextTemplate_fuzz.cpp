// Composer templates, markup and phrase formats come from users, servers and
// downloaded phrase files. The escaping must round-trip any text, and no
// input may crash the markup reader, the argument finder or the formatter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui/AttributedString.h"
#include "util/PhraseFormatter.h"
#include "util/ui/TagMarkup.h"
#include "util/ui/TextAttributeRuns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Lines: the text, then an argument, then a format.
  const size_t first = text.find('\n');
  const std::string_view body = text.substr(0, first);
  std::string_view argument, format;
  if (first != std::string_view::npos) {
    std::string_view rest = text.substr(first + 1);
    const size_t second = rest.find('\n');
    argument = rest.substr(0, second);
    if (second != std::string_view::npos) format = rest.substr(second + 1);
  }

  platform::ui::AttributedString plain(body);
  // Tag a middle stretch as a binding so the template builder has work.
  if (plain.length() > 2) {
    plain.updateAttributes({1, plain.length() / 2}, [](platform::ui::TextAttributes& a) {
      a.setCustom(std::string(tolvan::kKWTextBinding), 1);
    });
  }
  auto escaped = tolvan::kw_templateEscapedAttribString(plain);
  auto back = tolvan::kw_templateUnescapedAttribString(escaped);
  if (back.utf16() != plain.utf16()) std::abort();
  (void)tolvan::kw_stringByReplacingBindingWithTemplate(escaped);
  (void)tolvan::kw_rangeAfterAdjustingForBindings(plain, {plain.length() / 3, 1});

  (void)tolvan::attributedStringForStringWithTags(body, platform::ui::Font::systemFont(12));
  for (unsigned position = 1; position <= 2; ++position) {
    auto r = tolvan::findSub(body, argument, format, position);
    if (!r.isNotFound() && r.end() > platform::ui::AttributedString(body).length()) std::abort();
  }
  (void)tolvan::formatPhrase(body,
                             {tolvan::PhraseArg(argument), tolvan::PhraseArg(42), tolvan::PhraseArg(1.5)});
  return 0;
}
