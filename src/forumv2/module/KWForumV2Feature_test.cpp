// Which portal games get the Forum V2 view, and with which forum.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "forumv2/module/KWForumV2Feature.h"
#include "forumv2/screens/ForumV2Opts.h"
#include "games/KWGameConfig.h"

namespace tolvan {
namespace {

nlohmann::json portalWith(nlohmann::json tabs) {
  return {{"title", "Game"}, {"tabs", std::move(tabs)}};
}

TEST(KWForumV2FeatureTest, PortalOptsNeedAForumV2TabAndAWholeForumID) {
  // Keys are game ids in decimal text, the form the lookup builds with std::to_string: game 7 has
  // forum 701, game 9 an id no unsigned forum id can hold, and game 8 no entry.
  const nlohmann::json forums = {{"7", 701}, {"9", -1}};
  const auto v2Tab = nlohmann::json::array({{{"name", "Community"}, {"type", "ForumV2"}}});
  struct Case {
    const char* name;
    // Empty stands for a game with no portal configuration, which must give neither a tab nor
    // options.
    std::optional<nlohmann::json> document;
    uint32_t game;
    // Empty means that no options object may come back, not options lacking a forum.
    std::optional<uint64_t> forum;
    bool hasV2Tab;  // what routes the older code's adaptor to the newer forum
  };
  // Game 7 is configured with forum 701, so the cases expecting 55 and 56 also prove that a tab's
  // own forum wins over the configured one.
  const Case cases[] = {
      {"configured forum", portalWith(v2Tab), 7, 701, true},
      {"inside a Tabs tab",
       portalWith(nlohmann::json::array({{{"name", "More"}, {"type", "Tabs"}, {"subtabs", v2Tab}}})), 7, 701,
       true},
      {"the tab's own forum",
       portalWith(
           nlohmann::json::array({{{"name", "C"}, {"type", "ForumV2"}, {"forum", {{"forumID", 55}}}}})),
       7, 55, true},
      {"the own forum of a tab inside a Tabs tab",
       portalWith(nlohmann::json::array(
           {{{"name", "More"},
             {"type", "Tabs"},
             {"subtabs", nlohmann::json::array(
                             {{{"name", "C"}, {"type", "ForumV2"}, {"forum", {{"forumID", 56}}}}})}}})),
       7, 56, true},
      {"older forum only", portalWith(nlohmann::json::array({{{"name", "F"}, {"type", "Forum"}}})), 7,
       std::nullopt, false},
      {"no forum for the game", portalWith(v2Tab), 8, std::nullopt, true},
      {"negative configured id", portalWith(v2Tab), 9, std::nullopt, true},
      {"no portal document", std::nullopt, 7, std::nullopt, false},
  };
  for (const auto& c : cases) {
    const auto config = c.document ? KWGameConfig::fromJSON(*c.document).config : std::nullopt;
    EXPECT_EQ(config && config->forumV2Tab(), c.hasV2Tab) << c.name;
    auto opts = kwForumV2PortalOpts(config, &forums, c.game);
    // This has to be an assertion that stops the test: past it, non-null options imply an expected
    // forum, so both dereferences below are valid.
    ASSERT_EQ(opts != nullptr, c.forum.has_value()) << c.name;
    if (!opts) continue;
    EXPECT_EQ(opts->forumID(), *c.forum) << c.name;
    EXPECT_EQ(opts->gameID(), c.game);
    // The portal passes the nest level as the text "tab", which reads back as level 0.
    EXPECT_EQ(opts->nestLevel(), 0u);
  }
}

}  // namespace
}  // namespace tolvan
