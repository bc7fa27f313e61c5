// The sign-up service of the hub against the devserver's sign-on service:
// numbers judged per country, one-time codes within the device's daily
// limit, codes checked, and a new account created and signed in by its
// token; then the number signs in with its password.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "account/signup/KWCaptchaService.h"
#include "account/signup/KWSignupManager.h"
#include "devserver/CaptchaImages.h"
#include "devserver/DemoAccount.h"
#include "devserver/Faults.h"
#include "devserver/SignupService.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "net/KWLoginToken.h"
#include "platform/foundation/UUID.h"
#include "platform/ui/Image.h"
#include "rx/SignalTesting.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

constexpr const char* kServerDomain = "com.quorvalen.server";

class KWSignupHubTest : public testing::KWHubDevserverTest {
 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    messenger().addAccount("demo", "demo-password", devserver::kDemoUID);
    messenger().addMobileNumber(devserver::kDemoCallingCode, devserver::kDemoMobileNumber, "demo");
    service_ = devserver::SignupService::of(server());
    ASSERT_TRUE(service_);
    service_->setCodeLog([this](const std::string& line) { codeLog_.push_back(line); });
    hub_ = KWClientStream::create();
    signup_ = hub_->manager<KWSignupManager>();
    ASSERT_TRUE(signup_);
  }
  void TearDown() override {
    signup_.reset();
    hub_.reset();
    KWHubDevserverTest::TearDown();
  }
  template <class T>
  std::optional<platform::Error> errorOf(rx::Signal<T> signal) {
    rx::testing::Recorder<T> r(signal);
    EXPECT_TRUE(runUntil([&] { return r->terminated(); }));
    return r->error;
  }
  rx::Signal<rx::Unit> sendCode(const std::string& number) {
    return signup_->signupOTPWithMobileNumber(number, "65", "SG", std::nullopt, std::nullopt);
  }

  std::shared_ptr<devserver::SignupService> service_;
  std::vector<std::string> codeLog_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWSignupManager> signup_;
};

TEST_F(KWSignupHubTest, NumbersAreJudgedPerCountryLocallyAndByTheService) {
  struct Case {
    const char* text;  // calling code and number
    std::optional<std::pair<const char*, int>> error;
  };
  const Case cases[] = {
      {"6581234567", std::nullopt},                     // a Singapore mobile number
      {"84912345678", std::nullopt},                    // a Vietnamese one
      {"6561234567", std::pair(kServerDomain, 10)},     // a Singapore fixed line
      {"658123456", std::pair(kServerDomain, 10)},      // one digit short
      {"6591234567", std::pair(kServerDomain, 204)},    // the demo account's number
      {"65", std::pair("KWSignupManager", 4)},          // too short to be a number
      {"65812a4567", std::pair("KWSignupManager", 4)},  // not digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    rx::testing::Recorder<KWSignupCheckItem> r(signup_->checkText(c.text, KWSignupFieldMobileNumber));
    ASSERT_TRUE(runUntil([&] { return r->terminated(); }));
    if (!c.error) {
      ASSERT_FALSE(r->error) << r->error->describe();
      ASSERT_EQ(r->values.size(), 1u);
      EXPECT_EQ(r->values[0].fieldType, KWSignupFieldMobileNumber);
      EXPECT_FALSE(r->values[0].error);
    } else {
      ASSERT_TRUE(r->error);
      EXPECT_TRUE(r->error->is(c.error->first, c.error->second)) << r->error->describe();
    }
  }
  // A local failure never reaches the service.
  EXPECT_EQ(server().requestLog().count("GET", "/api/register/check"), 5u);
}

TEST_F(KWSignupHubTest, SixCodesADayThenTheSeventhFailsWithoutARequestUntilADayHasPassed) {
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(errorOf(sendCode("81234567")));
    advance(1h);
  }
  EXPECT_EQ(signup_->validRecentOTPRequest().size(), 6u);
  EXPECT_EQ(service_->codesSent("6581234567"), 6u);
  auto refused = errorOf(sendCode("81234568"));
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->is(kServerDomain, 14));
  EXPECT_EQ(server().requestLog().count("GET", "/api/register/prepare"), 6u);
  // A failed send is not counted.
  advance(18h);  // the first send is now 24 h old
  EXPECT_EQ(signup_->validRecentOTPRequest().size(), 5u);
  EXPECT_TRUE(errorOf(sendCode("612")));
  EXPECT_EQ(signup_->validRecentOTPRequest().size(), 5u);
  EXPECT_FALSE(errorOf(sendCode("81234568")));
  EXPECT_EQ(signup_->validRecentOTPRequest().size(), 6u);
}

