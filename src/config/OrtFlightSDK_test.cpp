// The update kit against the devserver's update service: the one-hour rule
// on the manual clock, the version comparison, replies that build nothing,
// the delegate, one prompt at a time, and its two answers.
#include "config/OrtFlightSDK.h"

#include <gtest/gtest.h>

#include "config/KWConfigTestFixture.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
constexpr const char* kFlightPath = devserver::ContentFiles::kUpdatePath;

// Records the calls in order so that tests can compare them; of a found build it keeps just the
// version text.
class RecordingDelegate : public OrtFlightSDKDelegate {
 public:
  std::vector<std::string> found;
  std::vector<platform::Error> errors;
  void didFindNewVersion(OrtFlightSDK&, const AppInfo& info) override { found.push_back(info.version()); }
  void didFailWithError(OrtFlightSDK&, const platform::Error& error) override { errors.push_back(error); }
};

class OrtFlightSDKTest : public testing::KWConfigUITest {
 protected:
  // The running version and the service's reply are in place before the kit starts. The pair 2.9.5
  // and 2.10.0 is chosen so that only a comparison by number finds the reply newer; as plain text
  // "2.10.0" would sort first.
  void SetUp() override {
    KWConfigUITest::SetUp();
    setRunningVersion("2.9.5");
    opener_ = std::make_shared<platform::ui::RecordingURLOpener>();
    opener_->openableSchemes.insert("itms-apps");
    platform::ui::Application::shared().setURLOpener(opener_);
    reply("2.10.0");
    sdk_ = OrtFlightSDK::startWithBundleId("com.tolvan.app");
    // The kit keeps its delegate weakly, so the fixture has to own it for the length of the test.
    delegate_ = std::make_shared<RecordingDelegate>();
    sdk_->setDelegate(delegate_);
  }
  void TearDown() override {
    // The fixture and the shared slot each own the kit, so both must let go before the base
    // fixture is torn down.
    sdk_.reset();
    OrtFlightSDK::resetShared();
    platform::ui::Application::shared().setURLOpener(nullptr);
    KWConfigUITest::TearDown();
  }
  void setRunningVersion(std::optional<std::string> version) {
    // Works on a copy of the current document, so the other settings, such as the service's host
    // and token, stay. Without a version the entry is no longer a text, which the kit reads as
    // "WTF".
    auto config = std::make_shared<platform::Configuration>(platform::Configuration::current()->document());
    config->merge({{"app", {{"shortVersion", version ? json(*version) : json(nullptr)}}}});
    platform::Configuration::setCurrent(config);
  }
  void reply(const std::string& version, const std::string& link = "https://apps.tolvan.test/app/id1") {
    files_->setFile(kFlightPath, {{"results", {{"name", "Tolvan"}, {"version", version}, {"link", link}}}});
  }
  // Becomes active and waits until the service has answered (or was not asked).
  bool becomeActive() {
    const size_t before = sdk_->checksStarted();
    // Resigning first makes the next call a real change of state even if the app is already
    // active.
    platform::ui::Application::shared().resignActive();
    platform::ui::Application::shared().becomeActive();
    // A check is counted during the activation itself, so an unchanged count means that the
    // waiting period held it back and there is no reply to wait for.
    if (sdk_->checksStarted() == before) return false;
    waitForReply();
    return true;
  }
  void waitForReply() {
    // Equal counters mean that each request sent has had its reply handled, whether it led to a
    // prompt, an error or nothing.
    EXPECT_TRUE(runUntil([&] { return sdk_->repliesHandled() == sdk_->checksStarted(); }));
    settle();
  }
  platform::ui::AlertController* prompt() { return platform::ui::AlertController::presentedAlert(); }

  std::shared_ptr<platform::ui::RecordingURLOpener> opener_;
  std::shared_ptr<OrtFlightSDK> sdk_;
  std::shared_ptr<RecordingDelegate> delegate_;
};

