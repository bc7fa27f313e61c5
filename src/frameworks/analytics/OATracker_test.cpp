// The tracker through its public interface against the devserver's collector.
// The test links the platform libraries itself, so these tests also show that
// the library shares the host's main loop, clock, data root and trust settings.

#include <future>
#include <stdexcept>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "devserver/AnalyticsCollector.h"
#include "devserver/NetTestFixture.h"
#include "frameworks/analytics/OrtAnalytics.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/NotificationCenter.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using devserver::testing::NetTest;

// Feeds the last field of the signed text, so the signatures expected below depend on it.
constexpr const char* kTrackingID = "test-tracking-id";
// Records carry this with an "APPLE_" prefix, as the expected JSON in the first test shows.
constexpr const char* kDeviceID = "DEVICE0001";

// Fixture that runs a tracker against the test server and reads back what arrived. The usual path
// is makeTracker(), some logCmd() calls, settle(), then uploads() and batch() to inspect the
// requests.
class OATrackerTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // A handler that does nothing, so a stored-file error reported during a test, as with a
    // damaged record file, has no further effect here.
    platform::setStoredFileErrorHandler([](const platform::Error&) {});
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp(): the handler goes before the base fixture is torn
    // down.
    platform::setStoredFileErrorHandler(nullptr);
    NetTest::TearDown();
  }

  // The defaults, 10 records and 60 seconds, equal the library's own default threshold and
  // interval. The URL uses the same path that uploads() filters on.
  std::unique_ptr<OATracker> makeTracker(bool compress = false, int64_t threshold = 10,
                                         double interval = 60) {
    return std::make_unique<OATracker>(kTrackingID, kDeviceID, compress,
                                       https(devserver::kAnalyticsReportPath), threshold, interval);
  }

  // Counts attempts, not successes: a request answered with a fault is in the log too.
  std::vector<devserver::HttpRequest> uploads() {
    return server().requestLog().matching("POST", devserver::kAnalyticsReportPath);
  }
  // Gives JSON null when there is no such upload or its body can't be decoded. Null has size 0, so
  // a size check in the test fails cleanly instead of reading past the end.
  nlohmann::json batch(size_t index) {
    auto all = uploads();
    if (index >= all.size()) return nullptr;
    return devserver::decodeAnalyticsBatch(all[index]).value_or(nullptr);
  }
  // Lets the tracker's queue and the main loop finish what the last call started.
  void settle(OATracker& tracker) {
    // The order matters. This first wait runs the queued logging and any send attempt it leads to,
    // so that isSending() below tells the truth.
    tracker.waitUntilIdle();
    // Upload completions run on the main loop, so it has to be pumped here. A failed ASSERT leaves
    // settle() but not the calling test.
    ASSERT_TRUE(runUntil([&] { return !tracker.isSending(); }));
    // A completion may have queued more work for the tracker, so its queue is drained a second
    // time before the main loop gets its last turn.
    tracker.waitUntilIdle();
    runUntilIdle();
  }
  // Both ends are included: 1 to 9 logs nine records, "cmd1" to "cmd9".
  void logNumbered(OATracker& tracker, int from, int to) {
    for (int i = from; i <= to; ++i) tracker.logCmd("cmd" + std::to_string(i), "record");
  }
  // Keeps the order of the records, so a comparison also checks the sequence. A record without
  // "cmd" makes at() throw and fails the test.
  std::vector<std::string> commands(const nlohmann::json& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.at("cmd").get<std::string>());
    return out;
  }
};

