// Discovered servers are accepted only on the configured hosts of the
// environment in force.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/MoxServerHostFilter.h"
#include "platform/foundation/Configuration.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

platform::Configuration configuration() {
  return platform::Configuration(nlohmann::json::parse(R"({
    "hosts": {
      "live": {
        "messengerTCP": {"host": "tcp.example.test", "port": 19000},
        "messengerTCPBackup": "Backup.Example.Test",
        "cdn": {"scheme": "http", "host": "10.1.2.3"}
      },
      "test": {"messengerTCP": {"host": "tcp.test.example.test", "port": 19000}}
    }
  })"));
}

TEST(MoxServerHostFilterTest, AcceptsOnlyConfiguredHostsWithAPort) {
  const auto live = MoxServerHostFilter::fromConfiguration(configuration(), platform::Environment::Live);
  struct Case {
    const char* address;
    bool accepted;
  };
  const Case cases[] = {
      {"tcp.example.test:19000", true},
      {"TCP.Example.Test:443", true},          // host names ignore case
      {"backup.example.test:1", true},         // a bare host entry counts
      {"10.1.2.3:19000", true},                // an address literal that is configured
      {"evil.example.test:19000", false},      // unknown host
      {"10.9.9.9:19000", false},               // address literal not in the table
      {"tcp.test.example.test:19000", false},  // another environment's host
      {"tcp.example.test", false},             // no port
      {"tcp.example.test:", false},
      {":19000", false},
      {"tcp.example.test:70000", false},  // above 65535
      {"tcp.example.test:0", false},
      {"tcp.example.test:+80", false},
      {"tcp.example.test:80x", false},
      {"tcp.example.test:80:1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(live.accepts(c.address), c.accepted) << c.address;

  const auto test = MoxServerHostFilter::fromConfiguration(configuration(), platform::Environment::Test);
  EXPECT_TRUE(test.accepts("tcp.test.example.test:19000"));
  EXPECT_FALSE(test.accepts("tcp.example.test:19000"));
}

TEST(MoxServerHostFilterTest, FilterKeepsOrderAndLogsWhatItDrops) {
  const auto live = MoxServerHostFilter::fromConfiguration(configuration(), platform::Environment::Live);
  KWLogCapture capture;
  const auto kept = live.filter({"evil.example.test:1", "backup.example.test:2", "tcp.example.test:3"});
  EXPECT_EQ(kept, (std::vector<std::string>{"backup.example.test:2", "tcp.example.test:3"}));
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, KWLogLevelError);
  EXPECT_TRUE(capture.contains("evil.example.test:1"));
  EXPECT_TRUE(MoxServerHostFilter::fromConfiguration(platform::Configuration(), platform::Environment::Live)
                  .filter({"tcp.example.test:3"})
                  .empty());
}

}  // namespace
}  // namespace tolvan
