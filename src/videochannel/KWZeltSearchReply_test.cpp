// The video site's search replies (ids and the next page) and the cut-off
// of the top-viewed list.
#include "videochannel/KWZeltSearchReply.h"

#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

using nlohmann::json;
using namespace std::chrono;

TEST(KWZeltSearchReply, IdsInOrderWithoutTheItemsThatHaveNone) {
  const json reply = {{"items",
                       {{{"id", {{"kind", "video"}, {"videoId", "a"}}}},
                        {{"id", {{"kind", "channel"}, {"channelId", "UC1"}}}},
                        {{"id", "flat"}},
                        {{"id", {{"videoId", "b"}}}}}},
                      {"nextPageToken", "CAoQAA"}};
  EXPECT_EQ(kwZeltVideoIDsFromSearchReply(reply), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(kwZeltNextPageToken(reply), "CAoQAA");
  EXPECT_TRUE(kwZeltVideoIDsFromSearchReply(json{{"kind", "searchListResponse"}}).empty());
  EXPECT_FALSE(kwZeltNextPageToken(json{{"items", json::array()}}));
}

TEST(KWZeltSearchReply, TheCutOffIsThirtyDaysBeforeTheViewersMidnight) {
  // 10 March 2026, 02:00 in Singapore (UTC+8) is 9 March, 18:00 UTC.
  const auto now = sys_days(year(2026) / 3 / 9) + hours(18);
  EXPECT_EQ(kwZeltTopViewedCutoff(now, "Asia/Singapore"), "2026-02-07T16:00:00Z");
  EXPECT_EQ(kwZeltTopViewedCutoff(now, "UTC"), "2026-02-07T00:00:00Z");
}

}  // namespace
}  // namespace tolvan
