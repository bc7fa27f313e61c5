/*
 * Feeds formatPhrase a table of phrases with their arguments and expected text, covering both what
 * is filled and what must stay literal. A separate test passes specifiers inside an argument.
 */
#include "util/PhraseFormatter.h"

#include <gtest/gtest.h>

namespace tolvan {
namespace {

TEST(PhraseFormatter, FillsKnownSpecifiersAndLeavesTheRestLiteral) {
  struct Case {
    const char* format;
    std::vector<PhraseArg> args;
    const char* expected;
  };
  // 1.25 is exact in binary and lies halfway between two results, so "%.1f" rounds to the even
  // digit, 1.2. "%08x" stays because widths and flags are not parsed.
  const Case cases[] = {
      {"%@ hours", {PhraseArg(3)}, "3 hours"},
      {"%@ and %@", {PhraseArg("a"), PhraseArg("b")}, "a and b"},
      {"%2$@ before %1$@", {PhraseArg("a"), PhraseArg("b")}, "b before a"},
      {"%d%% done", {PhraseArg(50)}, "50% done"},
      {"%ld / %lu / %llu", {PhraseArg(-1), PhraseArg(2u), PhraseArg(3u)}, "-1 / 2 / 3"},
      {"%.1fk", {PhraseArg(1.25)}, "1.2k"},
      {"%llX", {PhraseArg(255u)}, "FF"},
      // Surplus specifiers, specifiers with no argument and unknown ones stay as written.
      {"%@ %@", {PhraseArg("x")}, "x %@"},
      {"%3$@", {PhraseArg("x")}, "%3$@"},
      {"%n %p %08x %s", {PhraseArg(1)}, "%n %p %08x %s"},
      // A number where text is required is not forced through.
      {"%s", {PhraseArg(5)}, "%s"},
      {"%d", {PhraseArg("five")}, "%d"},
      {"trailing %", {}, "trailing %"},
      {"%@", {PhraseArg(2.5)}, "2.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatPhrase(c.format, c.args), c.expected) << c.format;
  }
}

TEST(PhraseFormatter, ArgumentTextIsNeverReadAsAFormat) {
  // The inserted text must come out unchanged, even though it ends in a specifier formatPhrase
  // knows.
  EXPECT_EQ(formatPhrase("hi %@", {PhraseArg("%s%s%n%@")}), "hi %s%s%n%@");
}

}  // namespace
}  // namespace tolvan
