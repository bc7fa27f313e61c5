#include "deeplink/KWDeeplinkRequest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "deeplink/KWPushParams.h"
#include "util/JSONNumberEdgeValues.h"

namespace tolvan {
namespace {

using json = nlohmann::json;

template <class T>
std::shared_ptr<T> as(const std::shared_ptr<KWDeeplinkRequest>& request) {
  return std::dynamic_pointer_cast<T>(request);
}

TEST(KWDeeplinkRequestTest, EveryTypeParsesIntoItsKindAndOnlyThreeNeedAUser) {
  struct Case {
    const char* type;
    KWDeeplinkKind kind;
    bool needsUser;
  };
  const Case cases[] = {
      {"open_url", KWDeeplinkKind::URL, false},
      {"luckydraw", KWDeeplinkKind::LuckyDraw, true},
      {"assist", KWDeeplinkKind::Assist, true},
      {"forum", KWDeeplinkKind::Forum, true},
      {"game_detail", KWDeeplinkKind::GameDetail, false},
      {"hls", KWDeeplinkKind::HLS, false},
      {"tarpo", KWDeeplinkKind::QTV, false},
      {"tarpo_alias", KWDeeplinkKind::QTVAlias, false},
      {"tarpo_home", KWDeeplinkKind::TarpoHome, false},
      {"tarpo_categories", KWDeeplinkKind::TarpoCategories, false},
      {"tarpo_category", KWDeeplinkKind::TarpoByCategory, false},
      {"tournament_match", KWDeeplinkKind::TournamentMatch, false},
  };
  for (const Case& c : cases) {
    auto request = KWDeeplinkRequest::requestFromParams(json{{"type", c.type}});
    ASSERT_TRUE(request) << c.type;
    EXPECT_EQ(request->kind(), c.kind) << c.type;
    EXPECT_EQ(request->needsUserSession(), c.needsUser) << c.type;
  }
  for (const json& params : {json::object(), json{{"type", "Forum"}}, json{{"type", "forum "}},
                             json{{"type", 5}}, json::array(), json("open_url")})
    EXPECT_FALSE(KWDeeplinkRequest::requestFromParams(params)) << params.dump();
}

TEST(KWDeeplinkRequestTest, FieldsReadTheirOwnKeysAndABadValueSpoilsTheParse) {
  auto both = as<KWDeeplinkURLRequest>(KWDeeplinkRequest::requestFromParams(
      {{"type", "open_url"}, {"zub_url", "https://a.example/"}, {"url", "https://b.example/"}}));
  ASSERT_TRUE(both);
  EXPECT_EQ(both->url(), "https://b.example/");
  auto old = as<KWDeeplinkURLRequest>(
      KWDeeplinkRequest::requestFromParams({{"type", "open_url"}, {"zub_url", "https://a.example/"}}));
  EXPECT_EQ(old->url(), "https://a.example/");
  auto page = as<KWDeeplinkURLRequest>(
      KWDeeplinkRequest::requestFromParams({{"type", "open_url"}, {"page", "customer_service"}}));
  EXPECT_EQ(page->page, "me");
  EXPECT_FALSE(
      as<KWDeeplinkURLRequest>(KWDeeplinkRequest::requestFromParams({{"type", "open_url"}, {"page", 3}}))
          ->page);

  EXPECT_FALSE(KWDeeplinkRequest::requestFromParams({{"type", "luckydraw"}, {"gameid", "abc"}}));
  EXPECT_FALSE(KWDeeplinkRequest::requestFromParams({{"type", "luckydraw"}, {"gameid", ""}}));
  EXPECT_FALSE(KWDeeplinkRequest::requestFromParams({{"type", "luckydraw"}, {"gameid", -1}}));
  EXPECT_FALSE(KWDeeplinkRequest::requestFromParams({{"type", "luckydraw"}, {"gameid", 5000000000ULL}}));
  EXPECT_FALSE(KWDeeplinkRequest::requestFromParams({{"type", "hls"}, {"url", 7}}));
  // A number the field cannot hold spoils the parse; it is never narrowed or truncated.
  for (std::string_view edge : kJSONNumberEdgeValues) {
    EXPECT_FALSE(KWDeeplinkRequest::requestFromParams({{"type", "luckydraw"}, {"gameid", json::parse(edge)}}))
        << edge;
  }
  // A signed 64-bit number past the 32-bit game id (it was truncated once).
  EXPECT_FALSE(
      KWDeeplinkRequest::requestFromParams({{"type", "luckydraw"}, {"gameid", int64_t{5000000000}}}));
  EXPECT_FALSE(KWDeeplinkRequest::requestFromParams({{"type", "game_detail"}, {"gameid", 9}, {"tab", 2.5}}));
  EXPECT_EQ(
      as<KWDeeplinkLuckyDrawRequest>(KWDeeplinkRequest::requestFromParams({{"type", "luckydraw"}}))->gameID,
      0u);
  EXPECT_EQ(as<KWDeeplinkLuckyDrawRequest>(
                KWDeeplinkRequest::requestFromParams({{"type", "luckydraw"}, {"gameid", "42"}}))
                ->gameID,
            42u);

  auto category = as<KWDeeplinkTarpoByCategoryRequest>(KWDeeplinkRequest::requestFromParams(
      {{"type", "tarpo_category"}, {"gameid", 7}, {"category_id", "3"}, {"categoryID", 9}}));
  EXPECT_EQ(category->gameID(), 7u);
  EXPECT_EQ(category->categoryID, 3u);
  EXPECT_FALSE(category->offersTabKey());

  auto match = as<KWDeeplinkTournamentMatchRequest>(
      KWDeeplinkRequest::requestFromParams({{"type", "tournament_match"},
                                            {"gameid", 5},
                                            {"match_id", "18446744073709551615"},
                                            {"tournament_id", 2}}));
  EXPECT_EQ(match->gameID, 0u);
  EXPECT_EQ(match->matchID, 18446744073709551615ULL);
  EXPECT_EQ(match->tournamentID, 2u);

  auto game = as<KWDeeplinkGameDetailRequest>(KWDeeplinkRequest::requestFromParams({{"type", "game_detail"},
                                                                                    {"gameid", 9},
                                                                                    {"tab", 2},
                                                                                    {"moreItem", "1"},
                                                                                    {"tabKey", "news"},
                                                                                    {"me", 1}}));
  EXPECT_EQ(game->gameID, 9u);
  EXPECT_EQ(game->tab, 2);
  EXPECT_EQ(game->moreItem, 1);
  EXPECT_EQ(game->tabKey, "news");
  EXPECT_EQ(game->me, 1);
  auto channel = as<KWDeeplinkQTVRequest>(KWDeeplinkRequest::requestFromParams(
      {{"type", "tarpo"}, {"gameid", 7}, {"channel", 99}, {"tabKey", "live"}}));
  EXPECT_TRUE(channel->offersTabKey());
  EXPECT_EQ(channel->tabKey(), "live");
}

TEST(KWDeeplinkRequestTest, AGivenURLFillsOnlyAURLKindThatHasNone) {
  auto filled = KWDeeplinkRequest::requestFromParams({{"type", "open_url"}}, "https://page.example/x");
  EXPECT_EQ(as<KWDeeplinkURLRequest>(filled)->url(), "https://page.example/x");
  auto kept = KWDeeplinkRequest::requestFromParams({{"type", "open_url"}, {"url", "https://own.example/"}},
                                                   "https://page.example/x");
  EXPECT_EQ(as<KWDeeplinkURLRequest>(kept)->url(), "https://own.example/");
  auto draw = KWDeeplinkRequest::requestFromParams({{"type", "luckydraw"}}, "https://page.example/x");
  EXPECT_EQ(draw->kind(), KWDeeplinkKind::LuckyDraw);
}

TEST(KWDeeplinkRequestTest, URLFormsGiveTheirRequests) {
  // The web form: JSON in "params", escaped.
  auto web = KWDeeplinkRequest::extractParamsFromURL(
      "https://any.example/"
      "p?params=%7B%22type%22%3A%22hls%22%2C%22url%22%3A%22https%3A%2F%2Fs.example%2Fa.m3u8%22%7D");
  ASSERT_TRUE(web);
  EXPECT_EQ(as<KWDeeplinkHLSRequest>(web)->streamURL, "https://s.example/a.m3u8");
  EXPECT_FALSE(KWDeeplinkRequest::extractParamsFromURL("https://any.example/p?params=%7Bnot-json"));
  EXPECT_FALSE(KWDeeplinkRequest::extractParamsFromURL("https://any.example/p?params=%5B1%5D"));
  EXPECT_FALSE(KWDeeplinkRequest::extractParamsFromURL("https://any.example/p"));

  // The older lucky-draw form.
  EXPECT_EQ(as<KWDeeplinkLuckyDrawRequest>(KWDeeplinkRequest::requestFromOldNativeUrl("zub://luckydraw/123"))
                ->gameID,
            123u);
  EXPECT_EQ(as<KWDeeplinkLuckyDrawRequest>(KWDeeplinkRequest::requestFromOldNativeUrl("tolvan://luckydraw/"))
                ->gameID,
            0u);
  EXPECT_EQ(
      as<KWDeeplinkLuckyDrawRequest>(KWDeeplinkRequest::requestFromOldNativeUrl("tolvan://luckydraw/x1"))
          ->gameID,
      0u);
  EXPECT_FALSE(KWDeeplinkRequest::requestFromOldNativeUrl("https://luckydraw/123"));
  EXPECT_FALSE(KWDeeplinkRequest::requestFromOldNativeUrl("zub://deeplink/123"));

  // The native query: texts, a later key wins, a pair without "=" is empty.
  const json query =
      KWDeeplinkRequest::queryDictionary("zub://deeplink?type=luckydraw&gameid=1&gameid=2&flag");
  EXPECT_EQ(query, (json{{"type", "luckydraw"}, {"gameid", "2"}, {"flag", ""}}));
}

TEST(KWPushParamsTest, PayloadKindsAndStringPaths) {
  auto p2p = KWPushParams::fromJSONDictionary({{"type", "p2p_message"}, {"from_uid", "123"}});
  ASSERT_TRUE(p2p);
  EXPECT_EQ(p2p->type, KWPushParams::kPrivateChat);
  EXPECT_EQ(p2p->userID, 123u);
  EXPECT_EQ(KWPushParams::fromJSONDictionary({{"type", "p2p_message"}})->userID, 0u);
  EXPECT_EQ(KWPushParams::fromJSONDictionary({{"type", "clan_message"}, {"clan_id", 8}})->clanID, 8u);
  EXPECT_EQ(
      KWPushParams::fromJSONDictionary({{"type", "discussion_message"}, {"discussion_id", 6}})->discussionID,
      6u);
  EXPECT_EQ(KWPushParams::fromJSONDictionary({{"type", "system_message"}, {"alert", "x"}})->type,
            KWPushParams::kSystemChat);
  EXPECT_FALSE(KWPushParams::fromJSONDictionary({{"type", "other"}}));
  EXPECT_FALSE(KWPushParams::fromJSONDictionary({{"from_uid", 1}}));
  EXPECT_FALSE(KWPushParams::fromJSONDictionary({{"type", "p2p_message"}, {"from_uid", "1x"}}));
  // A negative id is refused, never wrapped into a huge one.
  EXPECT_FALSE(KWPushParams::fromJSONDictionary({{"type", "p2p_message"}, {"from_uid", -1}}));
  EXPECT_FALSE(KWPushParams::fromJSONDictionary({{"type", "clan_message"}, {"clan_id", 1e300}}));
  EXPECT_FALSE(KWPushParams::fromJSONDictionary({{"type", "clan_message"}, {"clan_id", 1.5}}));

  auto link = KWPushParams::fromJSONDictionary(
      {{"type", "deeplink"}, {"params", {{"type", "hls"}, {"url", "https://s.example/a.m3u8"}}}});
  ASSERT_TRUE(link && link->deepLinkRequest);
  EXPECT_EQ(link->deepLinkRequest->kind(), KWDeeplinkKind::HLS);
  EXPECT_FALSE(KWPushParams::fromJSONDictionary({{"type", "deeplink"}, {"params", {{"type", "nope"}}}})
                   ->deepLinkRequest);
  EXPECT_FALSE(KWPushParams::fromJSONDictionary({{"type", "kesklive"}})->scheduleNotif);
  auto live = KWPushParams::fromJSONDictionary(
      {{"type", "kesklive"},
       {"data",
        {{"scheduleKey", "k"}, {"title", "t"}, {"date", 1.5e9}, {"gameAlias", "g"}, {"channelID", 4}}}});
  ASSERT_TRUE(live && live->scheduleNotif);
  EXPECT_EQ(live->scheduleNotif->channelID, "4");
  EXPECT_EQ(live->scheduleNotif->gameAlias, "g");
  // A reminder needs its key and a readable date the clock holds (it ends in 2262).
  EXPECT_FALSE(KWPushParams::fromJSONDictionary(
                   {{"type", "kesklive"}, {"data", {{"scheduleKey", "k"}, {"date", 1e11}, {"channelID", 4}}}})
                   ->scheduleNotif);
  EXPECT_FALSE(KWPushParams::fromJSONDictionary(
                   {{"type", "kesklive"}, {"data", {{"date", 1.5e9}, {"channelID", "4"}}}})
                   ->scheduleNotif);

  struct PathCase {
    json path;
    std::optional<json> payload;
  };
  const PathCase paths[] = {
      {"s/42", json{{"type", "p2p_message"}, {"from_uid", 42}}},
      {"s/1/42", json{{"type", "p2p_message"}, {"from_uid", 42}}},
      {"d/7", json{{"type", "discussion_message"}, {"discussion_id", 7}}},
      {"c/9", json{{"type", "clan_message"}, {"clan_id", 9}}},
      {"s/0", std::nullopt},
      {"s/-5", std::nullopt},
      {"s/abc", std::nullopt},
      {"s/", std::nullopt},
      {"system_chat", json{{"type", "system_message"}}},
      {"system_chat/x", std::nullopt},
      {R"({"type":"deeplink","params":{"type":"hls","url":"https://a/b"}})",
       json{{"type", "deeplink"}, {"params", {{"type", "hls"}, {"url", "https://a/b"}}}}},
      {"not json", std::nullopt},
      {json{{"type", "system_message"}}, json{{"type", "system_message"}}},
      {json(5), std::nullopt},
  };
  for (const auto& c : paths) EXPECT_EQ(KWPushParams::payloadForPath(c.path), c.payload) << c.path.dump();
}

}  // namespace
}  // namespace tolvan
