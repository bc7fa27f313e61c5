#pragma once
// A viewing record for the picture-in-picture tests: remembers the span and
// the portal's game it was asked with and answers a record naming the game.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "live/pip/KWTVPipViewProvider.h"
#include "live/pip/KWTVPipViewingRecord.h"
#include "platform/foundation/Clock.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan::testing {

class KWTVPipTestViewingRecord : public KWTVPipViewingRecord {
 public:
  struct Asked {
    platform::WallTime start;
    platform::WallTime end;
    uint32_t portalGameID = 0;
  };
  std::shared_ptr<const KWAnalyticsModel> recordFrom(platform::WallTime start, platform::WallTime end,
                                                     uint32_t portalGameID) const override {
    asked = Asked{start, end, portalGameID};
    return std::make_shared<KWAnalyticsWithGameID>(portalGameID, "clip_view");
  }
  mutable std::optional<Asked> asked;
};

// A provider's viewing analytics: nothing before it has a viewing record;
// with one, 30 s of watching (`advance` moves the test's clock) give the
// record's "clip_view", asked with that span in the portal's game 7.
inline void expectClipViewAfter30Seconds(KWTVPipViewProvider& provider,
                                         const std::function<void(std::chrono::seconds)>& advance) {
  const auto start = platform::clock().now();
  EXPECT_FALSE(provider.analyticsTimestampWithStart(start));
  auto viewing = std::make_shared<KWTVPipTestViewingRecord>();
  provider.setViewingRecord(viewing);
  advance(std::chrono::seconds(30));
  auto record = provider.analyticsTimestampWithStart(start);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->key(), "clip_view");
  ASSERT_TRUE(viewing->asked);  // the span watched, in the portal's game
  EXPECT_EQ(viewing->asked->portalGameID, 7u);
  EXPECT_EQ(viewing->asked->start, start);
  EXPECT_EQ(viewing->asked->end - viewing->asked->start, std::chrono::seconds(30));
}

}  // namespace tolvan::testing
