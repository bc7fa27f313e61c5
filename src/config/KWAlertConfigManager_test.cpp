// Version alerts against the devserver's CDN: the version and threshold
// table, regions, change logs, the per-user cool-down on the manual clock,
// malformed files building nothing, and the store link's safety rules.
#include "config/KWAlertConfigManager.h"

#include <gtest/gtest.h>

#include "config/KWConfigTestFixture.h"
#include "config/KWUpdateAlertTextView.h"
#include "hub/KWSession.h"
#include "platform/ui/TextView.h"
#include "ports/KWUserSettingsStore.h"
#include "rx/SignalTesting.h"
#include "ui/views/KWAlertButton.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
// This is the live form of the path; files set here are found only while the manager's test-server
// switch is off.
constexpr const char* kPath = "/zub/v_i/v.json";

// A user's settings kept in the test's map; saving keeps nothing more.
struct MapSettings : KWUserSettingsStore {
  // Holds a reference, so a test can read or reset the stored cool-down directly through
  // `settings_`.
  explicit MapSettings(json& map) : map(map) {}
  json objectForKeyedSubscript(const std::string& key) const override {
    // Indexing a missing key would insert a null entry into the test's map, hence the `contains`
    // test; an absent key and a stored null both read back as null.
    return map.contains(key) ? map[key] : json();
  }
  void setObject(const json& value, const std::string& key) override { map[key] = value; }
  void removeObjectForKey(const std::string& key) override { map.erase(key); }
  void save() override {}
  json& map;
};

// Lets a test choose the running version, which the update check compares with the file's newest
// one.
class KWTestAlertConfigManager : public KWAlertConfigManager {
 public:
  using KWAlertConfigManager::KWAlertConfigManager;
  std::string running = "2.9.5";

 protected:
  std::string runningVersion() const override { return running; }
};

class KWAlertConfigManagerTest : public testing::KWConfigUITest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it creates `hub_`, which the manager below is built on.
    KWConfigUITest::SetUp();
    opener_ = std::make_shared<platform::ui::RecordingURLOpener>();
    opener_->openableSchemes.insert("itms-apps");
    // The application object is shared by the whole process, so `TearDown` has to take this opener
    // out again or later tests would keep recording into it.
    platform::ui::Application::shared().setURLOpener(opener_);
    // The signed-in user's settings are a plain map here.
    alerts_ = KWManager::make<KWTestAlertConfigManager>(*hub_, KWCurrent<KWNavigator>(),
                                                        std::make_shared<MapSettings>(settings_));
    hub_->setLocale("en");
    // With the region fixed to SG, the region rows and the change log lookup have known results: a
    // list of only VN excludes this user, and a log keyed by VN and "*" gives the "*" text.
    hub_->manuallySetRegion("SG");
  }
  void TearDown() override {
    // The manager was made on the hub, so it goes before the base tear-down resets `hub_`.
    alerts_.reset();
    platform::ui::Application::shared().setURLOpener(nullptr);
    KWConfigUITest::TearDown();
  }
  static json file(const std::string& latest, json extra = json::object()) {
    json f = {{"enabled", true}, {"latestVersion", {{"bundle_version", latest}, {"app_store_id", "1234"}}}};
    // A merge patch works key by key: a patch with only `app_store_id` under `latestVersion` keeps
    // the default `bundle_version`, a null removes its key, and an array replaces the old one
    // whole.
    f.merge_patch(extra);
    return f;
  }
  // Fetches and returns the prompt on screen, dismissing it; null when none.
  std::shared_ptr<KWAlertViewController> check(bool ignoreCooldown = false) {
    alerts_->checkForUpdateIgnoringCooldown(ignoreCooldown);
    // Identical requests in flight share one exchange: this ends with the manager's.
    rx::testing::wait(alerts_->requestConfig());
    // Settling moves the clock on by 12 steps of 100 ms, so each check costs at least 1.2 seconds
    // of test time; the cool-down tests have to allow for that.
    settle();
    // Gives null both when nothing is presented and when the presented screen is of another type.
    auto alert = std::dynamic_pointer_cast<KWAlertViewController>(presented());
    if (alert) {
      // A prompt left on screen would be taken for the result of the next check. The returned
      // pointer keeps the dismissed prompt alive, so its buttons and content can still be
      // examined.
      alert->dismissViewController(false);
      settle();
    }
    return alert;
  }
  // Titles keep the order of the buttons, and the tests compare that order too.
  std::vector<std::string> buttonTitles(const KWAlertViewController& alert) {
    std::vector<std::string> titles;
    for (const auto& button : alert.buttons()) titles.push_back(button->alertButtonItem()->title);
    return titles;
  }
  std::shared_ptr<platform::ui::RecordingURLOpener> opener_;
  // Declared before `alerts_` and so destroyed after it, because the manager's settings object
  // refers to this map.
  json settings_ = json::object();
  std::shared_ptr<KWTestAlertConfigManager> alerts_;
};

