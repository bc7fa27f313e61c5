/*
 * Checks the strict JSON coding of the Forum V2 records: which values each field type takes, what
 * a refused value reports, and that the other routes into the coding agree with it. Single values
 * go through decodeAs, which reads times as seconds since 1970 unless the device epoch is passed.
 * A whole thread is decoded from a page that is mended one fault at a time, so that each step
 * brings up the next error. The last cases enter through the web service adaptor, the reply
 * decoder and the byte parser.
 */
#include "forumv2/ForumV2Coding.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2TestSupport.h"
#include "forumv2/ForumV2Thread.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/TypedReply.h"

namespace tolvan::testing {
namespace {

// Parsing first matters, because nlohmann::json picks the number's storage from the text: unsigned
// for 5, signed for -5, a double for 3.0 or for integers beyond 64 bits. Each storage has to be
// range-checked on its own way into the field.
template <class I>
bool decodes(const char* text) {
  return decodeAs<I>(json::parse(text)).ok();
}

TEST(ForumV2CodingTest, WholeNumbersMustFitTheirField) {
  struct Case {
    const char* json;
    bool u64, u32, i64, i32;
  };
  // Most rows sit on either side of a limit: 4294967295 is the highest uint32_t and 4294967296 one
  // too many, -2147483648 the lowest int32_t and -2147483649 one too few. A real passes when it is
  // whole and in range, so 3.0 fits all four types and 3.5 none.
  const Case cases[] = {
      {"0", true, true, true, true},
      {"4294967295", true, true, true, false},
      {"4294967296", true, false, true, false},
      {"-1", false, false, true, true},
      {"2147483648", true, true, true, false},
      {"-2147483648", false, false, true, true},
      {"-2147483649", false, false, true, false},
      {"18446744073709551615", true, false, false, false},
      {"18446744073709551616", false, false, false, false},  // parsed as a real beyond 2^64
      {"9223372036854775808", true, false, false, false},
      {"3.0", true, true, true, true},
      {"3.5", false, false, false, false},
      {"1e300", false, false, false, false},
      {"\"5\"", false, false, false, false},
      {"true", false, false, false, false},
      {"null", false, false, false, false},
  };
  // Values built in code rather than parsed hold small numbers as signed.
  EXPECT_EQ(decodeAs<uint32_t>(json(int64_t{7})).value(), 7u);
  EXPECT_FALSE(decodeAs<uint32_t>(json(int64_t{-7})).ok());
  // 2^40 cut to 32 bits would be 0, so a plain cast would turn it into a believable value instead
  // of an error.
  EXPECT_FALSE(decodeAs<uint32_t>(json(int64_t{1} << 40)).ok());
  for (const auto& c : cases) {
    EXPECT_EQ(decodes<uint64_t>(c.json), c.u64) << c.json;
    EXPECT_EQ(decodes<uint32_t>(c.json), c.u32) << c.json;
    EXPECT_EQ(decodes<int64_t>(c.json), c.i64) << c.json;
    EXPECT_EQ(decodes<int32_t>(c.json), c.i32) << c.json;
  }
}

TEST(ForumV2CodingTest, TextsBooleansAndURLsAreStrict) {
  EXPECT_FALSE(decodeAs<std::string>(json(5)).ok());
  EXPECT_FALSE(decodeAs<bool>(json(1)).ok());
  EXPECT_FALSE(decodeAs<bool>(json("true")).ok());
  std::string url;
  DecodeContext cx;
  for (const char* bad : {"", "not a url", "https://cdn.example.test/a b"}) {
    // The decoder returns an optional error, so having a value means the text was refused.
    EXPECT_TRUE(fv2DecodeURL(json(bad), url, cx).has_value()) << bad;
  }
  ASSERT_FALSE(fv2DecodeURL(json("https://cdn.example.test/a.png?x=1"), url, cx));
  EXPECT_EQ(url, "https://cdn.example.test/a.png?x=1");
}

TEST(ForumV2CodingTest, TimesKeepWholeMicrosecondsAcrossBothEpochs) {
  auto t = decodeAs<platform::WallTime>(json(1700000100.123456789));
  ASSERT_TRUE(t.ok());
  // The digits after the sixth decimal are rounded, not cut: .123456789 becomes 123457
  // microseconds, where cutting would give 123456.
  EXPECT_EQ(t.value().time_since_epoch(), std::chrono::microseconds(1700000100123457));
  // Written to the device (since 2001) and read back: the same instant.
  auto file = testing::encoded(t.value(), KWDateEpoch::Since2001);
  // The two epochs lie 978307200 seconds apart, so the file holds about 721692900.123457.
  EXPECT_NEAR(file.get<double>(), 1700000100.123457 - 978307200.0, 1e-6);
  // Going through dump and parse makes the number pass through text, as it does in a file.
  auto back = decodeAs<platform::WallTime>(json::parse(file.dump()), KWDateEpoch::Since2001);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.value(), t.value());
  for (const char* bad : {"1e12", "-1e12", "\"1700000000\"", "null"}) {
    EXPECT_FALSE(decodeAs<platform::WallTime>(json::parse(bad)).ok()) << bad;
  }
  // Near the end of the clock's range the device epoch is refused, not wrapped.
  EXPECT_TRUE(decodeAs<platform::WallTime>(json(8.9e9)).ok());
  // 8.9e9 seconds since 2001 are about 9.88e9 since 1970, more than the roughly 9.22e9 seconds a
  // signed 64-bit count of nanoseconds can hold.
  EXPECT_FALSE(decodeAs<platform::WallTime>(json(8.9e9), KWDateEpoch::Since2001).ok());
}

TEST(ForumV2CodingTest, ErrorsNameTheirKindAndPath) {
  // This page has several faults at once, and a decode reports a single one. The empty avatar
  // comes up before the missing attachments.
  auto page = json::parse(R"({"thread_id": 1, "author": {"uid": 2, "name": "x", "avatar": ""}})");
  auto thread = decodeAs<ForumV2Thread>(page);
  ASSERT_FALSE(thread.ok());
  EXPECT_EQ(thread.error().domain(), kForumV2DecodingErrorDomain);
  EXPECT_EQ(thread.error().code(), static_cast<int64_t>(ForumV2DecodingErrorCode::dataCorrupted));
  EXPECT_EQ(thread.error().userInfo()[kForumV2CodingPathKey], "author.avatar");

  page["author"]["avatar"] = "https://a.test/x.png";
  thread = decodeAs<ForumV2Thread>(page);
  ASSERT_FALSE(thread.ok());
  EXPECT_EQ(thread.error().code(), static_cast<int64_t>(ForumV2DecodingErrorCode::keyNotFound));
  EXPECT_EQ(thread.error().userInfo()[kForumV2CodingPathKey], "attachments");

  // The list is now present but its link URL is a number. The path joins object keys with dots and
  // puts the array index in brackets.
  page["attachments"] = json::array({json::object({{"type", "link"}, {"link_url", 5}})});
  thread = decodeAs<ForumV2Thread>(page);
  ASSERT_FALSE(thread.ok());
  EXPECT_EQ(thread.error().code(), static_cast<int64_t>(ForumV2DecodingErrorCode::typeMismatch));
  EXPECT_EQ(thread.error().userInfo()[kForumV2CodingPathKey], "attachments[0].link_url");
}

// The web service base reads replies through the models' schemas: a record's
// schema hands the whole object to its strict coding.
TEST(ForumV2CodingTest, TheWebServiceAdaptorUsesTheStrictCoding) {
  auto page = testing::forumV2TestData("thread_list.json");
  const json& first = page["threads"][0];
  auto viaAdaptor = KWJSONAdaptor::modelOfClass<ForumV2Thread>(first);
  ASSERT_TRUE(viaAdaptor.ok()) << viaAdaptor.error().describe();
  EXPECT_EQ(viaAdaptor.value().threadID, 9001u);
  EXPECT_EQ(viaAdaptor.value().stats.postCount, 5u);

  json missing = first;
  missing.erase("title");
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<ForumV2Thread>(missing).ok());

