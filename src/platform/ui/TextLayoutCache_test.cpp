// Shared text layouts against layouts made afresh for every request: other
// colours, line limits and break modes answered from one layout must be the
// layout each request would have made.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/FixedMetricTextMeasurer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextLayoutCache.h"

namespace platform::ui {
namespace {

// Asks the one shared TextLayoutCache for layouts and compares them line by line with TextLayouts
// built directly, then checks the cache's bounds and its emptying. Both sides measure with the
// fixed-metric measurer that the fixture installs, so differences come from the sharing alone. The
// shared cache outlives a single test, and its counters are read after the lookups to show that
// sharing took place.
void expectSameLayout(const TextLayout& got, const TextLayout& fresh) {
  EXPECT_EQ(got.size(), fresh.size());
  EXPECT_EQ(got.isTruncated(), fresh.isTruncated());
  // Fatal, since the loop indexes both vectors by the same i.
  ASSERT_EQ(got.lines().size(), fresh.lines().size());
  for (size_t i = 0; i < got.lines().size(); ++i) {
    const TextLine& a = got.lines()[i];
    const TextLine& b = fresh.lines()[i];
    SCOPED_TRACE(::testing::Message() << "line " << i << " '" << b.shown.string() << "'");
    EXPECT_EQ(a.range, b.range);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.baseline, b.baseline);
    EXPECT_EQ(a.truncated, b.truncated);
    // Compares attributes as well as characters, so a layout recoloured wrongly fails here though
    // its frames match.
    EXPECT_TRUE(a.shown == b.shown);
    EXPECT_EQ(a.sourceIndex, b.sourceIndex);
    EXPECT_EQ(a.offsets, b.offsets);
  }
}

class TextLayoutCacheTest : public testing::PlatformTest {
 protected:
  ScopedTextMeasurer measurer_{std::make_shared<FixedMetricTextMeasurer>()};
};

TEST_F(TextLayoutCacheTest, AnswersEveryRequestAsAFreshLayoutWould) {
  struct Text {
    std::string s;
    TextAlignment alignment;
    bool twoColours;
  };
  const Text texts[] = {
      {"Setting number 7", TextAlignment::Left, false},
      {"Setting number 7 with a longer title that wraps", TextAlignment::Left, false},
      {"Value 21", TextAlignment::Right, false},
      {"Two lines\nof text", TextAlignment::Center, false},
      {"Red and blue", TextAlignment::Left, true},
  };
  // nullopt has the cache strip a colour from a layout, or add one to a layout kept without.
  const std::optional<Color> colours[] = {Color::black(), Color{0.5, 0.5, 0.5, 1}, std::nullopt};
  const LineBreakMode modes[] = {LineBreakMode::WordWrap, LineBreakMode::TruncateTail,
                                 LineBreakMode::CharWrap, LineBreakMode::TruncateHead};
  struct Request {
    AttributedString text;
    TextContainer container;
  };
  std::vector<Request> requests;
  for (const auto& t : texts) {
    for (const auto& colour : colours) {
      TextAttributes a;
      a.font = Font::systemFont(10);
      a.foregroundColor = colour;
      a.paragraphStyle = ParagraphStyle{};
      a.paragraphStyle->alignment = t.alignment;
      AttributedString text(t.s, a);
      if (t.twoColours) {
        TextAttributes blue;
        blue.foregroundColor = Color{0, 0, 1, 1};
        // Units 8 to 11 are "blue". With two colours the key keeps them, so these requests can hit
        // but are never recoloured.
        text.addAttributes(blue, {8, 4});
      }
      for (double width : {40.0, 80.0, 300.0})
        for (uint32_t lines : {0u, 1u, 2u, 5u})
          for (auto mode : modes) requests.push_back({text, {width, lines, mode}});
    }
  }
  // The order decides which colour, limit or mode fills an entry first and which ones are answered
  // from it; the constant seed repeats the same sequence of random numbers.
  std::mt19937 rng(70);
  auto& cache = TextLayoutCache::shared();
  for (int round = 0; round < 2; ++round) {
    std::shuffle(requests.begin(), requests.end(), rng);
    for (const auto& r : requests) {
      SCOPED_TRACE(::testing::Message()
                   << "'" << r.text.string() << "' width " << r.container.width << " lines "
                   << r.container.maximumNumberOfLines << " mode " << int(*r.container.lineBreakMode));
      // "Setting number 7" is 80 wide: at width 80 it is one line and serves every limit, while at
      // 40 it takes two lines and limit 1 needs a cut layout of its own.
      expectSameLayout(*cache.layout(r.text, r.container), TextLayout(r.text, r.container));
      // A failed ASSERT leaves only the helper, so the loops have to be stopped here.
      if (::testing::Test::HasFailure()) return;
    }
  }
  // Each way of sharing was taken.
  EXPECT_GT(cache.stats().hits, 0u);
  EXPECT_GT(cache.stats().recoloured, 0u);
  // Two rounds ask 1440 times for 720 requests, so fewer than half of the lookups may lay text
  // out.
  EXPECT_LT(cache.stats().made, requests.size());
}

TEST_F(TextLayoutCacheTest, BoundedAndEmptiedWhenTheMeasurerChanges) {
  auto& cache = TextLayoutCache::shared();
  AttributedString probe("Hello world");
  auto fixed = cache.layout(probe, {});
  // The probe is the oldest entry and gets evicted, but the shared pointer in fixed keeps its
  // layout alive for the comparisons below.
  for (size_t i = 0; i < TextLayoutCache::kMaxEntries + 50; ++i)
    cache.layout(AttributedString("Row " + std::to_string(i)), {});
  EXPECT_LE(cache.entries(), TextLayoutCache::kMaxEntries);
  EXPECT_LE(cache.bytes(), TextLayoutCache::kMaxBytes);
  {
    ScopedTextMeasurer pango(nullptr);
    EXPECT_EQ(cache.entries(), 0u);
    // Measured by the installed fonts now, not by the fixed metrics.
    EXPECT_NE(cache.layout(probe, {})->size(), fixed->size());
  }
  // The outer measurer is back, so a layout left over from the inner scope would show the other
  // size.
  EXPECT_EQ(cache.layout(probe, {})->size(), fixed->size());
}

}  // namespace
}  // namespace platform::ui