// Each row is one file and one running version. 2.9.5 against 2.10.0 must prompt, which a plain
// text comparison would miss since "9" sorts after "1". The forced threshold is exclusive: with
// 2.3.0, version 2.2.9 gets only "Update", while 2.3.0 itself still gets "Later". A missing region
// list allows the region, but an empty list allows none.
TEST_F(KWAlertConfigManagerTest, VersionAndThresholdTable) {
  // The fixture configures the CDN with the http scheme, so this shows that the scheme is
  // replaced, not copied.
  EXPECT_EQ(alerts_->URLForCurrentEnv()->scheme(), "https");
  struct Case {
    std::string running, latest;
    json extra;
    std::vector<std::string> buttons;  // empty: no prompt
  } cases[] = {
      {"2.3.0", "2.3.0", json::object(), {}},
      {"2.9.5", "2.10.0", json::object(), {"Later", "Update"}},
      {"2.2.9", "2.4.0", {{"must_update_for_version_less_than", "2.3.0"}}, {"Update"}},
      {"2.3.0", "2.4.0", {{"must_update_for_version_less_than", "2.3.0"}}, {"Later", "Update"}},
      {"2.3.0", "2.4.0", {{"enabled", false}}, {}},
      {"2.3.0", "2.4.0", {{"enabled_for_regions", {"VN"}}}, {}},
      {"2.3.0", "2.4.0", {{"enabled_for_regions", json::array()}}, {}},
      {"2.3.0", "2.4.0", {{"enabled_for_regions", {"VN", "SG"}}}, {"Later", "Update"}},
      {"2.3.0", "2.4.0", {{"latestVersion", {{"bundle_version", nullptr}}}}, {}},
  };
  for (const auto& c : cases) {
    alerts_->running = c.running;
    files_->setFile(kPath, file(c.latest, c.extra));
    // The cool-down is ignored so that a prompt shown for one row can't hide the prompt of the
    // next.
    auto alert = check(/*ignoreCooldown=*/true);
    SCOPED_TRACE(c.running + " -> " + c.latest + " " + c.extra.dump());
    if (c.buttons.empty()) {
      EXPECT_FALSE(alert);
      continue;
    }
    ASSERT_TRUE(alert);
    EXPECT_EQ(buttonTitles(*alert), c.buttons);
  }
}

TEST_F(KWAlertConfigManagerTest, AForcedPromptClosesInTheBackgroundAndReturnsOnlyAfterTheCoolDown) {
  alerts_->running = "2.2.9";
  files_->setFile(kPath,
                  file("2.4.0", {{"must_update_for_version_less_than", "2.3.0"}, {"cooldown_hours", 1}}));
  platform::ui::Application::shared().becomeActive();
  // Called directly because `check()` would dismiss the prompt itself, and here the move to the
  // background has to close it.
  alerts_->checkForUpdateIgnoringCooldown(false);
  ASSERT_TRUE(runUntil([&] { return presented() != nullptr; }));
  settle();
  platform::ui::Application::shared().enterBackground();
  settle();
  EXPECT_FALSE(presented());
  platform::ui::Application::shared().becomeActive();
  // Closing in the background doesn't reset the cool-down: only seconds of the one hour have
  // passed, so even a forced prompt stays away.
  EXPECT_FALSE(check());
  advance(1h);
  EXPECT_TRUE(check());
}

