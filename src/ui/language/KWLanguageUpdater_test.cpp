// Phrase-file downloads against the devserver's CDN: freshness on the manual
// clock, same versions, and every kind of bad answer leaving the local file.
#include "ui/language/KWLanguageUpdater.h"

#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/NetTestFixture.h"
#include "devserver/PhraseFiles.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "rx/SignalTesting.h"
#include "ui/language/KWLanguage.h"
#include "ui/language/KWLanguageHelper.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using devserver::PhraseFiles;

// Runs the updater against the local server under an invented CDN host. The tests steer it with
// three things: the version in the local file, that file's date, and the variant the server hands
// out.
class KWLanguageUpdaterTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // The configuration is shared by the whole process, so the old one is kept for TearDown to put
    // back.
    previous_ = platform::Configuration::current();
    // The scheme is plain http on purpose: the downloads below work only if the updater turns it
    // into https.
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(nlohmann::json{
        {"hosts", {{"live", {{"cdn", {{"scheme", "http"}, {"host", "cdn.devserver.test"}}}}}}}}));
    // The built URL carries no port, so the client asks for 443, which is mapped here to the port
    // the server really listens on.
    platform::net::hostMap().add("cdn.devserver.test", 443, {"127.0.0.1", server().port("https")});
    KWLanguageHelper::setConsoleSink([this](const std::string& line) { console_.push_back(line); });
    files_ = PhraseFiles::of(server());
    ASSERT_TRUE(files_);
    // Version 7 is what the server offers for "th" unless a test picks another variant.
    files_->setFile("th", 7, {{"ky_hello", "สวัสดีครับ"}});
    path_ = *KWLanguageHelper::filePathForLanguageCode("th");
  }

  void TearDown() override {
    // The sink captures the fixture, so it must be gone before the fixture is.
    KWLanguageHelper::setConsoleSink(nullptr);
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }

  rx::testing::Recording<rx::Unit> update(const std::string& code = "th") {
    return rx::testing::wait(updater_.updateLanguageBundleIfNeededForLang(code));
  }
  void writeLocal(double version) {
    fs::create_directories(path_.parent_path());
    std::ofstream(path_)
        << nlohmann::json{{"last_updated", version}, {"translation", {{"ky_hello", "old"}}}}.dump();
    // The write stamps the file with the machine's time, but the updater measures age on the
    // platform clock, so the file is dated again from that clock.
    dateLocal(platform::clock().now());
  }
  void dateLocal(platform::WallTime t) { fs::last_write_time(path_, fs::file_time_type::clock::from_sys(t)); }
  platform::WallTime localDate() const {
    return std::chrono::time_point_cast<platform::WallTime::duration>(
        fs::file_time_type::clock::to_sys(fs::last_write_time(path_)));
  }
  double localVersion() const { return KWLanguageHelper::versionForLangFileAtPath(path_); }

  KWLanguageUpdater updater_;
  std::shared_ptr<PhraseFiles> files_;
  fs::path path_;
  std::vector<std::string> console_;
  std::shared_ptr<const platform::Configuration> previous_;
};

TEST_F(KWLanguageUpdaterTest, URLIsAlwaysHttps) {
  EXPECT_EQ(KWLanguageUpdater::bundleDownloadURLForLang("zh-Hant"),
            "https://cdn.devserver.test/zub/mobile/ios/languages/zh-Hant.json");
  EXPECT_FALSE(KWLanguageUpdater::bundleDownloadURLForLang("../x"));
}

TEST_F(KWLanguageUpdaterTest, WritesANewFileAndDatesItNow) {
  auto result = update();
  ASSERT_FALSE(result.error) << result.error->describe();
  EXPECT_EQ(result.values.size(), 1u);
  EXPECT_TRUE(result.completed);
  EXPECT_EQ(localVersion(), 7);
  // The expected time is cut to the file clock's duration, since the stored date has been through
  // that type and may have lost finer ticks.
  EXPECT_EQ(localDate(), std::chrono::time_point_cast<fs::file_time_type::duration>(platform::clock().now()));
  EXPECT_EQ(files_->requestCount("th"), 1u);
}

// The app ships every phrase: the devserver's own file of a language is
// newer than the shipped one and overrides none of it.
TEST_F(KWLanguageUpdaterTest, TheDevserversOwnFilesLeaveTheShippedPhrasesStanding) {
  for (const auto& [code, cancel, settings] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"zh-Hans", "取消", "设置"}, {"zh-Hant", "取消", "設定"}}) {
    auto result = update(code);
    ASSERT_FALSE(result.error) << result.error->describe();
    auto language = KWLanguage::create([] { return std::string("en-US"); });
    language->setAppPreferedLanguageCode(code);
    // Without this, the phrase checks below would pass on the shipped file alone, even if the
    // download were never loaded.
    ASSERT_TRUE(language->remoteMap()) << code << ": the download is the newer file";
    EXPECT_EQ(language->localizedPhrase("ky_bt_cancel"), cancel) << code;
    EXPECT_EQ(language->localizedPhrase("ky_title_settings"), settings) << code;
  }
}

