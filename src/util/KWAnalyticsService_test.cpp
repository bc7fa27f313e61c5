/*
 * Drives the analytics service against a tracker that stores records in memory, and checks what
 * reaches it. The fixture builds the service through a factory callback that keeps a copy of the
 * settings and hands back the fake tracker, so a log call on the service ends up in a vector the
 * tests can read. Time comes from the platform test clock, which the tests set or advance to get
 * exact timestamps and durations. The last test leaves the service out and checks the network log
 * records directly.
 */
#include "util/KWAnalyticsService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/testing/PlatformTest.h"
#include "util/KWAnalyticsModels.h"
#include "util/KWAnalyticsNames.h"
#include "util/KWLog.h"
#include "util/KWNetworkLog.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

struct Record {
  std::string cmd, description;
  uint64_t uid;
  std::string country;
  platform::WallTime time;
};

// Appends in call order, so the tests can check the sequence of records as well as their content.
struct FakeTracker : KWAnalyticsTracker {
  std::vector<Record> records;
  void logCmd(const std::string& cmd, const std::string& description, uint64_t uid,
              const std::string& country, platform::WallTime timestamp) override {
    records.push_back({cmd, description, uid, country, timestamp});
  }
};

// A screen whose description is whatever the test puts in name; left unset, it stands for a screen
// that reports nothing.
struct Screen : KWAnalyticsProtocol {
  std::optional<std::string> name;
  std::optional<std::string> analyticsDescription() const override { return name; }
};

class KWAnalyticsServiceTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    tracker = std::make_shared<FakeTracker>();
    // The factory returns the very object the fixture holds, which is how the tests see what the
    // service sent. The context's fixed answers turn up again in the assertions: 42 as uid, SG as
    // country, 7 as the session's game_id.
    service = std::make_shared<KWAnalyticsService>(
        KWAnalyticsService::makeTracker("0123456789ABCDEF0123456789ABCDEF",
                                        [this](const KWAnalyticsTrackerSettings& s) {
                                          settings = s;
                                          return tracker;
                                        }),
        KWAnalyticsContext{[] { return uint64_t(42); }, [] { return std::string("SG"); },
                           [] { return uint32_t(7); }});
  }
  // Reduces the records to command and description so a whole run can be compared with one list;
  // uid, country and time are dropped here and checked in the first test.
  std::vector<std::pair<std::string, std::string>> sent() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& r : tracker->records) out.emplace_back(r.cmd, r.description);
    return out;
  }
  std::shared_ptr<FakeTracker> tracker;
  std::shared_ptr<KWAnalyticsService> service;
  KWAnalyticsTrackerSettings settings;
};

