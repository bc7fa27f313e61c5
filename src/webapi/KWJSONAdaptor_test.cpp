/*
 * Checks the adaptor through two small models, Item and Reply, whose schemas cover text, numbers,
 * dates, colours, links, nested models, lists and a dotted key path. The tests decode JSON
 * literals and compare fields, or the domain and code of the error, and one writes a model out and
 * reads it back. They share no state, except that one changes the numeric locale of the process
 * and restores it at its end.
 */
#include <clocale>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "util/JSONNumberEdgeValues.h"
#include "util/KWErrorUtility.h"
#include "webapi/CommonWebResponses.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWWebServiceCookie.h"

using namespace tolvan;
using nlohmann::json;

namespace {

struct Item {
  // A 64-bit id next to the 32-bit and unsigned fields of Reply lets the tests reach different
  // widths of the integer conversion.
  int64_t id = 0;
  std::string title;
  KW_JSON_MODEL(Item)
};
KW_JSON_SCHEMA(Item, kwProperty(&Item::id, "id"), kwProperty(&Item::title, "title"))

struct Reply {
  std::string text;
  double number = 0;
  int32_t small = 0;
  uint64_t big = 0;
  bool flag = false;
  std::optional<platform::WallTime> at1970;
  std::optional<platform::WallTime> at2001;
  std::optional<platform::Color> color;
  std::optional<platform::URL> link;
  std::optional<Item> item;
  std::vector<Item> items;
  std::vector<int64_t> ids;
  // Filled from "user.name", not from a member called nestedName.
  std::optional<std::string> nestedName;
  KW_JSON_MODEL(Reply)
};
KW_JSON_SCHEMA(Reply, kwProperty(&Reply::text, "text"), kwProperty(&Reply::number, "number"),
               kwProperty(&Reply::small, "small"), kwProperty(&Reply::big, "big"),
               kwProperty(&Reply::flag, "flag"), kwDate(&Reply::at1970, "at1970", KWDateEpoch::Since1970),
               kwDate(&Reply::at2001, "at2001", KWDateEpoch::Since2001), kwProperty(&Reply::color, "color"),
               kwProperty(&Reply::link, "link"), kwProperty(&Reply::item, "item"),
               kwProperty(&Reply::items, "items"), kwNumbersFromTexts(&Reply::ids, "ids", true),
               kwProperty(&Reply::nestedName, "user.name"))

platform::Result<Reply> decode(const json& j) {
  return KWJSONAdaptor::modelOfClass<Reply>(j);
}

double since1970(platform::WallTime t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

TEST(KWJSONAdaptor, DecodesEveryKindOfProperty) {
  // Many values come in a form other than the field's own: a number for text, strings for numbers,
  // 1 for a boolean. This pins the lenient conversions as well as the plain ones.
  auto r = decode({{"text", 42},
                   {"number", "12.5"},
                   {"small", "7"},
                   {"big", "18446744073709551615"},
                   {"flag", 1},
                   {"at1970", 100.5},
                   {"at2001", "100"},
                   {"color", "#fff"},
                   {"link", "  https://a.test/x \t"},
                   {"item", {{"id", 1}, {"title", "a"}}},
                   {"items", {{{"id", 2}}, {{"id", "3"}}}},
                   {"ids", {"4", "5"}},
                   {"user", {{"name", "Ava"}}}});
  ASSERT_TRUE(r.ok()) << r.error().describe();
  const Reply& m = r.value();
  EXPECT_EQ(m.text, "42");
  EXPECT_DOUBLE_EQ(m.number, 12.5);
  EXPECT_EQ(m.small, 7);
  // The largest uint64 does not fit int64, so this passes only if the text is kept as an unsigned
  // integer and does not go through a double.
  EXPECT_EQ(m.big, UINT64_MAX);
  EXPECT_TRUE(m.flag);
  EXPECT_DOUBLE_EQ(since1970(*m.at1970), 100.5);
  // 100 seconds after 2001 are 978307200 + 100 seconds after 1970.
  EXPECT_DOUBLE_EQ(since1970(*m.at2001), 978307300.0);
  EXPECT_EQ(m.color, platform::Color::whiteColor());
  // The blanks and the tab around the link are trimmed before parsing.
  EXPECT_EQ(m.link->absoluteString(), "https://a.test/x");
  EXPECT_EQ(m.item->title, "a");
  ASSERT_EQ(m.items.size(), 2u);
  EXPECT_EQ(m.items[1].id, 3);
  EXPECT_EQ(m.ids, (std::vector<int64_t>{4, 5}));
  EXPECT_EQ(m.nestedName, "Ava");
}

TEST(KWJSONAdaptor, DatesOfBothEpochsRoundTrip) {
  auto a = decode({{"at1970", 100}, {"at2001", 100}}).value();
  // "at1970x" is in no schema; decoding looks only for the schema's keys, so unknown members are
  // ignored.
  auto b = decode({{"at1970", "100"}, {"at1970x", 1}}).value();
  EXPECT_EQ(a.at1970, b.at1970);
  EXPECT_DOUBLE_EQ(since1970(*a.at2001) - since1970(*a.at1970), 978307200.0);
  json out;
  KWJSONAdaptor::JSONDictionaryFromModel(a, out);
  EXPECT_DOUBLE_EQ(out["at1970"].get<double>(), 100);
  EXPECT_DOUBLE_EQ(out["at2001"].get<double>(), 100);
  EXPECT_FALSE(out.contains("link"));  // absent optionals are left out
  // Reading the written JSON again must give the same instant, so the shift between the epochs has
  // to cancel out.
  EXPECT_EQ(KWJSONAdaptor::modelOfClass<Reply>(out).value().at2001, a.at2001);
}

TEST(KWJSONAdaptor, ColoursNeverFail) {
  struct Case {
    json value;
    std::optional<platform::Color> color;
  };
  // In the eight-digit form the last byte is the alpha: 0x80 is 128 of 255. 16711680 is 0xFF0000.
  // Unreadable text and an array give no colour but still a successful decode.
  for (const auto& c : std::vector<Case>{{"#fff", platform::Color::whiteColor()},
                                         {"0x00FF0080", platform::Color::rgb255(0, 255, 0, 128 / 255.0)},
                                         {16711680, platform::Color::red()},
                                         {"abcd", std::nullopt},
                                         {json::array(), std::nullopt}}) {
    auto r = decode({{"color", c.value}});
    ASSERT_TRUE(r.ok()) << c.value;
    EXPECT_EQ(r.value().color, c.color) << c.value;
  }
}

TEST(KWJSONAdaptor, FailuresNameTheirKind) {
  struct Case {
    json input;
    std::string domain;
    int64_t code;
  };
  // Client error 2 stands for a wrong form or range, the transformer domain for a value that could
  // not be converted, and code 3 for a broken object structure. 4294967296 is 2^32, too large for
  // the 32-bit field, and 1e300 is beyond the date limit.
  for (const auto& c : std::vector<Case>{
           {{{"at1970", json::object()}}, kKWClientErrorDomain, 2},
           {{{"text", json::array()}}, kKWTransformerErrorDomain, 1},
           {{{"number", "abc"}}, kKWTransformerErrorDomain, 1},
           {{{"small", 4294967296LL}}, kKWClientErrorDomain, 2},
           {{{"link", "not a url"}}, kKWTransformerErrorDomain, 1},
           {{{"items", json::object()}}, kKWClientErrorDomain, 2},
           {{{"ids", {"1.5"}}}, kKWTransformerErrorDomain, 1},
           {{{"user", 3}}, kKWJSONAdaptorErrorDomain, 3},
           {json::array(), kKWJSONAdaptorErrorDomain, 3},
           {{{"at1970", 1e300}}, kKWClientErrorDomain, 2},
       }) {
    auto r = decode(c.input);
    ASSERT_FALSE(r.ok()) << c.input;
    EXPECT_EQ(r.error().domain(), c.domain) << c.input;
    EXPECT_EQ(r.error().code(), c.code) << c.input;
  }
  auto e = decode({{"number", "abc"}}).error();
  EXPECT_EQ(e.localizedDescription(), "Could not convert NSString to NSNumber");
  // The error tells the kind of value, never the value (a reply's secrets reach no log through it).
  EXPECT_EQ(e.userInfo()[kKWLocalizedFailureReasonKey], "Expected string number, got: a string.");
  EXPECT_EQ(e.userInfo()[kKWTransformerInputValueKey], "a string");
  // The space makes the URL malformed, and the query carries a marker that must not appear
  // anywhere in the error's data.
  auto link = decode({{"link", "ht tp://x?token=s3cret"}}).error();
  EXPECT_EQ(link.userInfo().dump().find("s3cret"), std::string::npos) << link.userInfo().dump();
  // An empty string is the one text without digits that a number field accepts, as 0.
  EXPECT_EQ(decode({{"number", ""}}).value().number, 0);
}

TEST(KWJSONAdaptor, IntegerFieldsRefuseNumbersOutOfRangeOrNotWhole) {
  // An unsigned field, a 32-bit one and an id list: none takes an edge value
  // (wrapped, saturated or truncated); the reply fails instead.
  for (std::string_view edge : kJSONNumberEdgeValues) {
    const json value = json::parse(edge);
    for (const char* key : {"big", "small"}) {
      // The signed field may hold -1, while the unsigned one must still refuse it.
      if (std::string_view(key) == "small" && edge == "-1") continue;  // a signed field holds -1
      EXPECT_FALSE(decode({{key, value}}).ok()) << key << " " << edge;
    }
    // The id list reads strings only, so only the edge values given as text are tried on it.
    if (value.is_string()) EXPECT_FALSE(decode({{"ids", {value}}}).ok()) << edge;
  }
  EXPECT_EQ(decode({{"small", -1}}).value().small, -1);
  // A float without a fraction is a whole number and is accepted.
  EXPECT_EQ(decode({{"big", 7.0}}).value().big, 7u);
}

TEST(KWJSONAdaptor, NullOptionalMembersReadAsAbsent) {
  // Nulls appear both as the last member and inside "user". The "nestedName" member matches no key
  // path and is simply ignored.
  auto r = decode({{"at1970", nullptr},
                   {"at2001", nullptr},
                   {"item", nullptr},
                   {"nestedName", nullptr},
                   {"user", {{"name", nullptr}}},
                   {"link", nullptr},
                   {"color", nullptr},
                   {"number", 2}});
  ASSERT_TRUE(r.ok()) << r.error().localizedDescription();
  EXPECT_FALSE(r.value().at1970 || r.value().at2001 || r.value().item || r.value().nestedName ||
               r.value().link);
  EXPECT_EQ(r.value().number, 2);
  // A member that must be there still fails when null.
  EXPECT_FALSE(decode({{"text", nullptr}}).ok());
}

TEST(KWJSONAdaptor, NumbersReadInTheCLocaleWhateverTheUserLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because the next setlocale call may overwrite the string the pointer refers
  // to.
  std::string saved = old ? old : "C";
  // Where the locale is not installed the call fails and changes nothing, so the checks still hold
  // but prove less.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale, where installed
  EXPECT_DOUBLE_EQ(decode({{"number", "12.5"}}).value().number, 12.5);
  // The comma ends the number early, and a number must use up the whole text.
  EXPECT_FALSE(decode({{"number", "12,5"}}).ok());
  // Later tests in the same process need the old locale. The checks above are EXPECT, not ASSERT,
  // so a failed comparison does not skip this line.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(KWJSONAdaptor, ListsAndReplyTypes) {
  auto items = KWJSONAdaptor::modelsOfClass<Item>(json::parse(R"([{"id":1},{"id":2}])"));
  ASSERT_TRUE(items.ok());
  EXPECT_EQ(items.value().size(), 2u);
  // One bad element fails the whole list, even though the first one decoded.
  EXPECT_FALSE(KWJSONAdaptor::modelsOfClass<Item>(json::parse(R"([{"id":1},{"id":[]}])")).ok());
  // A model that writes no members gives an empty object, not null.
  EXPECT_EQ(KWJSONAdaptor::JSONTextFromModel(Ok{}), "{}");
  EXPECT_EQ(KWJSONAdaptor::JSONTextFromModel(Empty{}), "{}");
  auto cookie = KWJSONAdaptor::modelOfClass<KWWebServiceCookie>(json{{"name", "n"}, {"value", "v"}}).value();
  EXPECT_EQ(cookie.strValue, "v");
  // The input has no domain, so the optional stays empty and decoding still succeeds.
  EXPECT_FALSE(cookie.domain);
  EXPECT_EQ(makeError(CommonErrors::unexpectedNil).code(), 2);
}

}  // namespace
