// A notification's "data" path to the payload it opens.
#include "deeplink/module/KWNotificationNavigation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

TEST(KWNotificationNavigation, PathsBecomeTypedPayloads) {
  using nlohmann::json;
  const json none;
  struct Case {
    json path;
    json payload;  // null: opens nothing
  } cases[] = {
      {"s/42", {{"type", "p2p_message"}, {"from_uid", 42}}},
      {"s/1/42", {{"type", "p2p_message"}, {"from_uid", 42}}},  // the last part counts
      {"d/ 77x", {{"type", "discussion_message"}, {"discussion_id", 77}}},
      {"c/9", {{"type", "clan_message"}, {"clan_id", 9}}},
      {"s/0", none},
      {"s/abc", none},  // not parsed as JSON either
      {"s/", none},
      {"system_chat", {{"type", "system_message"}}},
      {"system_chat/x", none},  // parsed as JSON, which fails
      {R"({"type":"deeplink","params":{"url":"https://a.test/b"}})",
       {{"type", "deeplink"}, {"params", {{"url", "https://a.test/b"}}}}},
      {json{{"type", "system_message"}}, {{"type", "system_message"}}},
      {"[1,2]", none},
      {42, none},
  };
  for (const auto& c : cases) {
    auto payload = kwNotificationPayloadForPath(c.path);
    EXPECT_EQ(payload.value_or(none), c.payload) << c.path.dump();
  }
}

}  // namespace
}  // namespace tolvan