TEST_F(KWAlertConfigManagerTest, ChangeLogsByLanguageAndRegion) {
  KWAlertConfigItem item;
  // The log is keyed by language, then region. "vn" finds the "VN" entry, so case doesn't matter;
  // SG falls back to "*"; a language without an entry gets nothing, not the English text.
  item.changelogs = {{"en", {{"VN", "A"}, {"*", "B"}}}};
  EXPECT_EQ(item.changelogForLang("en", "vn"), "A");
  EXPECT_EQ(item.changelogForLang("en", "SG"), "B");
  EXPECT_FALSE(item.changelogForLang("th", "VN"));

  files_->setFile(kPath, file("3.0", {{"changelogs", item.changelogs}}));
  auto alert = check();
  ASSERT_TRUE(alert);
  auto body = std::dynamic_pointer_cast<KWUpdateAlertTextView>(alert->contentView());
  ASSERT_TRUE(body);
  EXPECT_EQ(body->changelog(), "B");
  EXPECT_EQ(body->title(), "Version 3.0 is available");

  // No change log for the language: the plain message with the title text.
  hub_->setLocale("th");
  alerts_->running = "1.0";
  // A stored null reads like a missing entry, so the prompt shown above can't hold this check
  // back.
  settings_[kKWLastVersionAlertKey] = nullptr;
  alert = check();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->contentType(), AlertContentType::Message);
}

TEST_F(KWAlertConfigManagerTest, ALongChangeLogScrollsInsideTwoHundredPoints) {
  auto view = std::make_shared<KWUpdateAlertTextView>();
  view->setDesiredWidth(288);
  view->setChangelog("short");
  view->layoutIfNeeded();
  const double shortHeight = view->changelogTextView()->frame().height();
  EXPECT_GT(shortHeight, 0);
  EXPECT_LT(shortHeight, KWUpdateAlertTextView::kMaxChangelogHeight);
  std::string longLog;
  for (int i = 0; i < 60; ++i) longLog += "A line of the change log\n";
  view->setChangelog(longLog);
  view->layoutIfNeeded();
  // Sixty lines need more room than the cap: the frame stops at the maximum while the content
  // height goes beyond it, and that difference is what makes the text scroll. The short log above
  // shows that the view isn't simply fixed at the cap.
  EXPECT_DOUBLE_EQ(view->changelogTextView()->frame().height(), KWUpdateAlertTextView::kMaxChangelogHeight);
  EXPECT_GT(view->changelogTextView()->contentSize().height, KWUpdateAlertTextView::kMaxChangelogHeight);
}

TEST_F(KWAlertConfigManagerTest, CoolDownPerUserOnTheClock) {
  files_->setFile(kPath, file("3.0", {{"cooldown_hours", 24}}));
  ASSERT_TRUE(check());
  const json first = settings_[kKWLastVersionAlertKey];
  // The settling inside `check()` adds a few seconds, so this is just over 23 hours after the
  // prompt and still inside the 24; the further hour below takes it just past the limit.
  advance(23h);
  EXPECT_FALSE(check());
  // A check that is held back must not store a new time, or frequent checks would push the prompt
  // off for ever.
  EXPECT_EQ(settings_[kKWLastVersionAlertKey], first);
  advance(1h);
  EXPECT_TRUE(check());
  EXPECT_GT(settings_[kKWLastVersionAlertKey].get<double>(), first.get<double>());
  EXPECT_TRUE(check(/*ignoreCooldown=*/true));
  EXPECT_TRUE(check(/*ignoreCooldown=*/true));
}

