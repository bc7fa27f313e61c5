/*
 * Checks how dictionaries, web addresses, native addresses and push payloads become requests, and
 * which inputs must give nothing. Most cases go through two helpers that pass an empty registry,
 * so they see the ten built-in kinds alone; one test registers a sample kind to follow the
 * registry path. The sample kind stands for what a feature would supply and uses the same field
 * reader as the built-in kinds. The last test covers KWPushParams, first from payload dictionaries
 * and then from notification paths. The tests share only the constant empty registry, so they can
 * run in any order.
 */
#include "deeplink/KWDeeplinkRequest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkFields.h"
#include "deeplink/KWDeeplinkTypes.h"
#include "deeplink/KWPushParams.h"
#include "platform/foundation/URL.h"
#include "util/JSONNumberEdgeValues.h"

namespace tolvan {
namespace {

using json = nlohmann::json;

// Gives null both for a null request and for one of another class, so a test can assert on the
// result to check parse and class together.
template <class T>
std::shared_ptr<T> as(const std::shared_ptr<KWDeeplinkRequest>& request) {
  return std::dynamic_pointer_cast<T>(request);
}

// A kind a feature would register: "sample" with a 32-bit "item", a route of
// its own, and the older native address "<scheme>://sample/<item>".
struct SampleRouteRequest : KWDeeplinkRouteRequest {
  // Differs from the base default of false, so the test can see that a registered kind's own
  // answer is used.
  bool needsUserSession() const override { return true; }
  std::string className() const override { return "SampleRouteRequest"; }
  std::string route() const override { return "sample_screen"; }
  // The nested braces make an object with one key, such as {"item":7}, and not an array.
  json routeParams() const override { return {{"item", item}}; }
  uint32_t item = 0;
};

// The type name is a constructor argument so that one class can also try names the registry must
// refuse, such as "hls" and the empty one.
class SampleType : public KWDeeplinkType {
 public:
  explicit SampleType(std::string type = "sample") : type_(std::move(type)) {}
  std::string type() const override { return type_; }
  // Does not look at "type" itself, because requestFromParams has already picked this object by
  // that name. A missing item stays 0, and a bad one gives null.
  std::shared_ptr<KWDeeplinkRouteRequest> requestFromParams(const json& params) const override {
    auto request = std::make_shared<SampleRouteRequest>();
    KWDeeplinkFields read(params);
    read.integer("item", request->item);
    return read.ok() ? request : nullptr;
  }
  std::shared_ptr<KWDeeplinkRouteRequest> requestFromOldNativeURL(const platform::URL& url) const override {
    // Null lets the search in requestFromOldNativeUrl go on to the next registered kind.
    if (url.host() != type_) return nullptr;
    auto request = std::make_shared<SampleRouteRequest>();
    // Stores the length of the path, not the number in it, which is enough to show that the parsed
    // address arrived: "/123" has four characters and gives 4.
    request->item = static_cast<uint32_t>(url.path().size());
    return request;
  }

