// Which stream plays: only formats with a player are ever chosen or offered,
// the highest resolution on Wi-Fi and the lowest otherwise; hosts belong to a
// domain only by the domain rule; counts stay whole numbers.

#include <gtest/gtest.h>

#include "live/KWTVStreamChoice.h"

namespace tolvan {
namespace {

// Keeps the pairs in the given order, so the cases can hand over unsorted input.
KWTVChannelStreams streamsOf(std::vector<std::pair<uint32_t, uint32_t>> formatAndResolution) {
  KWTVChannelStreams streams;
  // Makes the list present even when no pair follows, so the empty case gets past the missing-list
  // test in ofFormat.
  streams.streams.emplace();
  for (auto [format, resolution] : formatAndResolution) {
    KWTVChannelStreamInfo s;
    s.format = format;
    s.resolution = resolution;
    streams.streams->push_back(s);
  }
  return streams;
}

std::vector<uint32_t> resolutions(const std::vector<KWTVChannelStreamInfo>& list) {
  std::vector<uint32_t> out;
  for (auto& s : list) out.push_back(s.resolution);
  return out;
}

// Runs each list on both networks with HLS as the one playable format and checks the picker's list
// as well. In the second case 720, 0, 480 must come back as 0, 480, 720, and the 0 entry must win
// on Wi-Fi too.
TEST(KWTVStreamChoice, ChoosesOnlyPlayableStreamsByNetwork) {
  struct Case {
    std::vector<std::pair<uint32_t, uint32_t>> streams;
    std::optional<uint32_t> wifi, cellular;
    std::vector<uint32_t> choosable;
  };
  const std::vector<Case> cases = {
      // The other format has no player here: the HLS streams are chosen.
      {{{1, 360}, {1, 720}, {3, 480}, {3, 1080}}, 1080, 480, {480, 1080}},
      {{{3, 720}, {3, 0}, {3, 480}}, 0, 0, {0, 480, 720}},
      {{{3, 720}, {3, 480}}, 720, 480, {480, 720}},
      // Nothing playable: no choice, so the channel shows its offline state.
      {{{2, 720}}, std::nullopt, std::nullopt, {}},
      {{{1, 720}, {1, 360}}, std::nullopt, std::nullopt, {}},
      {{}, std::nullopt, std::nullopt, {}},
  };
  KWTVStreamChoice choice;
  for (const auto& c : cases) {
    auto streams = streamsOf(c.streams);
    auto wifi = choice.optimalStreamFromStreams(streams, true);
    auto cell = choice.optimalStreamFromStreams(streams, false);
    // Reduced to an optional resolution, so that no choice can be compared with nullopt without
    // dereferencing an empty result.
    EXPECT_EQ(wifi ? std::optional<uint32_t>(wifi->resolution) : std::nullopt, c.wifi);
    EXPECT_EQ(cell ? std::optional<uint32_t>(cell->resolution) : std::nullopt, c.cellular);
    EXPECT_EQ(resolutions(choice.choosableStreamsFromStreams(streams)), c.choosable);
  }
  // A default-made value, without the emplace of streamsOf, must give no choice either.
  EXPECT_FALSE(choice.optimalStreamFromStreams(KWTVChannelStreams{}, true));
}

// Format is decided before resolution: on Wi-Fi the 1080 HLS stream loses to the 720 one of the
// other format, and no HLS entry reaches the picker.
TEST(KWTVStreamChoice, WhereBothFormatsCanPlayTheOtherFormatIsPreferred) {
  KWTVStreamChoice both({kKWTVStreamFormatOther, kKWTVStreamFormatHLS});
  auto streams = streamsOf({{1, 360}, {1, 720}, {3, 480}, {3, 1080}});
  EXPECT_EQ(both.optimalStreamFromStreams(streams, true)->resolution, 720u);
  EXPECT_EQ(both.optimalStreamFromStreams(streams, false)->resolution, 360u);
  EXPECT_EQ(resolutions(both.choosableStreamsFromStreams(streams)), (std::vector<uint32_t>{360, 720}));
}

// The format 1 stream has the highest resolution, so getting 720 on Wi-Fi shows that the filter
// runs before the network rule. Alone, that stream gives no choice at all.
TEST(KWTVStreamChoice, RecordedVideosUseHLSOnly) {
  KWTVStreamChoice choice;
  auto streams = *streamsOf({{1, 1080}, {3, 480}, {3, 720}}).streams;
  EXPECT_EQ(choice.optimalVODStreamFromStreamList(streams, true)->resolution, 720u);
  EXPECT_EQ(choice.optimalVODStreamFromStreamList(streams, false)->resolution, 480u);
  EXPECT_FALSE(choice.optimalVODStreamFromStreamList(*streamsOf({{1, 1080}}).streams, true));
}

// Covers letter case, a trailing dot, a shared ending with no dot before it, the domain followed
// by another one, a host shorter than the domain and an empty host.
TEST(KWTVHostDomain, MatchesTheDomainOrItsSubdomainsOnly) {
  struct Case {
    const char* host;
    bool in;
  };
  for (const Case& c : {Case{"example.com", true}, Case{"cdn.Example.COM", true},
                        Case{"a.b.example.com.", true}, Case{"badexample.com", false},
                        Case{"example.com.evil.test", false}, Case{"example.co", false}, Case{"", false}})
    EXPECT_EQ(kwHostIsInDomain(c.host, "example.com"), c.in) << c.host;
}

// The values sit near the unit changes, where rounding would show: 999999 would become 1000.0k and
// 16999999 would become 17.0M. The last one is the largest unsigned 32-bit value, 42949 tenths of
// a million.
TEST(KWTVCountText, WholeNumberArithmeticNeverRoundsUp) {
  struct Case {
    uint64_t n;
    const char* text;
  };
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1950, "1.9k"}, Case{999999, "999.9k"},
                        Case{1000000, "1.0M"}, Case{16999999, "16.9M"}, Case{4294967295u, "4294.9M"}})
    EXPECT_EQ(kwTVCountText(c.n), c.text) << c.n;
}

}  // namespace
}  // namespace tolvan
