// Text utilities on the typing and list-drawing paths, each beside the work
// it cannot avoid: byte cuts beside the UTF-16 conversion and grapheme scan
// they are built on; a cached date text beside a bare ICU format call; the
// phrase formatter beside snprintf with a constant format.
#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "platform/ui/Utf16.h"
#include "util/DateFormatting.h"
#include "util/PhraseFormatter.h"
#include "util/ui/ComposedCharacters.h"

namespace {

// Registers six benchmarks in pairs, one calling a tolvan helper and the other doing comparable
// work with plain calls; nothing here computes a ratio, so the two reported times have to be
// compared by hand. The test string, locale, time zone and ICU formatter are set up before the
// state loops and stay out of the timing. DoNotOptimize keeps the compiler from dropping results
// that nobody reads.
std::string mixedText() {
  // One pass appends 39 bytes of UTF-8 but only 24 UTF-16 units, so the loop stops after 52 passes
  // with 2028 bytes.
  std::string s;
  while (s.size() < 2000) s += "Hello th\u00e9re \U0001F468\u200D\U0001F469\u200D\U0001F467 \u4f60\u597d ";
  return s;
}

void ByteCut(benchmark::State& state) {
  std::string text = mixedText();
  for (auto _ : state) {
    // Byte 1500 lies inside the family emoji of the 39th pass (bytes 1495 to 1512), so a plain cut
    // there would split a character.
    benchmark::DoNotOptimize(
        tolvan::substringToByteLength(text, 1500, tolvan::StringEncoding::UTF8, {600, 0}));
  }
}
BENCHMARK(ByteCut);

void ByteCutLimit_ConvertAndScan(benchmark::State& state) {
  std::string text = mixedText();
  for (auto _ : state) {
    std::u16string u = platform::ui::utf8ToUtf16(text);
    benchmark::DoNotOptimize(platform::ui::graphemeBoundaries(u));
    benchmark::DoNotOptimize(platform::ui::utf16ToUtf8(u));
  }
}
BENCHMARK(ByteCutLimit_ConvertAndScan);

void FormattedTime(benchmark::State& state) {
  tolvan::setFormattingLocale("en_US");
  tolvan::setFormattingTimeZone("Asia/Singapore");
  // Taken once, so each iteration formats the same instant.
  auto date = std::chrono::system_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(tolvan::formatted24HTimeOnly(date));
}
BENCHMARK(FormattedTime);

void FormattedTimeLimit_IcuFormat(benchmark::State& state) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat df(icu::UnicodeString("HH:mm"), icu::Locale("en_US"), status);
  // The formatter takes ownership of the zone, so it is not deleted here.
  df.adoptTimeZone(icu::TimeZone::createTimeZone("Asia/Singapore"));
  UDate now = static_cast<UDate>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
  for (auto _ : state) {
    icu::UnicodeString out;
    df.format(now, out);
    std::string s;
    out.toUTF8String(s);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(FormattedTimeLimit_IcuFormat);

void PhraseFormat(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(tolvan::formatPhrase("%@ and %@ others liked your post", {"Ann", 12}));
  }
}
BENCHMARK(PhraseFormat);

void PhraseFormatLimit_Snprintf(benchmark::State& state) {
  for (auto _ : state) {
    char buf[128];
    int n = std::snprintf(buf, sizeof buf, "%s and %d others liked your post", "Ann", 12);
    // The text is 33 characters long, well below the buffer's 128, so n is exactly the length to
    // copy.
    benchmark::DoNotOptimize(std::string(buf, static_cast<size_t>(n)));
  }
}
BENCHMARK(PhraseFormatLimit_Snprintf);

}  // namespace
