// The declarative reader: numbers convert only when whole and in the
// member's range, absent keys keep their defaults, required keys and values
// of another kind refuse the whole object, optional members are set only
// when present, and a conversion of the member's own decides for it.
#include "util/KWJSONFields.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

using nlohmann::json;

// The defaults of `level` and `name` differ from what an empty conversion would give (0 and ""),
// so an untouched member can be told from one that was written.
struct Opts {
  uint64_t forumID = 0;
  uint32_t gameID = 0;
  int32_t level = -1;
  bool selected = false;
  double inset = 0;
  std::string name = "none";
  std::optional<uint32_t> category;
  std::optional<platform::Color> color;
};

const KWJSONFields<Opts>& fields() {
  // Built once and shared by the tests; each field() call returns an extended copy, so the chain's
  // last result is the one to keep.
  static const auto f =
      KWJSONFields<Opts>()
          .field("forumID", &Opts::forumID, KWJSONField::Required)
          .field("gameID", &Opts::gameID)
          .field("level", &Opts::level,
                 [](const json& v) {
                   // The converter decides alone: "subtab" gives 1, any other text 0, and a value
                   // that is no text gives none, which refuses the object.
                   return v.is_string() ? std::optional<int32_t>(v == "subtab" ? 1 : 0) : std::nullopt;
                 })
          .field("selected", &Opts::selected)
          .field("inset", &Opts::inset)
          .field("name", &Opts::name)
          .field("category", &Opts::category)
          .field("color", &Opts::color);
  return f;
}

TEST(KWJSONFieldsTest, NumbersConvertOnlyWhenWholeAndInRangeAndAbsentKeysKeepTheirDefaults) {
  // The expected ids are compared only in rows that convert, so refused rows leave them out.
  struct Case {
    const char* name;
    json value;
    bool converts;
    uint64_t forumID = 0;
    uint32_t gameID = 0;
  };
  // The limits sit right at the edges: 18446744073709551615 is the largest uint64_t, 4294967296 is
  // one more than a uint32_t holds, and 1.9e19 lies above 2^64 (about 1.845e19).
  const Case cases[] = {
      {"full", {{"forumID", 101}, {"gameID", 8}}, true, 101, 8},
      {"a whole double", {{"forumID", 101.0}}, true, 101, 0},
      {"64-bit forum id", {{"forumID", 18446744073709551615ull}}, true, 18446744073709551615ull, 0},
      {"null keeps the default", {{"forumID", 1}, {"gameID", nullptr}}, true, 1, 0},
      {"fraction", {{"forumID", 1}, {"gameID", 7.5}}, false},
      {"negative", {{"forumID", 1}, {"gameID", -1}}, false},
      {"past 32 bits", {{"forumID", 1}, {"gameID", 4294967296ull}}, false},
      {"past 64 bits", {{"forumID", 1.9e19}}, false},
      {"a text where a number belongs", {{"forumID", "101"}}, false},
      {"the required key absent", {{"gameID", 8}}, false},
      {"no object", json::array({1}), false},
      {"not even a value", json(json::value_t::discarded), false},
  };
  for (const auto& c : cases) {
    auto read = fields().read(c.value);
    ASSERT_EQ(read.has_value(), c.converts) << c.name;
    if (!read) continue;
    EXPECT_EQ(read->forumID, c.forumID) << c.name;
    EXPECT_EQ(read->gameID, c.gameID) << c.name;
    // No row carries a name or a category, so both must still hold their defaults.
    EXPECT_EQ(read->name, "none") << c.name;
    EXPECT_FALSE(read->category) << c.name;
  }
}

TEST(KWJSONFieldsTest, EachKindTakesItsOwnValuesOnly) {
  auto read = fields().read({{"forumID", 1},
                             {"level", "subtab"},
                             {"selected", true},
                             {"inset", 49.5},
                             {"name", "kesk1"},
                             {"category", 12},
                             {"color", "#1B1E2B"}});
  ASSERT_TRUE(read);
  EXPECT_EQ(read->level, 1);
  EXPECT_TRUE(read->selected);
  EXPECT_EQ(read->inset, 49.5);
  EXPECT_EQ(read->name, "kesk1");
  // Comparing an optional with a plain value is false when it is empty, so this checks presence
  // and value together.
  EXPECT_EQ(read->category, 12u);
  ASSERT_TRUE(read->color);
  EXPECT_EQ(*read->color, *platform::Color::fromHex("#1B1E2B"));
  // Over a start of the caller's, an absent key keeps what the start holds.
  Opts start;
  // 42 differs from the struct's own default of 0, so the result shows that reading began from
  // `start`.
  start.gameID = 42;
  EXPECT_EQ(fields().read({{"forumID", 1}}, start)->gameID, 42u);
  // One bad field per object, each of a kind or form its member refuses. "#zzz" has the leading
  // "#" and so gets as far as the hex parser, while "1B1E2B" is stopped before it.
  for (const json& wrong :
       {json{{"selected", 1}}, json{{"inset", "49"}}, json{{"name", 5}}, json{{"category", -3}},
        json{{"color", "1B1E2B"}}, json{{"color", "#zzz"}}, json{{"level", 1}}}) {
    json value = wrong;
    // The required key is added so that the refusal can come only from the field under test;
    // without it every object here would be refused for lacking forumID.
    value["forumID"] = 1;
    EXPECT_FALSE(fields().read(value)) << wrong.dump();
  }
}

}  // namespace
}  // namespace tolvan