TEST_F(KWLanguageUpdaterTest, ChecksAtMostOnceInEightHoursEitherWay) {
  writeLocal(3);
  const auto written = platform::clock().now();
  const struct {
    std::chrono::seconds offset;
    bool fetches;
  } cases[] = {
      {std::chrono::hours(7) + std::chrono::minutes(59), false},
      {-std::chrono::hours(3), false},  // dated a few hours in the future
      {std::chrono::hours(8), true},
      {std::chrono::hours(9), true},
  };
  for (const auto& c : cases) {
    // A case that fetches leaves version 7 and a new date behind, so each case starts again from
    // version 3.
    writeLocal(3);
    dateLocal(written - c.offset);
    // The server's count runs on through the cases, so only the difference belongs to this one.
    const size_t before = files_->requestCount("th");
    auto result = update();
    EXPECT_TRUE(result.completed) << c.offset.count();
    EXPECT_EQ(files_->requestCount("th") - before, c.fetches ? 1u : 0u) << c.offset.count();
    EXPECT_EQ(localVersion(), c.fetches ? 7 : 3) << c.offset.count();
  }
}

TEST_F(KWLanguageUpdaterTest, SameVersionOnlyRedatesTheFile) {
  // 6.6 against the server's 7 differs by 0.4, under the limit of one. The version still reading
  // 6.6 afterwards shows that the body was not written.
  writeLocal(6.6);
  // Nine hours is past the interval, so the request is really made and the versions are compared.
  dateLocal(platform::clock().now() - std::chrono::hours(9));
  auto result = update();
  EXPECT_TRUE(result.completed);
  EXPECT_TRUE(result.values.empty());
  EXPECT_EQ(localVersion(), 6.6);
  EXPECT_EQ(localDate(), std::chrono::time_point_cast<fs::file_time_type::duration>(platform::clock().now()));
}

TEST_F(KWLanguageUpdaterTest, OutdatedFileWithNoLocalCopyWritesNothing) {
  // With no local file the local version is 0 and no date can stop the request, so completion
  // without a value means the versions were less than one apart. Redating then fails and must not
  // create the file.
  files_->setVariant("th", PhraseFiles::Variant::Outdated);
  auto result = update();
  EXPECT_TRUE(result.completed);
  EXPECT_TRUE(result.values.empty());
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(KWLanguageUpdaterTest, FutureDatedVersionIsTakenAsNewer) {
  writeLocal(3);
  dateLocal(platform::clock().now() - std::chrono::hours(9));
  files_->setVariant("th", PhraseFiles::Variant::FutureDated);
  auto result = update();
  EXPECT_EQ(result.values.size(), 1u);
  // The version is compared only with the local one, not with the clock, so even a huge number is
  // stored.
  EXPECT_GT(localVersion(), 1e9);
}

TEST_F(KWLanguageUpdaterTest, BadAnswersLeaveTheLocalFileAsItWas) {
  const struct {
    PhraseFiles::Variant variant;
    std::string domain;
    int64_t code;
  } cases[] = {
      {PhraseFiles::Variant::Malformed, kKWClientErrorDomain, 2},
      {PhraseFiles::Variant::Oversized, platform::kURLErrorDomain, -1103},
      {PhraseFiles::Variant::Missing, platform::kURLErrorDomain, platform::kURLErrorBadServerResponse},
  };
  for (const auto& c : cases) {
    // Each case needs a local file that is due for a check and has a known version, or there would
    // be no request and nothing to compare afterwards.
    writeLocal(3);
    dateLocal(platform::clock().now() - std::chrono::hours(9));
    files_->setVariant("th", c.variant);
    auto result = update();
    // Stops the test here when there is no error, as the next lines dereference it.
    ASSERT_TRUE(result.error) << static_cast<int>(c.variant);
    EXPECT_EQ(result.error->domain(), c.domain);
    EXPECT_EQ(result.error->code(), c.code);
    EXPECT_EQ(localVersion(), 3);
  }
}

TEST_F(KWLanguageUpdaterTest, ConcurrentRequestsShareOneTransfer) {
  // Both subscriptions are made before the loop runs again, so the second finds the first one's
  // transfer still open.
  rx::testing::Recorder<rx::Unit> first(updater_.updateLanguageBundleIfNeededForLang("th"));
  rx::testing::Recorder<rx::Unit> second(updater_.updateLanguageBundleIfNeededForLang("th"));
  ASSERT_TRUE(runUntil([&] { return first->terminated() && second->terminated(); }));
  EXPECT_EQ(files_->requestCount("th"), 1u);
  // One request must still give each subscriber its own value.
  EXPECT_EQ(first->values.size(), 1u);
  EXPECT_EQ(second->values.size(), 1u);
}

}  // namespace
}  // namespace tolvan
