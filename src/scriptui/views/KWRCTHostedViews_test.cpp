#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scriptui/views/KWRCTOptsConversion.h"
#include "scriptui/views/KWRCTViewCycleWrapper.h"
#include "tournaments/data/KWRCTLiveMatch.h"
#include "ui/screens/KWRCTViewCycle.h"

namespace tolvan {
namespace {

using nlohmann::json;

TEST(KWRCTOptsConversionTest, NumbersConvertOnlyWhenWholeAndInRangeAndAbsentKeysTakeDefaults) {
  struct Case {
    const char* name;
    json opts;
    bool converts;
    uint64_t forumID;
    uint32_t gameID;
    uint32_t nestLevel;
  };
  const Case cases[] = {
      {"full", {{"forumID", 101}, {"gameID", 8}, {"nestLevel", "subtab"}}, true, 101, 8, 1},
      {"empty object takes the defaults", json::object(), true, 0, 0, 0},
      {"64-bit forum id", {{"forumID", 18446744073709551615ull}}, true, 18446744073709551615ull, 0, 0},
      {"unknown nest level is a tab", {{"nestLevel", "sidebar"}}, true, 0, 0, 0},
      {"fraction", {{"gameID", 7.5}}, false, 0, 0, 0},
      {"negative game", {{"gameID", -1}}, false, 0, 0, 0},
      {"game past 32 bits", {{"gameID", 4294967296ull}}, false, 0, 0, 0},
      {"forum id past 64 bits", {{"forumID", 1.9e19}}, false, 0, 0, 0},
      {"text id", {{"forumID", "101"}}, false, 0, 0, 0},
      {"no object", json::array({1}), false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto forum = kwRCTForumOpts(c.opts);
    ASSERT_EQ(forum.has_value(), c.converts) << c.name;
    if (!forum) continue;
    EXPECT_EQ(forum->forumID, c.forumID) << c.name;
    EXPECT_EQ(forum->gameID, c.gameID) << c.name;
    EXPECT_EQ(forum->nestLevel, c.nestLevel) << c.name;
    auto tournament = kwRCTTournamentOpts(c.opts);
    ASSERT_TRUE(tournament) << c.name;
    EXPECT_EQ(tournament->gameID, c.gameID) << c.name;
  }
  // Forum V2 reads its game as a signed 32-bit number: a negative one is refused.
  EXPECT_FALSE(kwRCTForumV2Opts({{"gameID", -3}}));
  EXPECT_EQ(kwRCTForumV2Opts({{"forumID", 5}, {"gameID", 7}})->forumID, 5u);
  // Colours: "#" hex texts only; an unreadable colour is none, not a refusal.
  EXPECT_TRUE(kwRCTForumOpts({{"listItemBgColor", "#1B1E2B"}})->listItemBgColor);
  EXPECT_FALSE(kwRCTForumOpts({{"listItemBgColor", "1B1E2B"}})->listItemBgColor);
  EXPECT_FALSE(kwRCTForumOpts({{"listItemBgColor", "#zzz"}})->listItemBgColor);
  // The video channel and the view cycle refuse values of the wrong kind.
  EXPECT_FALSE(kwRCTZeltOpts({{"theme", "dark"}}));
  EXPECT_EQ(kwRCTZeltOpts({{"theme", 1}, {"bottomInset", 49.5}})->bottomInset, 49.5);
  EXPECT_FALSE(kwRCTViewCycleOpts({{"selected", 1}}));
  EXPECT_TRUE(kwRCTViewCycleOpts({{"selected", true}})->selected);
  // Live matches (the carousel's own conversion): one element that does not map gives no matches.
  json match = {{"title", "Final"}, {"tournamentID", 3}, {"team1Score", 2}, {"matchID", 9}};
  EXPECT_EQ(KWRCTLiveMatchOpts::fromScriptProps({{"matches", {match}}}).matches.size(), 1u);
  EXPECT_TRUE(
      KWRCTLiveMatchOpts::fromScriptProps({{"matches", {match, {{"team2Score", -1}}}}}).matches.empty());
}

class KWRCTViewCycleTestProbe : public platform::ui::View, public KWRCTViewCycleProtocol {
 public:
  void rctViewWillAppear() override { ++calls; }
  int calls = 0;
};

TEST(KWRCTOptsConversionTest, TheTwoEnumerationsTakeTheirTextsAndDefaultToZero) {
  const std::pair<nlohmann::json, uint32_t> nest[] = {
      {"tab", 0}, {"subtab", 1}, {"SUBTAB", 0}, {1, 0}, {nullptr, 0}};
  for (const auto& [value, expected] : nest) EXPECT_EQ(kwRCTNestLevel(&value), expected) << value;
  const std::pair<nlohmann::json, uint32_t> themes[] = {
      {"dark", 0}, {"light", 1}, {"Light", 0}, {1, 0}, {nullptr, 0}};
  for (const auto& [value, expected] : themes) EXPECT_EQ(kwRCTThemeType(&value), expected) << value;
  EXPECT_EQ(kwRCTNestLevel(nullptr), 0u);
  EXPECT_EQ(kwRCTThemeType(nullptr), 0u);
}

TEST(KWRCTViewCycleWrapperTest, SelectionWalksEveryProtocolViewBelowAndTheFirstLayoutOnceMore) {
  auto wrapper = std::make_shared<KWRCTViewCycleWrapper>();
  auto plain = std::make_shared<platform::ui::View>();
  auto top = std::make_shared<KWRCTViewCycleTestProbe>();
  auto deep = std::make_shared<KWRCTViewCycleTestProbe>();
  wrapper->addSubview(plain);
  plain->addSubview(deep);
  wrapper->addSubview(top);
  wrapper->setFrame({0, 0, 100, 100});

  // Selected before the first layout: at the selection and at that layout.
  wrapper->setOpts({true});
  EXPECT_EQ(top->calls, 1);
  EXPECT_EQ(deep->calls, 1);
  wrapper->layoutIfNeeded();
  EXPECT_EQ(top->calls, 2);
  EXPECT_EQ(deep->calls, 2);
  wrapper->setNeedsLayout();
  wrapper->layoutIfNeeded();
  EXPECT_EQ(top->calls, 2) << "later layouts call nothing";
  wrapper->setOpts({true});
  EXPECT_EQ(top->calls, 2) << "the same selection calls nothing";
  wrapper->setOpts({false});
  EXPECT_EQ(top->calls, 2);
  wrapper->setOpts({true});
  EXPECT_EQ(top->calls, 3);
  EXPECT_EQ(deep->calls, 3);

  // Laid out before it is selected: the selection alone walks.
  auto later = std::make_shared<KWRCTViewCycleWrapper>();
  auto probe = std::make_shared<KWRCTViewCycleTestProbe>();
  later->addSubview(probe);
  later->setFrame({0, 0, 10, 10});
  later->layoutIfNeeded();
  later->setOpts({true});
  later->setNeedsLayout();
  later->layoutIfNeeded();
  EXPECT_EQ(probe->calls, 1);
}

}  // namespace
}  // namespace tolvan