TEST_F(KWSignupHubTest, TheServiceKeepsItsOwnDailyLimitPerNumber) {
  service_->setDailyCodeLimit(2);
  EXPECT_FALSE(errorOf(sendCode("81234567")));
  EXPECT_FALSE(errorOf(sendCode("81234567")));
  auto refused = errorOf(sendCode("81234567"));
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->is(kServerDomain, 14));
  EXPECT_EQ(server().requestLog().count("GET", "/api/register/prepare"), 3u);
  EXPECT_EQ(signup_->validRecentOTPRequest().size(), 2u);
}

TEST_F(KWSignupHubTest, ACheckedCodeCreatesTheAccountWhichSignsInAndThenByItsNumber) {
  KWLogCapture log;
  EXPECT_FALSE(errorOf(sendCode("81234567")));
  auto code = service_->lastCode("6581234567");
  ASSERT_TRUE(code);
  // The devserver's log tells the code, as an SMS gateway would send it.
  ASSERT_EQ(codeLog_.size(), 1u);
  EXPECT_NE(codeLog_[0].find("+6581234567: " + *code), std::string::npos);

  const std::string wrong = *code == "000000" ? "111111" : "000000";
  auto bad = errorOf(signup_->signupOTPWithMobileNumberOtp("81234567", "65", "SG", wrong, {}, {}));
  ASSERT_TRUE(bad);
  EXPECT_TRUE(bad->is(kServerDomain, 15));
  EXPECT_FALSE(errorOf(signup_->signupOTPWithMobileNumberOtp("81234567", "65", "SG", *code, {}, {})));
  // Checking a code sends none.
  EXPECT_EQ(signup_->validRecentOTPRequest().size(), 1u);

  service_->setNextUid(30007);
  rx::testing::Recorder<std::shared_ptr<KWLoginToken>> created(signup_->signupOTPWithMobileNumberOtpPassword(
      "81234567", "65", "SG", *code, "Secret+pass1", std::nullopt, std::nullopt));
  ASSERT_TRUE(runUntil([&] { return created->terminated(); }));
  ASSERT_FALSE(created->error) << created->error->describe();
  ASSERT_EQ(created->values.size(), 1u);
  EXPECT_EQ(created->values[0]->userID(), 30007u);
  // The password went out encrypted, never as typed.
  for (const auto& request : server().requestLog().requests()) {
    EXPECT_EQ(request.body.find("Secret"), std::string::npos);
    EXPECT_EQ(request.target.find("Secret"), std::string::npos);
  }
  auto login = hub_->manager<KWLoginManager>();
  ASSERT_TRUE(runUntil([&] { return login->isTCPLoggedIn(); }));
  EXPECT_EQ(hub_->currentUserID(), 30007u);
  EXPECT_EQ(login->mobileLoginMobileNumber(), std::optional<std::string>("81234567"));
  // The number is taken now, and it signs in with the password.
  auto taken = errorOf(signup_->checkText("6581234567", KWSignupFieldMobileNumber));
  ASSERT_TRUE(taken);
  EXPECT_TRUE(taken->is(kServerDomain, 204));
  login->logout();
  runUntilIdle();
  rx::testing::Recorder<rx::Unit> again(login->loginWithMobileNumber("81234567", "65", "SG", "Secret+pass1"));
  ASSERT_TRUE(runUntil([&] { return again->terminated(); }));
  EXPECT_FALSE(again->error) << again->error->describe();
  // Neither the code nor the password reached a log line of the app.
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find("Secret+pass1"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(*code), std::string::npos) << line.text;
  }
}