// Checks the exact content of a record, once with each argument given and once through the
// shortest overload. The threshold of 2 makes the second call send both in one batch.
TEST_F(OATrackerTest, RecordsAreTrimmedStampedAndSigned) {
  auto tracker = makeTracker(false, 2);
  // 12900 ms is 12.9 s. The record must hold "12", so the fraction is cut off, not rounded to 13.
  const auto date = OATracker::Date(std::chrono::milliseconds(12900));
  // The uid is above 2147483647, the largest signed 32-bit value, so it would not survive
  // narrowing to 32 bits. The blanks, tab and newline around the texts must be gone in the record.
  tracker->logCmd(" open\n", "   ", 4000000000, " VN\t", date, "");
  tracker->logCmd("tap", "  the button ");
  settle(*tracker);

  ASSERT_EQ(uploads().size(), 1u);
  const auto records = batch(0);
  ASSERT_EQ(records.size(), 2u);
  const auto& first = records[0];
  // Compares the whole object, so an extra or missing key fails as well. The signed text is a
  // colon followed by command, country, prefixed device, seconds, uid and tracking id, joined by
  // colons.
  EXPECT_EQ(first,
            (nlohmann::json{
                {"cmd", "open"},
                {"description", ""},
                {"device_id", "APPLE_DEVICE0001"},
                {"country", "VN"},
                {"userid", "4000000000"},
                {"timestamp", "12"},
                {"app_version", ""},
                {"sign", platform::sha256Hex(":open:VN:APPLE_DEVICE0001:12:4000000000:test-tracking-id")}}));
  // The short form: uid 0, empty country and version, the time of the call; the description is not signed.
  const auto& second = records[1];
  // The second record was stamped when it was logged. Reading the clock now gives the same second
  // because this test never calls advance().
  const std::string now = std::to_string(
      std::chrono::duration_cast<std::chrono::seconds>(clock().now().time_since_epoch()).count());
  EXPECT_EQ(second["description"], "the button");
  EXPECT_EQ(second["timestamp"], now);
  EXPECT_EQ(second["userid"], "0");
  // The empty country still takes its place in the signed text, which is why two colons follow
  // "tap".
  EXPECT_EQ(second["sign"], platform::sha256Hex(":tap::APPLE_DEVICE0001:" + now + ":0:test-tracking-id"));
  EXPECT_EQ(tracker->unsentCount(), 0);
}

// Pins the boundary of the threshold: 9 stored records are below 10 and wait, the 10th reaches it
// and all ten leave in a single request.
TEST_F(OATrackerTest, TheTenthRecordTriggersAnUpload) {
  auto tracker = makeTracker();
  logNumbered(*tracker, 1, 9);
  settle(*tracker);
  EXPECT_TRUE(uploads().empty()) << "nine records and an empty start send nothing";

  tracker->logCmd("cmd10", "");
  settle(*tracker);
  ASSERT_EQ(uploads().size(), 1u);
  EXPECT_EQ(batch(0).size(), 10u);
  EXPECT_EQ(uploads()[0].header("Content-Type"), "application/json");
  EXPECT_EQ(uploads()[0].header("Content-Encoding"), std::nullopt);
  EXPECT_EQ(tracker->unsentCount(), 0);
}

// A threshold of 1 makes the single record go out at once.
TEST_F(OATrackerTest, CompressedUploadsAreGzip) {
  auto tracker = makeTracker(true, 1);
  tracker->logCmd("open", "compressed");
  settle(*tracker);
  ASSERT_EQ(uploads().size(), 1u);
  const auto request = uploads()[0];
  EXPECT_EQ(request.header("Content-Encoding"), "gzip");
  ASSERT_GE(request.body.size(), 2u);
  // A gzip stream opens with the bytes 1F 8B. The cast is needed because a plain char may be
  // signed, and 0x8B would then compare as -117 rather than 139.
  EXPECT_EQ(uint8_t(request.body[0]), 0x1F);
  EXPECT_EQ(uint8_t(request.body[1]), 0x8B);
  // Decoding the body back to the command shows that the content is intact, not just the first two
  // bytes.
  EXPECT_EQ(commands(batch(0)), std::vector<std::string>{"open"});
}