TEST_F(KWAnalyticsServiceTest, TrackerSettingsAndStamping) {
  EXPECT_EQ(settings.deviceID, "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(settings.trackingID.size(), 18u);
  EXPECT_TRUE(settings.compress);
  EXPECT_EQ(settings.requestThreshold, 10);
  EXPECT_EQ(settings.requestInterval, 60);
  EXPECT_FALSE(settings.enableLog);
  // rfind with position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(settings.collectorURL.rfind("https://", 0), 0u);
  // The path the devserver's collector (and the framework's default) serves.
  EXPECT_EQ(settings.collectorURL.substr(settings.collectorURL.size() - 8), "/report/");
  service->logViewWithDesc("all_search");
  ASSERT_EQ(tracker->records.size(), 1u);
  EXPECT_EQ(tracker->records[0].uid, 42u);
  EXPECT_EQ(tracker->records[0].country, "SG");
  // Exact equality works because the test clock stands still between the log call and this line.
  EXPECT_EQ(tracker->records[0].time, clock().now());
}

TEST_F(KWAnalyticsServiceTest, ScreenTapAndSwitchTables) {
  // Filled in step with the calls below and compared once at the end. That single comparison
  // checks order and content, and also that the silent and null screens added no record.
  std::vector<std::pair<std::string, std::string>> expected;
  for (const auto& [screenClass, name] : analytics::kScreenNames) {
    Screen s;
    s.name = std::string(name);
    service->logViewDidAppear(&s);
    expected.emplace_back("view", std::string(name));
  }
  Screen silent;  // a screen that names nothing sends nothing
  service->logViewDidAppear(&silent);
  service->logViewDidAppear(nullptr);
  for (auto tap : analytics::kTapDescriptions) {
    service->logTapWithDesc(std::string(tap));
    expected.emplace_back("tap", std::string(tap));
  }
  for (auto sw : analytics::kSwitchDescriptions) {
    service->logSwitchTapWithDesc(std::string(sw), true);
    service->logSwitchTapWithDesc(std::string(sw), false);
    // The switch state travels as a suffix of the description; the command stays tap, as for
    // ordinary taps.
    expected.emplace_back("tap", std::string(sw) + "_on");
    expected.emplace_back("tap", std::string(sw) + "_off");
  }
  service->logTapWithDesc(KWLog::formatMessage(analytics::kTapGamesHomepage, {"7", "Finals"}));
  expected.emplace_back("tap", "games_homepage_7_Finals");
  EXPECT_EQ(sent(), expected);
  EXPECT_EQ(analytics::messageScreenName(3), "message_group");
  EXPECT_EQ(analytics::messageScreenName(1), "message_p2p");
  EXPECT_EQ(analytics::qrCodeScreenName(2), "");
}

TEST_F(KWAnalyticsServiceTest, ModelsAndSessions) {
  // A model supplies both halves of the record: its key becomes the command and its fields become
  // the JSON description.
  service->logModel(KWAnalyticsWithGameID(12, KWAnalyticsWithGameID::forumViewKey()));
  service->logCmd("perform_lucky_draw_on_success", "");
  auto r = sent();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], std::make_pair(std::string("forum_view"), std::string(R"({"gameID":12})")));
  EXPECT_EQ(r[1], std::make_pair(std::string("perform_lucky_draw_on_success"), std::string()));

  tracker->records.clear();
  service->logAppChangedGame();  // before any foreground: start time 0
  EXPECT_EQ(nlohmann::json::parse(tracker->records.at(0).description).at("start_time"), 0.0);
  tracker->records.clear();
  service->logAppDidEnterForeground();
  // The only time that passes between foreground and background, so it must come back as the
  // session length.
  advance(30s);
  service->logAppDidEnterBackground();
  ASSERT_EQ(tracker->records.size(), 3u);
  // Going to the background sends two records, the state change first and then the session that it
  // closes.
  EXPECT_EQ(sent()[0], std::make_pair(std::string("app_state"), std::string("foreground")));
  EXPECT_EQ(sent()[1], std::make_pair(std::string("app_state"), std::string("background")));
  EXPECT_EQ(tracker->records[2].cmd, "session");
  auto session = nlohmann::json::parse(tracker->records[2].description);
  EXPECT_EQ(session.at("game_id"), 7);
  // Only the difference is compared, so the test does not depend on the clock's starting time.
  EXPECT_DOUBLE_EQ(session.at("end_time").get<double>() - session.at("start_time").get<double>(), 30.0);

  tracker->records.clear();
  // The byte 0xff never occurs in valid UTF-8, so the JSON library refuses to serialise the
  // string. The space after it also ends the hex escape in the literal.
  service->logModel(
      KWAnalyticsForumTopic(3, std::string("bad \xff utf8")));  // not serialisable: nothing sent
  EXPECT_TRUE(tracker->records.empty());
  service->logUserDeviceAndOS();
  ASSERT_EQ(tracker->records.size(), 3u);
  EXPECT_EQ(tracker->records[0].description.rfind("ios_", 0), 0u);
  EXPECT_EQ(tracker->records[2].cmd, "app_version");
}

TEST_F(KWAnalyticsServiceTest, NetworkLogRecords) {
  // The command log takes its start from the clock when constructed, so the time has to be set
  // first.
  clock().setWallTime(platform::WallTime(std::chrono::seconds(10)));
  KWNetworkCommandLog command(99, 355);
  // 10.25 s minus the 10 s start gives the 0.25 s expected below.
  clock().setWallTime(platform::WallTime(std::chrono::milliseconds(10250)));
  command.logEndTime();
  auto j = command.stastisticsJSON();
  EXPECT_EQ(j.at("cmd"), 355);
  EXPECT_EQ(j.at("request_id"), 99);
  EXPECT_DOUBLE_EQ(j.at("elapsed_time").get<double>(), 0.25);
  EXPECT_DOUBLE_EQ(j.at("start_time").get<double>(), 10.0);
  clock().setWallTime(platform::WallTime(std::chrono::seconds(11)));
  // The end moves from 10.25 s to 11 s while the start stays at 10 s, so the elapsed time becomes
  // 1 s.
  command.logEndTime();  // the later end wins
  EXPECT_DOUBLE_EQ(command.timeElasped(), 1.0);
  EXPECT_EQ(command.type(), 1u);

  // Here both times are passed in and the clock plays no part: 6.5 s minus 5 s gives 1.5 s.
  KWDNSResolveLog dns("tcp.tolvan.test:19000", platform::WallTime(std::chrono::seconds(5)),
                      platform::WallTime(std::chrono::milliseconds(6500)));
  EXPECT_EQ(dns.type(), 2u);
  auto d = dns.stastisticsJSON();
  EXPECT_EQ(d.at("host"), "tcp.tolvan.test:19000");
  EXPECT_DOUBLE_EQ(d.at("elapsed_time").get<double>(), 1.5);
  EXPECT_DOUBLE_EQ(d.at("end_time").get<double>(), 6.5);
  // The base log has no statistics of its own and yields a JSON null.
  EXPECT_TRUE(KWNetworkLog(0).stastisticsJSON().is_null());
}

}  // namespace
}  // namespace tolvan