TEST_F(KWSignupHubTest, AnExpiredCodeIsRefusedAndTheForgottenPasswordPageIsTheSignOnSites) {
  EXPECT_FALSE(errorOf(sendCode("81234567")));
  auto code = service_->lastCode("6581234567");
  ASSERT_TRUE(code);
  advance(std::chrono::seconds(devserver::SignupService::kCodeLifetimeSeconds));
  auto expired = errorOf(signup_->signupOTPWithMobileNumberOtp("81234567", "65", "SG", *code, {}, {}));
  ASSERT_TRUE(expired);
  EXPECT_TRUE(expired->is(kServerDomain, 203));

  // The sign-on site of the servers in use (here the devserver's).
  const std::string site = "https://127.0.0.1:" + std::to_string(server().port("https"));
  EXPECT_EQ(signup_->forgotPasswordURL(), site + "/ui/forgot");
  const std::string email = signup_->emailSignupURL();
  EXPECT_EQ(email.rfind(site + "/universal/register?", 0), 0u) << email;
  EXPECT_NE(email.find("redirect_uri="), std::string::npos);
  EXPECT_NE(email.find("locale="), std::string::npos);

  // The legal documents in the app's language, on the sign-on site's live
  // address under its public name, which the web engine reaches.
  const std::string documents = "https://sso.tolvan.test";
  const std::tuple<std::optional<std::string>, const char*> languages[] = {
      {std::nullopt, "en"}, {"vi", "vi"}, {"th", "th"}, {"zh-Hant", "zh-TW"}, {"id", "en"}};
  for (const auto& [language, page] : languages) {
    hub_->setLocale(language);
    EXPECT_EQ(signup_->tosURL(), documents + "/html/tos_" + page + ".html");
    EXPECT_EQ(signup_->ppURL(), documents + "/html/pp_" + page + ".html");
    EXPECT_EQ(signup_->bpURL(), documents + "/html/br_" + page + ".html");
  }
}

TEST_F(KWSignupHubTest, ACaptchaPictureComesForANewKeyAndItsAnswerPassesTheLoginsCaptchaOnce) {
  std::vector<KWCaptchaItem> items;
  KWCaptchaService::sharedInstance().captcha([&](const KWCaptchaItem& item) { items.push_back(item); });
  KWCaptchaService::sharedInstance().captcha([&](const KWCaptchaItem& item) { items.push_back(item); });
  ASSERT_TRUE(runUntil([&] { return items.size() == 2; }));
  for (const auto& item : items) {
    // The key is a random UUID in upper case, the picture 120 x 45.
    auto uuid = platform::UUID::fromString(item.key);
    ASSERT_TRUE(uuid) << item.key;
    EXPECT_EQ(item.key, uuid->string());
    ASSERT_TRUE(item.captcha);
    EXPECT_EQ(item.captcha->size().width, 120);
    EXPECT_EQ(item.captcha->size().height, 45);
    // The answer stays on the server, never in the reply.
    EXPECT_TRUE(devserver::CaptchaImages::of(server())->answerFor(item.key));
  }
  EXPECT_NE(items[0].key, items[1].key);

  // The login's captcha after repeated wrong passwords takes the drawn answer, once.
  messenger().setCaptchaAfterFailures(1, "not-what-is-drawn");
  auto login = hub_->manager<KWLoginManager>();
  auto wrong = errorOf(login->loginWithAccount("demo", "wrong"));
  ASSERT_TRUE(wrong);
  const std::string key = items[0].key;
  const std::string answer = *devserver::CaptchaImages::of(server())->answerFor(key);
  EXPECT_TRUE(errorOf(login->loginWithAccount("demo", "wrong", key, answer == "0000" ? "1111" : "0000")));
  EXPECT_TRUE(errorOf(login->loginWithAccount("demo", "demo-password", key, answer)) == std::nullopt);
}

TEST_F(KWSignupHubTest, AFailedCaptchaPictureReachesNoCallback) {
  server().faults().set("GET", "/image", devserver::Fault::withStatus(500));
  int calls = 0;
  KWCaptchaService::sharedInstance().captcha([&](const KWCaptchaItem&) { ++calls; });
  ASSERT_TRUE(runUntil([&] { return server().requestLog().count("GET", "/image") == 1; }));
  runUntilIdle();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tolvan
