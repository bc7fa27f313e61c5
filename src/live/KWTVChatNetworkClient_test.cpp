// The chat's pushed frames as they arrive from the chat service: every
// integer field is a whole number in its range or left at its default, so a
// frame with a number out of range is read without undefined behaviour and
// never takes a wrapped or truncated id.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "live/KWTVChatNetworkClient.h"
#include "util/JSONNumberEdgeValues.h"

namespace tolvan {
namespace {

using nlohmann::json;

TEST(KWTVChatNetworkClientFrames, NumbersOutOfRangeOrNotWholeAreLeftOut) {
  for (std::string_view edge : kJSONNumberEdgeValues) {
    SCOPED_TRACE(edge);
    const json value = json::parse(edge);
    for (const char* key : {"uid", "type", "create_time", "role"}) {
      json message = {{"uid", 42}, {"username", "ann"},         {"message", "hi"},
                      {"type", 1}, {"create_time", 1700000000}, {"role", 2}};
      message[key] = value;
      auto packet = KWTVChatNetworkClient::notifyPacketWithJSON(
          json{{"cmd", 2048}, {"time", value}, {"data", json::array({message})}});
      ASSERT_TRUE(packet) << key;
      EXPECT_EQ(packet->time, 0u);
      ASSERT_EQ(packet->messages.size(), 1u);
      const auto& m = packet->messages[0];
      EXPECT_EQ(m.uid, std::string_view(key) == "uid" ? 0u : 42u) << key;
      EXPECT_EQ(m.type, std::string_view(key) == "type" ? 0u : 1u) << key;
      EXPECT_EQ(m.createTime, std::string_view(key) == "create_time" ? 0u : 1700000000u) << key;
      EXPECT_EQ(m.role, std::string_view(key) == "role" ? 0u : 2u) << key;
    }
    // A command that is no whole number is no push.
    EXPECT_FALSE(KWTVChatNetworkClient::notifyPacketWithJSON(json{{"cmd", value}, {"data", json::array()}}));
  }
  // 2^32 + 1 does not wrap into a 32-bit type of 1.
  auto packet = KWTVChatNetworkClient::notifyPacketWithJSON(
      json{{"cmd", 2048}, {"data", {{{"uid", "18446744073709551615"}, {"type", 4294967297ULL}}}}});
  ASSERT_TRUE(packet);
  EXPECT_EQ(packet->messages.at(0).uid, UINT64_MAX);
  EXPECT_EQ(packet->messages.at(0).type, 0u);
  EXPECT_FALSE(KWTVChatNetworkClient::notifyPacketWithJSON(json{{"cmd", 2048.5}}));
}

}  // namespace
}  // namespace tolvan