  ForumV2Thread decoded;
  // The result is an error again, so false means the reply was decoded.
  auto e = ReplyDecoder<ForumV2Thread>::decode(platform::toBytes(first.dump()), decoded, "");
  EXPECT_FALSE(e);
  EXPECT_EQ(decoded.title, "Patch notes\nround-up");

  json written;
  KWJSONAdaptor::JSONDictionaryFromModel(viaAdaptor.value(), written);
  EXPECT_EQ(written, testing::encoded(viaAdaptor.value()));
  // The adaptor writes seconds since 1970 with their fraction; in the device epoch this would be
  // 721692900.5.
  EXPECT_EQ(written["update_time"], 1700000100.5);
}

TEST(ForumV2CodingTest, BytesThatAreNotJSONOrNestTooDeepFail) {
  json out;
  EXPECT_TRUE(fv2ParseBytes(platform::toBytes("{"), out));
  // 5000 nested arrays are well-formed JSON, so it is their depth that has to be refused.
  EXPECT_TRUE(fv2ParseBytes(platform::toBytes(std::string(5000, '[') + std::string(5000, ']')), out));
  EXPECT_FALSE(fv2ParseBytes(platform::toBytes(R"({"a":[1]})"), out));
  // These two bytes are not UTF-8, which nlohmann::json cannot write out as text; the helper has
  // to give an empty result.
  EXPECT_FALSE(fv2JSONText(json("\xff\xfe")));
}

}  // namespace
}  // namespace tolvan::testing
