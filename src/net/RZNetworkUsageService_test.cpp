// Usage counters per channel and action, counted a main-loop turn later.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/RZNetworkUsageService.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

// Checks the counters through services made by create(): reports stay invisible until the main
// loop runs, then appear under their channel and action. Each step that expects a count therefore
// drains the loop first.
class RZNetworkUsageServiceTest : public platform::testing::PlatformTest {};

TEST_F(RZNetworkUsageServiceTest, SharedInstanceIsNone) {
  EXPECT_EQ(RZNetworkUsageService::sharedInstance(), nullptr);
}

TEST_F(RZNetworkUsageServiceTest, CountsBytesAndRequestsPerChannel) {
  auto service = RZNetworkUsageService::create();
  const nlohmann::json empty = {{kNetworkUsageTCPClientKey, nlohmann::json::object()},
                                {kNetworkUsageFileClientKey, nlohmann::json::object()},
                                {kNetworkUsageNSURLKey, nlohmann::json::object()}};
  EXPECT_EQ(service->usage(), empty);
  service->logRZURLUsageSize(100, "RZURL-Outgoing");
  service->logRZURLUsageSize(50.5, "RZURL-Outgoing");
  service->logRZURLUsageSize(7, "RZURL-Incoming");
  service->logTCPUsageSize(3, "send");
  EXPECT_EQ(service->usage(), empty);  // counted on the main loop, later
  platform::RunLoop::main().runUntilIdle();
  const auto usage = service->usage();
  // 100 and 50.5 share an action and add up to 150.5.
  EXPECT_DOUBLE_EQ(usage[kNetworkUsageNSURLKey]["RZURL-Outgoing"].get<double>(), 150.5);
  EXPECT_DOUBLE_EQ(usage[kNetworkUsageNSURLKey]["RZURL-Incoming"].get<double>(), 7);
  // Three reports over two actions give 3, since the total belongs to the channel and not to an
  // action.
  EXPECT_EQ(usage[kNetworkUsageNSURLKey][kNetworkUsageTotalKey], 3);
  EXPECT_EQ(usage[kNetworkUsageTCPClientKey][kNetworkUsageTotalKey], 1);
  EXPECT_TRUE(usage[kNetworkUsageFileClientKey].empty());
  // A report still queued when the service goes is dropped.
  service->logFileClientUsageSize(1, "x");
  // This drops the sole owner while a report is queued; the posted closure then finds its weak
  // pointer expired and returns without touching any state.
  service.reset();
  platform::RunLoop::main().runUntilIdle();
  auto fresh = RZNetworkUsageService::create();
  fresh->logUsage(kNetworkUsageTCPClientKey, 1, "a");
  // The loop must run before the reset, or the report would be counted after it and the channels
  // would not be empty.
  platform::RunLoop::main().runUntilIdle();
  fresh->resetEnvironment();
  EXPECT_EQ(fresh->usage(), empty);
}

}  // namespace
}  // namespace tolvan