TEST_F(OrtFlightSDKTest, ANewerBuildPromptsOverHttpsWithTheConfiguredToken) {
  ASSERT_TRUE(becomeActive());
  ASSERT_TRUE(prompt());
  EXPECT_EQ(*prompt()->alertTitle(), "Tolvan v2.10.0");
  EXPECT_EQ(*prompt()->message(), "A new version of Tolvan is available. Do you want to update now?");
  EXPECT_EQ(delegate_->found, std::vector<std::string>{"2.10.0"});
  auto request = server().requestLog().last("GET", kFlightPath);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->service, "https");
  EXPECT_EQ(request->header("App-Token"), devserver::ContentFiles::kUpdateToken);

  // A second becoming-active while the prompt shows adds none.
  advance(2h);
  // Nothing has been answered yet, so the waiting periods do not stop this check; its reply ends
  // at the pending prompt, and the delegate's list stays at one entry.
  becomeActive();
  EXPECT_EQ(delegate_->found.size(), 1u);

  // The handler's exact time is not known here, so the accepted date is bounded by a reading
  // before the tap and one after it.
  const auto tapped = platform::clock().now();
  ASSERT_TRUE(prompt()->tapButton("Update"));
  settle();
  EXPECT_FALSE(sdk_->alertController());
  EXPECT_EQ(opener_->openedURLs, std::vector<std::string>{"https://apps.tolvan.test/app/id1"});
  EXPECT_GE(sdk_->acceptedDate(), tapped);  // when the handler ran, after the dismissal
  EXPECT_LE(sdk_->acceptedDate(), platform::clock().now());
}

TEST_F(OrtFlightSDKTest, TheAppWindowIsKeyAgainOnceThePromptIsAnswered) {
  auto app = std::make_shared<platform::ui::Window>(platform::ui::Screen::main().bounds());
  app->makeKeyAndVisible();
  for (const char* answer : {"Later", "Update"}) {
    SCOPED_TRACE(answer);
    // The second round follows a "Later", whose hour must have passed before the service is asked
    // again.
    advance(2h);
    ASSERT_TRUE(becomeActive());
    ASSERT_TRUE(prompt());
    // The prompt's own window has taken the key role, which makes the check after the answer
    // meaningful.
    EXPECT_FALSE(app->isKeyWindow());
    ASSERT_TRUE(prompt()->tapButton(answer));
    settle();
    EXPECT_TRUE(app->isKeyWindow());
    EXPECT_EQ(platform::ui::Window::keyWindow(), app.get());
  }
}

TEST_F(OrtFlightSDKTest, AnAnswerWaitsAnHourAndTheDatesSurviveARestart) {
  ASSERT_TRUE(becomeActive());
  ASSERT_TRUE(prompt() && prompt()->tapButton("Later"));
  settle();
  const auto rejected = sdk_->rejectedDate();
  EXPECT_GT(rejected, platform::clock().now() - 2s);
  // Tests both sides of the limit: 59 minutes are 3540 seconds and still wait, one minute more
  // reaches 3600, which is no longer below the interval.
  advance(59min);
  EXPECT_FALSE(becomeActive());
  advance(1min);
  EXPECT_TRUE(becomeActive());
  ASSERT_TRUE(prompt());

  // A new start reads both dates back.
  sdk_ = OrtFlightSDK::startWithBundleId("com.tolvan.app");
  // Only "Later" was ever tapped, yet the date comes back, because saving writes the accepted date
  // too and loading asks for both. The prompt that is still open has changed neither.
  EXPECT_EQ(sdk_->rejectedDate(), rejected);
}

