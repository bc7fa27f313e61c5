// The lucky draw's deep links as the module registers them: the fields of
// the "luckydraw" kind, the older native address, and the route and user
// they need.
#include "luckydraw/module/KWLuckyDrawDeeplink.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "util/JSONNumberEdgeValues.h"

namespace tolvan {
namespace {

using json = nlohmann::json;

// Parses through the shared KWDeeplinkRequest entry points with a registry that holds this one
// kind, so the choice of kind is tested along with its fields.
class KWLuckyDrawDeeplinkTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(types_.add(std::make_shared<KWLuckyDrawDeeplinkType>())); }
  std::shared_ptr<KWLuckyDrawDeeplinkRequest> parse(const json& params) {
    // The cast gives null for a refused link and for a request of another kind alike.
    return std::dynamic_pointer_cast<KWLuckyDrawDeeplinkRequest>(
        KWDeeplinkRequest::requestFromParams(params, types_));
  }
  std::shared_ptr<KWLuckyDrawDeeplinkRequest> old(const std::string& url) {
    return std::dynamic_pointer_cast<KWLuckyDrawDeeplinkRequest>(
        KWDeeplinkRequest::requestFromOldNativeUrl(url, types_));
  }
  KWDeeplinkTypes types_;
};

TEST_F(KWLuckyDrawDeeplinkTest, ItsGameReadsAsAWholeNumberAndABadOneSpoilsTheLink) {
  auto draw = parse({{"type", "luckydraw"}, {"gameid", "42"}});
  ASSERT_TRUE(draw);
  EXPECT_EQ(draw->gameID, 42u);
  EXPECT_TRUE(draw->needsUserSession());
  EXPECT_EQ(draw->route(), "luckydraw");
  EXPECT_EQ(draw->routeParams(), (json{{"gameID", 42}}));
  EXPECT_EQ(draw->description(), "<KWDeeplinkLuckyDrawRequest>");
  EXPECT_EQ(parse({{"type", "luckydraw"}})->gameID, 0u);
  // A JSON null counts as an absent field, not as a bad one.
  EXPECT_EQ(parse({{"type", "luckydraw"}, {"gameid", nullptr}})->gameID, 0u);

  // 5000000000 is above the 32-bit limit of 4294967295 and would wrap to 705032704. It is tried
  // unsigned and signed because the JSON library stores the two as different number types.
  for (const json& bad :
       {json("abc"), json(""), json(-1), json(5000000000ULL), json(int64_t{5000000000}), json::array()})
    EXPECT_FALSE(parse({{"type", "luckydraw"}, {"gameid", bad}})) << bad.dump();
  // A number the field cannot hold is never narrowed or truncated.
  for (std::string_view edge : kJSONNumberEdgeValues)
    EXPECT_FALSE(parse({{"type", "luckydraw"}, {"gameid", json::parse(edge)}})) << edge;
}

TEST_F(KWLuckyDrawDeeplinkTest, TheOlderAddressGivesItsGameOrEveryGame) {
  struct Case {
    const char* url;
    bool taken;
    uint32_t game;
  };
  // An overflowing number still opens every game's wheel here, where the "gameid" field would
  // refuse it. The https address has the right host, which is all the lucky-draw kind checks
  // itself, so its refusal comes from the shared parser.
  const Case cases[] = {
      {"zub://luckydraw/123", true, 123},       {"tolvan://luckydraw/", true, 0},
      {"tolvan://luckydraw/x1", true, 0},       {"tolvankw://luckydraw/7/more", true, 7},
      {"zub://luckydraw/99999999999", true, 0}, {"https://luckydraw/123", false, 0},
      {"zub://deeplink/123", false, 0},
  };
  for (const Case& c : cases) {
    auto draw = old(c.url);
    // Stops at a wrong outcome and names the address, before the game is compared.
    ASSERT_EQ(draw != nullptr, c.taken) << c.url;
    if (draw) EXPECT_EQ(draw->gameID, c.game) << c.url;
  }
}

}  // namespace
}  // namespace tolvan
