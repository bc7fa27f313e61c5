/*
 * Pins the reply and request texts of the script bridge parser. Replies are parsed back to JSON
 * before comparison, so key order and spacing don't matter. The error cases go both ways, from a
 * type name to a code and from a platform error back to a type name. The last test holds the
 * limits on length and nesting that a request text meets before a model is built.
 */
#include "web/bridge/KWDiscoverJSBridgeParser.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "web/bridge/KWDiscoverJSBridgeResponse.h"

namespace tolvan {
namespace {

using nlohmann::json;
using Parser = KWDiscoverJSBridgeParser;

TEST(KWDiscoverJSBridgeParser, ReplyTextsAndErrorTypes) {
  EXPECT_EQ(json::parse(Parser::successResponse()), json({{"status", "success"}}));
  struct Case {
    const char* type;
    const char* description;
    int64_t code;
  };
  // Several type names share code 0 and the "Unknown Error" description, yet the reply still
  // repeats the exact name it was given. A name with no entry of its own, such as
  // "something_else", behaves the same way.
  const Case cases[] = {
      {"error_params", "Invalid Params", 1},
      {"error_serialize", "Error in Serializing/Deserialzing", 2},
      {"error_not_buddy", "User provided is not buddy", 3},
      {"error_unknown", "Unknown Error", 0},
      {"error_action_cancelled", "Unknown Error", 0},
      {"error_no_session", "Unknown Error", 0},
      {"something_else", "Unknown Error", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(json::parse(Parser::errorResponseWithType(c.type)),
              json({{"status", "error"}, {"error_type", c.type}, {"description", c.description}}));
    EXPECT_EQ(Parser::errorCodeFromType(c.type), c.code) << c.type;
    auto error = Parser::errorWithType(c.type);
    EXPECT_EQ(error.domain(), "com.tolvan.quorvalen.KWDiscoverJSBridgeParser");
    EXPECT_EQ(error.code(), c.code);
  }
  EXPECT_EQ(Parser::paramErrorResponse(), Parser::errorResponseWithType("error_params"));
}

// Going through an error loses detail: "error_no_session" becomes code 0, and code 0 comes back as
// "error_unknown". Codes 1 to 3 survive the round trip, and only within the bridge's own domain.
TEST(KWDiscoverJSBridgeParser, FailedActionsAnswerOnlyTheCodedTypes) {
  const std::string domain = kKWDiscoverJSBridgeErrorDomain;
  auto typeOf = [](const platform::Error& e) {
    return json::parse(Parser::errorResponseFromError(e))["error_type"].get<std::string>();
  };
  EXPECT_EQ(typeOf(platform::Error(domain, 3)), "error_not_buddy");
  EXPECT_EQ(typeOf(platform::Error(domain, 1)), "error_params");
  EXPECT_EQ(typeOf(platform::Error(domain, 2)), "error_serialize");
  EXPECT_EQ(typeOf(platform::Error(domain, 0)), "error_unknown");
  EXPECT_EQ(typeOf(platform::Error(domain, 7)), "error_unknown");
  // Code 1 would mean "error_params" in the bridge's domain; the foreign domain alone turns it
  // into the unknown error.
  EXPECT_EQ(typeOf(platform::Error("other.domain", 1)), "error_unknown");
}

TEST(KWDiscoverJSBridgeParser, TypedRepliesCarryTheSuccessStatus) {
  KWDiscoverJSBridgeCheckFBInstalledResponse fb;
  EXPECT_EQ(json::parse(Parser::stringFromResponse(fb)), json({{"status", "success"}, {"install", false}}));
  KWDiscoverJSBridgeAvailableResponse available;
  available.cmd = "share_url";
  available.available = true;
  EXPECT_EQ(json::parse(Parser::stringFromResponse(available)),
            json({{"status", "success"}, {"cmd", "share_url"}, {"compatible", true}}));
  KWDiscoverJSBridgeCreatePostResponse post;
  post.postID = UINT64_MAX;
  post.floor = -3;
  // The largest 64-bit id must arrive digit for digit, so it is read back as an unsigned integer;
  // a double would round it to 2^64.
  auto postText = json::parse(Parser::stringFromResponse(post));
  EXPECT_EQ(postText["post_id"].get<uint64_t>(), UINT64_MAX);
  EXPECT_EQ(postText["floor"], -3);
  // The value is left unset, and the reply then omits the "value" key instead of sending null.
  KWJSBridgeCacheGetResponse empty;
  empty.key = "k";
  EXPECT_EQ(json::parse(Parser::stringFromResponse(empty)), json({{"status", "success"}, {"key", "k"}}));
  // A text that is not UTF-8 cannot reach a page: the serialising error takes its place.
  KWJSBridgeCacheSetResponse broken;
  broken.key = "\xff\xfe";
  EXPECT_EQ(Parser::stringFromResponse(broken), Parser::errorResponseWithType("error_serialize"));
}

TEST(KWDiscoverJSBridgeParser, RequestTextsAreBounded) {
  // The request is 23 characters long. With 30 spaces cut from the padding the text ends 7 bytes
  // under the limit; with the full padding it is 23 bytes over. Trailing spaces are valid JSON, so
  // length alone decides.
  std::string padding(kKWJSBridgeMaxRequestBytes, ' ');
  EXPECT_TRUE(Parser::requestFromString(R"({"type":"close_window"})" + padding.substr(30)));
  EXPECT_FALSE(Parser::requestFromString(R"({"type":"close_window"})" + padding));
  // Nesting past the reader's bound is refused, not recursed into.
  std::string deep =
      R"({"type":"cache_set","value":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_FALSE(Parser::requestFromString(deep));
}

}  // namespace
}  // namespace tolvan