// An error status and a missing answer must have the same outcome: the records stay, the tracker
// stops sending, and the periodic timer tries again.
TEST_F(OATrackerTest, FailedUploadsKeepEveryRecordUntilTheNextTick) {
  struct Case {
    const char* name;
    devserver::Fault fault;
  };
  for (const auto& c : {Case{"status 500", devserver::Fault::withStatus(500)},
                        Case{"no answer", devserver::Fault::dropped()}}) {
    SCOPED_TRACE(c.name);
    // Both cases share one server, so the log is cleared to keep the first case's requests out of
    // the second's count.
    server().requestLog().clear();
    server().faults().set("POST", devserver::kAnalyticsReportPath, c.fault);
    // Each case gets a fresh tracker. The count of 10 below also relies on the case before having
    // delivered its records, since leftovers would be loaded at start.
    auto tracker = makeTracker();
    logNumbered(*tracker, 1, 10);
    settle(*tracker);
    // The loader may retry a dropped request once on a fresh connection.
    const size_t attempts = uploads().size();
    EXPECT_GE(attempts, 1u);
    EXPECT_EQ(tracker->unsentCount(), 10);
    EXPECT_FALSE(tracker->isSending());

    server().faults().clearAll();
    // One second short of the 60 second interval. The ten records still meet the threshold, yet
    // that alone must not cause a new attempt.
    advance(59s);
    settle(*tracker);
    EXPECT_EQ(uploads().size(), attempts) << "nothing before the interval";
    // 59 + 1 = 60 seconds, so the tick falls due now.
    advance(1s);
    settle(*tracker);
    ASSERT_EQ(uploads().size(), attempts + 1);
    // Indexes count from 0, so the upload after the failed attempts has index "attempts".
    EXPECT_EQ(batch(attempts).size(), 10u);
    EXPECT_EQ(tracker->unsentCount(), 0);

    advance(60s);
    settle(*tracker);
    EXPECT_EQ(uploads().size(), attempts + 1) << "a tick with nothing stored sends nothing";
  }
}

// Blocks the first upload inside the server's handler, logs more records meanwhile, and checks
// that a success removes the ten records that were sent and leaves the later two.
TEST_F(OATrackerTest, OneUploadInFlightAndOnlyTheSentRecordsLeave) {
  // Hold the collector's answer until the test lets it go.
  std::promise<void> release;
  // A shared_future can be copied into the handler, and each call of the handler could wait on its
  // copy.
  std::shared_future<void> released = release.get_future().share();
  // Atomic because the handler counts while the test thread polls.
  std::atomic<int> received{0};
  server().router().post(devserver::kAnalyticsReportPath, [&, released](const devserver::HttpRequest&) {
    ++received;
    released.wait();
    return devserver::HttpResponse::json({{"received", true}});
  });

  auto tracker = makeTracker();
  logNumbered(*tracker, 1, 10);
  // Not settle() here: it waits for isSending() to turn false, which can't happen while the
  // handler is held.
  tracker->waitUntilIdle();
  // Once the handler has been entered the upload is certainly in flight, so the records logged
  // next can't belong to it.
  ASSERT_TRUE(runUntil([&] { return received.load() == 1; }));
  EXPECT_TRUE(tracker->isSending());

  logNumbered(*tracker, 11, 12);
  tracker->sendLogData();  // records 11 and 12 are over the threshold too
  // The extra send attempt must have run before the answer is released. Otherwise it could come
  // after the first upload and rightly send a second one.
  tracker->waitUntilIdle();
  release.set_value();
  settle(*tracker);
  EXPECT_EQ(received.load(), 1) << "no second upload while one is in flight";
  // 12 records logged minus the 10 in the accepted batch.
  EXPECT_EQ(tracker->unsentCount(), 2);

  // The file holds exactly the two that were not sent: a new tracker sends them at start.
  tracker.reset();
  // Replaces the handler that refers to this test's local variables with one that answers at once.
  server().router().post(devserver::kAnalyticsReportPath, [](const devserver::HttpRequest&) {
    return devserver::HttpResponse::json({{"received", true}});
  });
  server().requestLog().clear();
  auto next = makeTracker();
  settle(*next);
  ASSERT_EQ(uploads().size(), 1u);
  // Two records are far below the threshold of 10, so this also shows that the upload at start
  // doesn't wait for it.
  EXPECT_EQ(commands(batch(0)), (std::vector<std::string>{"cmd11", "cmd12"}));
}

