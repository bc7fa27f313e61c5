// The thread editor's body rule after an edit, on a 6000-unit text of mixed
// Latin, CJK and emoji with leading blanks and the caret in the middle:
// leading blanks dropped, the part before the caret fitted into the room
// left by the part after it, without splitting a character. Beside it, the
// limit: counting the same text's composed characters with ICU's character
// break iterator alone. Both run in the same iterations; "ratio" is
// body / icu.
#include <benchmark/benchmark.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

#include "PairedTiming.h"
#include "forum/editor/KWForumCreateThreadViewController.h"
#include "platform/foundation/Utf16.h"

namespace {

std::string bodyText() {
  std::string text = "  \t";
  const std::string pieces[] = {"Team up tonight? ", "\xE4\xBB\x8A\xE6\x99\x9A\xE7\xBB\x84\xE9\x98\x9F ",
                                "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD ", "\n"};
  for (size_t i = 0; platform::utf8ToUtf16(text).size() < 6010; ++i) text += pieces[i % 4];
  return text;
}

void icuCount(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  icu::UnicodeString s(false, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()));
  it->setText(s);
  int64_t n = 0;
  for (int32_t p = it->first(); p != icu::BreakIterator::DONE; p = it->next()) ++n;
  benchmark::DoNotOptimize(n);
}

void BM_ForumEditorBodyChange6000(benchmark::State& state) {
  const std::string text = bodyText();
  const std::u16string units = platform::utf8ToUtf16(text);
  const uint32_t caret = static_cast<uint32_t>(units.size() / 2);
  bench::runPaired(
      state,
      [&] {
        auto result = tolvan::KWForumCreateThreadViewController::bodyAfterChange(text, caret);
        benchmark::DoNotOptimize(result);
      },
      [&] { icuCount(units); }, "body_ms", "icu_ms");
}
BENCHMARK(BM_ForumEditorBodyChange6000)->Unit(benchmark::kMillisecond);

}  // namespace