TEST_F(KWAlertConfigManagerTest, AUserSessionSetUpChecksAndAGuestDoesNot) {
  files_->setFile(kPath, file("3.0"));
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  // Running until idle gives a wrongly started request the chance to reach the server before the
  // count is read.
  runUntilIdle();
  EXPECT_EQ(files_->requestCount(kPath), 0u);
  hub_->setSession(std::make_shared<KWSessionUser>(7));
  ASSERT_TRUE(runUntil([&] { return alerts_->currentConfig().has_value(); }));
  EXPECT_EQ(files_->requestCount(kPath), 1u);
}

TEST_F(KWAlertConfigManagerTest, MalformedFilesBuildNoPrompt) {
  files_->setFile(kPath, file("3.0"));
  ASSERT_TRUE(check(true));
  // `auto` makes a copy here, although the accessor returns a reference, so the comparison at the
  // end isn't made against the live value.
  const auto kept = alerts_->currentConfig();
  // The wrong types sit at different depths: a string for the version object, a number for the
  // version, text where regions are expected, and an array as the whole file.
  for (const json& bad : {json{{"enabled", true}, {"latestVersion", "3.0"}},
                          json{{"enabled", true}, {"latestVersion", {{"bundle_version", 4}}}},
                          json{{"enabled", true}, {"changelogs", {{"en", "text"}}}}, json::array({1})}) {
    files_->setFile(kPath, bad);
    EXPECT_FALSE(check(true)) << bad.dump();
  }
  files_->setFile(kPath, file("4.0"));
  files_->setVariant(kPath, devserver::ContentFiles::Variant::Malformed);
  EXPECT_FALSE(check(true));
  // The unparsable 4.0 file leaves the last good configuration, 3.0, in place.
  EXPECT_EQ(alerts_->currentConfig()->latestVersion->bundleVersion, kept->latestVersion->bundleVersion);
}

TEST_F(KWAlertConfigManagerTest, TheUpdateButtonOpensOnlyADigitsStoreLink) {
  EXPECT_EQ(KWAlertConfigManager::appStoreLink("1234"), "itms-apps://apps.tolvan.test/app/id1234");
  // The last entry is made of Arabic-Indic digits: only ASCII digits count.
  for (const char* bad : {"", "12a4", "1/../../x", "12?x=1", "١٢"})
    EXPECT_FALSE(KWAlertConfigManager::appStoreLink(bad)) << bad;
  EXPECT_FALSE(KWAlertConfigManager::appStoreLink(std::nullopt));
  for (const char* ok : {"itms-apps://apps.tolvan.test/app/id1", "https://apps.tolvan.test/x"})
    EXPECT_TRUE(KWAlertConfigManager::isOpenableUpdateLink(ok)) << ok;
  for (const char* bad :
       {"javascript:alert(1)", "http://apps.tolvan.test/", "file:///etc/passwd", "tolvan://x"})
    EXPECT_FALSE(KWAlertConfigManager::isOpenableUpdateLink(bad)) << bad;

  // Both ids bring up a prompt, but only 987 makes a link; tapping "Update" with 98x7 must open
  // nothing, hence the single opened link expected below.
  for (const char* id : {"987", "98x7"}) {
    settings_[kKWLastVersionAlertKey] = nullptr;
    files_->setFile(kPath, file("3.0", {{"latestVersion", {{"app_store_id", id}}}}));
    alerts_->checkForUpdateIgnoringCooldown(true);
    ASSERT_TRUE(runUntil([&] { return presented() != nullptr; }));
    settle();
    auto alert = std::dynamic_pointer_cast<KWAlertViewController>(presented());
    ASSERT_TRUE(alert);
    // "Update" is the last button whether or not "Later" comes before it.
    alert->didTapAlertButton(*alert->buttons().back());
    // The next round waits for any presented screen, so the tapped prompt has to be gone by then.
    settle();
  }
  ASSERT_EQ(opener_->openedURLs.size(), 1u);
  EXPECT_EQ(opener_->openedURLs[0], "itms-apps://apps.tolvan.test/app/id987");
}

}  // namespace
}  // namespace tolvan