// Runs replies that must stay silent: an equal version, an older one, a newer one without a link,
// a version given as a number, and bodies or "results" of the wrong shape. None of them reaches
// the delegate, not even as an error, in contrast to the malformed body at the end.
TEST_F(OrtFlightSDKTest, VersionsAndRepliesThatBuildNothing) {
  struct Case {
    json body;
    std::optional<std::string> running;
    bool prompt;
    size_t errors;  // told to the delegate
  } cases[] = {
      {{{"results", {{"name", "T"}, {"version", "2.9.5"}, {"link", "https://a.test/"}}}}, "2.9.5", false, 0},
      {{{"results", {{"name", "T"}, {"version", "2.9.4"}, {"link", "https://a.test/"}}}}, "2.9.5", false, 0},
      {{{"results", {{"name", "T"}, {"version", "2.10"}}}}, "2.9.5", false, 0},
      {{{"results", {{"name", "T"}, {"version", 3}, {"link", "https://a.test/"}}}}, "2.9.5", false, 0},
      {json::object(), "2.9.5", false, 0},
      {json::array({1}), "2.9.5", false, 0},
      {{{"results", "3.0"}}, "2.9.5", false, 0},
      // "WTF" stands in for a missing running version: digits sort before letters.
      {{{"results", {{"name", "T"}, {"version", "9.9"}, {"link", "https://a.test/"}}}},
       std::nullopt,
       false,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.dump());
    // Set anew for each case, because the last one removes the running version.
    setRunningVersion(c.running);
    files_->setFile(kFlightPath, c.body);
    delegate_->found.clear();
    delegate_->errors.clear();
    // Called directly, so the one-hour rule plays no part and the cases can follow each other
    // without moving the clock.
    sdk_->checkForUpdate();
    waitForReply();
    EXPECT_EQ(prompt() != nullptr, c.prompt);
    EXPECT_TRUE(delegate_->found.empty());
    EXPECT_EQ(delegate_->errors.size(), c.errors);
  }
  // A body that is not JSON is told to the delegate, and builds nothing.
  files_->setVariant(kFlightPath, devserver::ContentFiles::Variant::Malformed);
  sdk_->checkForUpdate();
  ASSERT_TRUE(runUntil([&] { return !delegate_->errors.empty(); }));
  EXPECT_FALSE(prompt());
  EXPECT_FALSE(sdk_->alertController());
}

TEST_F(OrtFlightSDKTest, WithoutPopupsOnlyTheDelegateHears) {
  sdk_->setCanShowPopup(false);
  ASSERT_TRUE(becomeActive());
  // The build is still reported, since the kit tells its delegate before it looks at the popup
  // setting.
  EXPECT_EQ(delegate_->found, std::vector<std::string>{"2.10.0"});
  EXPECT_FALSE(prompt());
  EXPECT_FALSE(sdk_->alertController());
}

TEST_F(OrtFlightSDKTest, OnlyStoreOrHttpsLinksAreOpened) {
  reply("3.0", "javascript:alert(1)");
  ASSERT_TRUE(becomeActive());
  ASSERT_TRUE(prompt() && prompt()->tapButton("Update"));
  settle();
  // The tap on "Update" closes the prompt, but the refused link is neither opened nor stored as an
  // accepted answer.
  EXPECT_TRUE(opener_->openedURLs.empty());
  EXPECT_FALSE(sdk_->alertController());
  EXPECT_FALSE(platform::UserDefaults::standard()->dateForKey(OrtFlightSDK::kOrtFlightAcceptedDate));

  // The same steps with a store link do open it, which shows that the refusal above came from the
  // link's scheme.
  reply("3.0", "itms-apps://apps.tolvan.test/app/id1");
  advance(2h);
  ASSERT_TRUE(becomeActive());
  ASSERT_TRUE(prompt() && prompt()->tapButton("Update"));
  settle();
  EXPECT_EQ(opener_->openedURLs, std::vector<std::string>{"itms-apps://apps.tolvan.test/app/id1"});
}

TEST_F(OrtFlightSDKTest, AWrongTokenGetsNoAnswer) {
  auto config = std::make_shared<platform::Configuration>(platform::Configuration::current()->document());
  config->merge({{"keys", {{"updateServiceAccessToken", "wrong"}}}});
  platform::Configuration::setCurrent(config);
  // True here means that the request went out and its reply was handled; the checks below show
  // that it offered no build.
  ASSERT_TRUE(becomeActive());
  EXPECT_FALSE(prompt());
  EXPECT_TRUE(delegate_->found.empty());
}

}  // namespace
}  // namespace tolvan