 private:
  std::string type_;
};

// The ten kinds of this folder alone.
const KWDeeplinkTypes kNoFeatureKinds;

// Taking json by reference lets the tests write a dictionary as plain braces at the call.
std::shared_ptr<KWDeeplinkRequest> parseWithoutFeatureKinds(const json& params) {
  return KWDeeplinkRequest::requestFromParams(params, kNoFeatureKinds);
}

// Push payloads can carry a deep link, so this parse needs a registry too; with the empty one,
// only built-in kinds are read inside "params".
std::optional<KWPushParams> pushWithoutFeatureKinds(const json& payload) {
  return KWPushParams::fromJSONDictionary(payload, kNoFeatureKinds);
}

// Each row is parsed from a dictionary with nothing but its type, so the test also shows that no
// other field is required for any of the ten kinds.
TEST(KWDeeplinkRequestTest, EveryTypeParsesIntoItsKindAndOnlyTwoNeedAUser) {
  struct Case {
    const char* type;
    KWDeeplinkKind kind;
    bool needsUser;
  };
  const Case cases[] = {
      {"open_url", KWDeeplinkKind::URL, false},
      {"assist", KWDeeplinkKind::Assist, true},
      {"forum", KWDeeplinkKind::Forum, true},
      {"game_detail", KWDeeplinkKind::GameDetail, false},
      {"hls", KWDeeplinkKind::HLS, false},
      {"tarpo", KWDeeplinkKind::QTV, false},
      {"tarpo_alias", KWDeeplinkKind::QTVAlias, false},
      {"tarpo_home", KWDeeplinkKind::TarpoHome, false},
      {"tarpo_categories", KWDeeplinkKind::TarpoCategories, false},
      {"tarpo_category", KWDeeplinkKind::TarpoByCategory, false},
  };
  // The type is added to each failure message, since the loop would otherwise not tell which row
  // failed.
  for (const Case& c : cases) {
    auto request = parseWithoutFeatureKinds(json{{"type", c.type}});
    ASSERT_TRUE(request) << c.type;
    EXPECT_EQ(request->kind(), c.kind) << c.type;
    EXPECT_EQ(request->needsUserSession(), c.needsUser) << c.type;
  }
  // The refused inputs are, in order: no type, wrong case, a trailing blank, a type that is a
  // number, an array, a bare text equal to a valid type, and a name that nobody registered here.
  for (const json& params : {json::object(), json{{"type", "Forum"}}, json{{"type", "forum "}},
                             json{{"type", 5}}, json::array(), json("open_url"), json{{"type", "sample"}}})
    EXPECT_FALSE(parseWithoutFeatureKinds(params)) << params.dump();
}

// Covers the rules of the field reader through whole requests: which key fills which member, what
// a missing key leaves behind, and which values make the result null.
TEST(KWDeeplinkRequestTest, FieldsReadTheirOwnKeysAndABadValueSpoilsTheParse) {
  auto both = as<KWDeeplinkURLRequest>(parseWithoutFeatureKinds(
      {{"type", "open_url"}, {"zub_url", "https://a.example/"}, {"url", "https://b.example/"}}));
  // The assertion stops the test before the pointer is used; a null here would otherwise crash the
  // run.
  ASSERT_TRUE(both);
  // With both keys present "url" wins over "zub_url"; the next case shows that the older key is
  // used when it stands alone.
  EXPECT_EQ(both->url(), "https://b.example/");
  auto old = as<KWDeeplinkURLRequest>(
      parseWithoutFeatureKinds({{"type", "open_url"}, {"zub_url", "https://a.example/"}}));
  EXPECT_EQ(old->url(), "https://a.example/");
  auto page = as<KWDeeplinkURLRequest>(
      parseWithoutFeatureKinds({{"type", "open_url"}, {"page", "customer_service"}}));
  EXPECT_EQ(page->page, "me");
  // A page of the wrong type only leaves the page unset. The request itself must exist, since its
  // member is read here.
  EXPECT_FALSE(as<KWDeeplinkURLRequest>(parseWithoutFeatureKinds({{"type", "open_url"}, {"page", 3}}))->page);

  // A text must be a complete decimal number, so both "abc" and the empty text refuse the request
  // instead of giving game 0.
  EXPECT_FALSE(parseWithoutFeatureKinds({{"type", "tarpo_home"}, {"gameid", "abc"}}));
  EXPECT_FALSE(parseWithoutFeatureKinds({{"type", "tarpo_home"}, {"gameid", ""}}));
  EXPECT_FALSE(parseWithoutFeatureKinds({{"type", "tarpo_home"}, {"gameid", -1}}));
  // The largest 32-bit id is 4294967295, so 5000000000 does not fit. The JSON library keeps signed
  // and unsigned integers as different types, which is why the same number is tried again below as
  // int64_t.
  EXPECT_FALSE(parseWithoutFeatureKinds({{"type", "tarpo_home"}, {"gameid", 5000000000ULL}}));
  EXPECT_FALSE(parseWithoutFeatureKinds({{"type", "hls"}, {"url", 7}}));
  // A number the field cannot hold spoils the parse; it is never narrowed or truncated.
  for (std::string_view edge : kJSONNumberEdgeValues) {
    // Each edge value is parsed from text first, so the field gets the number type that the parser
    // itself would produce.
    EXPECT_FALSE(parseWithoutFeatureKinds({{"type", "tarpo_home"}, {"gameid", json::parse(edge)}})) << edge;
  }
  // A signed 64-bit number past the 32-bit game id (it was truncated once).
  EXPECT_FALSE(parseWithoutFeatureKinds({{"type", "tarpo_home"}, {"gameid", int64_t{5000000000}}}));
  // The game id is valid here, so it is the fraction in "tab" that spoils the request; 2.5 is not
  // rounded to 2.
  EXPECT_FALSE(parseWithoutFeatureKinds({{"type", "game_detail"}, {"gameid", 9}, {"tab", 2.5}}));
  // A missing id is not an error and reads as 0, unlike the empty text above.
  EXPECT_EQ(as<KWDeeplinkTarpoHomeRequest>(parseWithoutFeatureKinds({{"type", "tarpo_home"}}))->gameID(), 0u);
  EXPECT_EQ(
      as<KWDeeplinkTarpoHomeRequest>(parseWithoutFeatureKinds({{"type", "tarpo_home"}, {"gameid", "42"}}))
          ->gameID(),
      42u);
  // A 64-bit field holds its whole range, from a text too.
  EXPECT_EQ(as<KWDeeplinkQTVRequest>(
                parseWithoutFeatureKinds({{"type", "tarpo"}, {"channel", "18446744073709551615"}}))
                ->channel,
            18446744073709551615ULL);

  // Only "category_id" is read. The similar "categoryID" is there with another value to show that
  // it is ignored: the result is 3, not 9.
  auto category = as<KWDeeplinkTarpoByCategoryRequest>(parseWithoutFeatureKinds(
      {{"type", "tarpo_category"}, {"gameid", 7}, {"category_id", "3"}, {"categoryID", 9}}));
  EXPECT_EQ(category->gameID(), 7u);
  EXPECT_EQ(category->categoryID, 3u);
  // This kind keeps the base answer, so a caller can tell a kind without tab keys from one whose
  // key is merely unset.
  EXPECT_FALSE(category->offersTabKey());

  // Mixes numbers with a number written as text, "1" for moreItem, to show that both forms can
  // stand in one dictionary.
  auto game = as<KWDeeplinkGameDetailRequest>(parseWithoutFeatureKinds({{"type", "game_detail"},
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
  auto channel = as<KWDeeplinkQTVRequest>(
      parseWithoutFeatureKinds({{"type", "tarpo"}, {"gameid", 7}, {"channel", 99}, {"tabKey", "live"}}));
  // This kind offers a tab key, and "tabKey" reaches the caller through the game interface as well
  // as the member.
  EXPECT_TRUE(channel->offersTabKey());
  EXPECT_EQ(channel->tabKey(), "live");
}

// Uses the overload that takes an address: the given one is a fallback, so it must not replace an
// address the dictionary already has.
TEST(KWDeeplinkRequestTest, AGivenURLFillsOnlyAURLKindThatHasNone) {
  auto filled =
      KWDeeplinkRequest::requestFromParams({{"type", "open_url"}}, "https://page.example/x", kNoFeatureKinds);
  EXPECT_EQ(as<KWDeeplinkURLRequest>(filled)->url(), "https://page.example/x");
  auto kept = KWDeeplinkRequest::requestFromParams({{"type", "open_url"}, {"url", "https://own.example/"}},
                                                   "https://page.example/x", kNoFeatureKinds);
  EXPECT_EQ(as<KWDeeplinkURLRequest>(kept)->url(), "https://own.example/");
  // A kind without an address is returned as it was parsed; the given address is dropped and is
  // not a reason to refuse.
  auto live = KWDeeplinkRequest::requestFromParams({{"type", "tarpo_home"}}, "https://page.example/x",
                                                   kNoFeatureKinds);
  EXPECT_EQ(live->kind(), KWDeeplinkKind::TarpoHome);
}

TEST(KWDeeplinkRequestTest, URLFormsGiveTheirRequests) {
  // The web form: JSON in "params", escaped.
  auto web = KWDeeplinkRequest::extractParamsFromURL(
      "https://any.example/"
      "p?params=%7B%22type%22%3A%22hls%22%2C%22url%22%3A%22https%3A%2F%2Fs.example%2Fa.m3u8%22%7D",
      kNoFeatureKinds);
  ASSERT_TRUE(web);
  EXPECT_EQ(as<KWDeeplinkHLSRequest>(web)->streamURL, "https://s.example/a.m3u8");
  // This case and the next two stop at different steps: "{not-json" fails in the JSON parse, "[1]"
  // parses but is not an object, and the last address has no "params" at all.
  EXPECT_FALSE(
      KWDeeplinkRequest::extractParamsFromURL("https://any.example/p?params=%7Bnot-json", kNoFeatureKinds));
  EXPECT_FALSE(
      KWDeeplinkRequest::extractParamsFromURL("https://any.example/p?params=%5B1%5D", kNoFeatureKinds));
  EXPECT_FALSE(KWDeeplinkRequest::extractParamsFromURL("https://any.example/p", kNoFeatureKinds));

  // The native query: texts, a later key wins, a pair without "=" is empty.
  const json query =
      KWDeeplinkRequest::queryDictionary("zub://deeplink?type=tarpo_home&gameid=1&gameid=2&flag");
  // The whole dictionary is compared, so an extra key would fail too. The second gameid replaces
  // the first and stays the text "2", not a number.
  EXPECT_EQ(query, (json{{"type", "tarpo_home"}, {"gameid", "2"}, {"flag", ""}}));
}

// Follows one registered kind through each way in: a dictionary, a dictionary with a fallback
// address, the web form, the older native form and a push.
TEST(KWDeeplinkRequestTest, AFeaturesKindReadsItsLinksAndOnlyItsOwnType) {
  KWDeeplinkTypes types;
  // The registry must accept the sample first, or the refusals below would prove nothing.
  ASSERT_TRUE(types.add(std::make_shared<SampleType>()));
  // One registration per type, and none over this folder's own kinds.
  EXPECT_FALSE(types.add(std::make_shared<SampleType>()));
  // "hls" belongs to a built-in kind, which requestFromParams would pick first, so a registration
  // under that name could never be reached from a dictionary.
  EXPECT_FALSE(types.add(std::make_shared<SampleType>("hls")));
  EXPECT_FALSE(types.add(std::make_shared<SampleType>("")));
  EXPECT_FALSE(types.add(nullptr));
  // Four attempts were refused, and the count shows that none of them left an entry behind.
  EXPECT_EQ(types.all().size(), 1u);

  auto sample = as<SampleRouteRequest>(
      KWDeeplinkRequest::requestFromParams({{"type", "sample"}, {"item", "7"}}, types));
  ASSERT_TRUE(sample);
  EXPECT_EQ(sample->kind(), KWDeeplinkKind::Route);
  EXPECT_TRUE(sample->needsUserSession());
  EXPECT_EQ(sample->item, 7u);
  // The sample is in neither the URL nor the game group, so the log form has only the class name
  // and does not show the item.
  EXPECT_EQ(sample->description(), "<SampleRouteRequest>");
  // Its fields spoil its parse as the folder's own do; this folder's kinds still read.
  EXPECT_FALSE(KWDeeplinkRequest::requestFromParams({{"type", "sample"}, {"item", -1}}, types));
  EXPECT_FALSE(KWDeeplinkRequest::requestFromParams({{"type", "Sample"}}, types));
  // A filled registry does not get in the way of the built-in kinds.
  EXPECT_EQ(KWDeeplinkRequest::requestFromParams({{"type", "hls"}}, types)->kind(), KWDeeplinkKind::HLS);
  // A given URL does not touch it, and the web form reads it too.
  EXPECT_TRUE(as<SampleRouteRequest>(
      KWDeeplinkRequest::requestFromParams({{"type", "sample"}}, "https://page.example/x", types)));
  EXPECT_EQ(as<SampleRouteRequest>(
                KWDeeplinkRequest::extractParamsFromURL(
                    "https://any.example/p?params=%7B%22type%22%3A%22sample%22%2C%22item%22%3A3%7D", types))
                ->item,
            3u);

  // The older native form: an app scheme and the kind's own host.
  EXPECT_EQ(
      as<SampleRouteRequest>(KWDeeplinkRequest::requestFromOldNativeUrl("zub://sample/123", types))->item,
      4u);
  // The second app scheme is accepted as well, and an address without an item still gives a
  // request.
  EXPECT_TRUE(KWDeeplinkRequest::requestFromOldNativeUrl("tolvan://sample", types));
  // The host would match the sample, so only the scheme can be the reason for refusal. The next
  // two cases keep a good scheme and fail because no registered kind answers to the host.
  EXPECT_FALSE(KWDeeplinkRequest::requestFromOldNativeUrl("https://sample/123", types));
  EXPECT_FALSE(KWDeeplinkRequest::requestFromOldNativeUrl("zub://deeplink/123", types));
  EXPECT_FALSE(KWDeeplinkRequest::requestFromOldNativeUrl("zub://sample/123", kNoFeatureKinds));

  // A pushed deep link reads it as well.
  auto pushed =
      KWPushParams::fromJSONDictionary({{"type", "deeplink"}, {"params", {{"type", "sample"}}}}, types);
  // Both the payload and the link inside it are checked, since a push can parse while its deep
  // link does not.
  ASSERT_TRUE(pushed && pushed->deepLinkRequest);
  EXPECT_EQ(pushed->deepLinkRequest->kind(), KWDeeplinkKind::Route);
}

// Payload types decide which member is filled. An unknown type or an id that does not convert
// refuses the payload, but an unreadable deep link or reminder only leaves its own member empty.
TEST(KWPushParamsTest, PayloadKindsAndStringPaths) {
  auto p2p = pushWithoutFeatureKinds({{"type", "p2p_message"}, {"from_uid", "123"}});
  ASSERT_TRUE(p2p);
  EXPECT_EQ(p2p->type, KWPushParams::kPrivateChat);
  EXPECT_EQ(p2p->userID, 123u);
  // A missing sender id does not refuse the payload; it reads as 0, as a missing game id does in a
  // request.
  EXPECT_EQ(pushWithoutFeatureKinds({{"type", "p2p_message"}})->userID, 0u);
  EXPECT_EQ(pushWithoutFeatureKinds({{"type", "clan_message"}, {"clan_id", 8}})->clanID, 8u);
  EXPECT_EQ(pushWithoutFeatureKinds({{"type", "discussion_message"}, {"discussion_id", 6}})->discussionID,
            6u);
  EXPECT_EQ(pushWithoutFeatureKinds({{"type", "system_message"}, {"alert", "x"}})->type,
            KWPushParams::kSystemChat);
  EXPECT_FALSE(pushWithoutFeatureKinds({{"type", "other"}}));
  EXPECT_FALSE(pushWithoutFeatureKinds({{"from_uid", 1}}));
  // Digits followed by anything else are refused as a whole, so "1x" does not become user 1.
  EXPECT_FALSE(pushWithoutFeatureKinds({{"type", "p2p_message"}, {"from_uid", "1x"}}));
  // A negative id is refused, never wrapped into a huge one.
  EXPECT_FALSE(pushWithoutFeatureKinds({{"type", "p2p_message"}, {"from_uid", -1}}));
  EXPECT_FALSE(pushWithoutFeatureKinds({{"type", "clan_message"}, {"clan_id", 1e300}}));
  EXPECT_FALSE(pushWithoutFeatureKinds({{"type", "clan_message"}, {"clan_id", 1.5}}));

  auto link = pushWithoutFeatureKinds(
      {{"type", "deeplink"}, {"params", {{"type", "hls"}, {"url", "https://s.example/a.m3u8"}}}});
  ASSERT_TRUE(link && link->deepLinkRequest);
  EXPECT_EQ(link->deepLinkRequest->kind(), KWDeeplinkKind::HLS);
  // The payload itself is still returned for an unknown link type, and only its request is null; a
  // caller must check both.
  EXPECT_FALSE(
      pushWithoutFeatureKinds({{"type", "deeplink"}, {"params", {{"type", "nope"}}}})->deepLinkRequest);
  EXPECT_FALSE(pushWithoutFeatureKinds({{"type", "kesklive"}})->scheduleNotif);
  // The channel id is given as the number 4 but kept as the text "4". The date 1.5e9 fits a signed
  // 64-bit count of nanoseconds, which ends near 9.2e9 seconds; the 1e11 further down does not.
  auto live = pushWithoutFeatureKinds(
      {{"type", "kesklive"},
       {"data",
        {{"scheduleKey", "k"}, {"title", "t"}, {"date", 1.5e9}, {"gameAlias", "g"}, {"channelID", 4}}}});
  ASSERT_TRUE(live && live->scheduleNotif);
  EXPECT_EQ(live->scheduleNotif->channelID, "4");
  EXPECT_EQ(live->scheduleNotif->gameAlias, "g");
  // A reminder needs its key and a readable date the clock holds (it ends in 2262).
  EXPECT_FALSE(pushWithoutFeatureKinds(
                   {{"type", "kesklive"}, {"data", {{"scheduleKey", "k"}, {"date", 1e11}, {"channelID", 4}}}})
                   ->scheduleNotif);
  // The date and channel are readable here, so it is the missing scheduleKey that leaves the
  // reminder out.
  EXPECT_FALSE(
      pushWithoutFeatureKinds({{"type", "kesklive"}, {"data", {{"date", 1.5e9}, {"channelID", "4"}}}})
          ->scheduleNotif);

  // An empty payload means that the path must be refused.
  struct PathCase {
    json path;
    std::optional<json> payload;
  };
  // For "s/" the last part is the user id, so "s/42" and "s/1/42" give the same payload, while
  // zero, negative, non-numeric and empty ids give none. "system_chat" must match as a whole. A
  // text holding a JSON object is parsed into its payload, a dictionary is returned as it is, and
  // a bare number is refused.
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
  // The JSON library compares integers by value across its signed and unsigned types, so the plain
  // 42 in the table matches an id stored as unsigned.
  for (const auto& c : paths) EXPECT_EQ(KWPushParams::payloadForPath(c.path), c.payload) << c.path.dump();
}

}  // namespace
}  // namespace tolvan