// Carries three records from one tracker to the next through the record file, and checks that
// order, fields and signature come back unchanged.
TEST_F(OATrackerTest, LeftoverRecordsSurviveARestartAndGoOutAtStart) {
  server().faults().set("POST", devserver::kAnalyticsReportPath, devserver::Fault::withStatus(500));
  {
    auto tracker = makeTracker();
    tracker->logCmd("a", "first", 4000000000, "VN");
    tracker->logCmd("b", "second");
    tracker->logCmd("c", "third");
    settle(*tracker);
    // Reaches the tracker through the notification, not by calling handleAppDidEnterBackground(),
    // so the tracker's subscription is tested too.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        "UIApplicationDidEnterBackgroundNotification");
    settle(*tracker);
  }
  ASSERT_TRUE(std::filesystem::exists(platform::appPaths().documents() / "OrtAnalytics#V2"));
  // From here the server accepts uploads, and the cleared log makes the next tracker's request
  // number 0.
  server().faults().clearAll();
  server().requestLog().clear();

  auto tracker = makeTracker();
  settle(*tracker);
  ASSERT_EQ(uploads().size(), 1u);
  const auto records = batch(0);
  EXPECT_EQ(commands(records), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(records[0]["userid"], "4000000000");
  EXPECT_EQ(records[0]["description"], "first");
  // The time of logging isn't known here, so the record's own timestamp goes into the expected
  // signature. A restored record that was stamped anew without being signed anew would fail.
  EXPECT_EQ(records[0]["sign"],
            platform::sha256Hex(":a:VN:APPLE_DEVICE0001:" + records[0]["timestamp"].get<std::string>() +
                                ":4000000000:test-tracking-id"));
}

TEST_F(OATrackerTest, AnUnreadableRecordFileIsAnEmptyStore) {
  const auto file = platform::appPaths().documents() / "OrtAnalytics#V2";
  // No tracker has run yet in this test, so the folder may not exist.
  std::filesystem::create_directories(file.parent_path());
  // The text breaks off in the middle of a string. It has to be in place before the tracker is
  // made, because stored records are picked up at start.
  ASSERT_TRUE(platform::writeFileAtomically(file, std::string_view("{\"not\": an archive")));
  auto tracker = makeTracker(false, 1);
  settle(*tracker);
  EXPECT_EQ(tracker->unsentCount(), 0);
  EXPECT_TRUE(uploads().empty());
  // The tracker must stay usable after the bad file: with a threshold of 1 this record goes out
  // alone.
  tracker->logCmd("after", "corruption");
  settle(*tracker);
  ASSERT_EQ(uploads().size(), 1u);
  EXPECT_EQ(commands(batch(0)), std::vector<std::string>{"after"});
}

// Checks two limits: 1000 stored records and 100 records in one upload.
TEST_F(OATrackerTest, TheRecordFileAndEachUploadAreBounded) {
  server().faults().set("POST", devserver::kAnalyticsReportPath, devserver::Fault::withStatus(500));
  // The threshold of 1100 is out of reach of the 1005 records logged next, and an interval of 0
  // means no periodic timer, so no send starts until the test asks for one.
  auto tracker = makeTracker(false, kOrtAnalyticsMaxStoredRecords + 100, 0);
  logNumbered(*tracker, 1, static_cast<int>(kOrtAnalyticsMaxStoredRecords) + 5);
  settle(*tracker);
  EXPECT_EQ(tracker->unsentCount(), kOrtAnalyticsMaxStoredRecords) << "the oldest go past the cap";

  server().faults().clearAll();
  // An explicit send doesn't need the threshold: 1000 records are stored, below 1100, and a batch
  // still leaves.
  tracker->sendLogData();
  settle(*tracker);
  ASSERT_EQ(uploads().size(), 1u);
  const auto sent = batch(0);
  ASSERT_EQ(sent.size(), static_cast<size_t>(kOrtAnalyticsMaxBatchRecords));
  // Of cmd1 to cmd1005 the five oldest were dropped to keep 1000, so the batch starts at cmd6.
  // 1000 - 100 leaves 900 unsent.
  EXPECT_EQ(sent[0]["cmd"], "cmd6");
  EXPECT_EQ(tracker->unsentCount(), kOrtAnalyticsMaxStoredRecords - kOrtAnalyticsMaxBatchRecords);
}

// Each row breaks one argument and keeps the others valid, so each check of the constructor is met
// on its own.
TEST_F(OATrackerTest, InvalidArgumentsMakeNoTracker) {
  for (auto [id, device, url, threshold] :
       {std::tuple{"", "d", "https://x/", 10}, std::tuple{"i", "", "https://x/", 10},
        std::tuple{"i", "d", "", 10}, std::tuple{"i", "d", "https://x/", 0}}) {
    EXPECT_THROW(OATracker(id, device, false, url, threshold, 60), std::invalid_argument);
  }
}

TEST_F(OATrackerTest, TheCollectorIsAConfiguredHttpsSetting) {
  const std::string url = OrtAnalytics::defaultServerURL();
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  EXPECT_THAT(url, ::testing::EndsWith("/report/"));
  EXPECT_FALSE(OrtAnalytics::configuredTrackingID().empty());
}

}  // namespace
}  // namespace tolvan
