// The session's payment manager of a signed-in hub against the devserver's
// pay web service: a credited card raises the balance through the
// accounting notify, a used card and the other refusals by their reply,
// what the form carries (and what never reaches a query or the log), no
// request without the messenger login, and the channels kept in the user's
// store file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/DemoPayWeb.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "hub/KWClientStream.h"
#include "payments/KWPaymentChannel.h"
#include "payments/KWPaymentGateway.h"
#include "payments/KWPaymentManager.h"
#include "platform/foundation/Configuration.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using devserver::DemoPayWeb;
using nlohmann::json;

// Runs a signed-in account's payment manager against a DemoPayWeb installed on the fixture's
// server and checks both ends: the value or error the caller receives, and the forms, requests and
// counts the server side keeps. The topUp helper sends one card or PIN and waits up to 20 seconds
// for the outcome, while balance reads the amount the client currently holds for the user.
// Account, directory and pay service live as long as one test, so a card credited in an early step
// stays used in the later ones.
class KWPrepaidCardsHubTest : public testing::KWTwoAccountHubTest {
 protected:
  void SetUp() override {
    // The server and directory handed to DemoPayWeb below come from the base fixture, so its
    // set-up has to run first.
    KWTwoAccountHubTest::SetUp();
    payWeb_ = DemoPayWeb::install(server(), directory_);
    alice_ = logIn("alice");
    // A fatal failure here keeps the test body from running, which matters because payments()
    // dereferences alice_ unchecked.
    ASSERT_TRUE(alice_);
  }
  KWPaymentManager& payments() { return *alice_->manager<KWPaymentManager>(); }
  // Passing no card number makes this a PIN top-up, with the PIN travelling in the second
  // argument.
  rx::testing::Recording<KWWebTopupResponseItem> topUp(std::optional<std::string> cardNo,
                                                       const std::string& pin) {
    return rx::testing::wait(payments().requestTopupThroughTolvanPrepaidCard(cardNo, pin), 20s);
  }
  // Gives -1 when there is no current user, so a missing user can't be mistaken for a balance of
  // zero.
  int32_t balance() {
    auto user = alice_->currentUserVM();
    return user ? user->vorns : -1;
  }

  std::shared_ptr<DemoPayWeb> payWeb_;
};

TEST_F(KWPrepaidCardsHubTest, ACreditedCardRaisesTheBalanceOnceAndIsThenUsed) {
  auto first = topUp(std::string(DemoPayWeb::kCardNumber), DemoPayWeb::kCardPassword);
  ASSERT_FALSE(first.error) << first.error->describe();
  ASSERT_EQ(first.values.size(), 1u);
  EXPECT_EQ(first.values[0].numVorns, 100);
  // Polled rather than read once: the reply to the top-up doesn't itself promise that the client's
  // user has already changed.
  EXPECT_TRUE(waitFor([&] { return balance() == 100; }));

  auto again = topUp(std::string(DemoPayWeb::kCardNumber), DemoPayWeb::kCardPassword);
  ASSERT_TRUE(again.error);
  EXPECT_TRUE(KWErrorUtility::isErrorServerErrorOfCode(*again.error, 6));

  auto pin = topUp(std::nullopt, DemoPayWeb::kPin);
  ASSERT_FALSE(pin.error);
  EXPECT_EQ(pin.values[0].numVorns, 50);
  // 100 from the card plus 50 from the PIN; had the refused second use been credited as well, the
  // sum would be 250. The next line checks the same total in the server's directory.
  EXPECT_TRUE(waitFor([&] { return balance() == 150; }));
  EXPECT_EQ(directory_.account(kAlice).vorns, 150u);

  auto trueMoney =
      rx::testing::wait(payments().requestTopupThroughTrueMoney(DemoPayWeb::kTrueMoneySerial), 20s);
  ASSERT_FALSE(trueMoney.error);
  EXPECT_EQ(trueMoney.values[0].numVorns, 30);
}

TEST_F(KWPrepaidCardsHubTest, EachReplyShapeEndsAsItsValueOrItsServerError) {
  struct Case {
    const char* pin;
    std::optional<json> scripted;
    // The code expected inside a server error, not the status number of the reply: status 3
    // without an error name ends as 99.
    std::optional<int64_t> serverError;  // none: a value
    int32_t vorns = 0;
  };
  // A present error field decides over the status, so status 0 with "error_used_card" still fails
  // with 6. An empty or non-string error also fails, as 99. Status 0 without an amount is a
  // success worth 0. Rows without a scripted reply get the answer DemoPayWeb itself gives for that
  // PIN.
  const Case cases[] = {
      {"x", json{{"status", 0}}, std::nullopt, 0},
      {"x", json{{"status", 0}, {"vorn_amount", 0}}, std::nullopt, 0},
      {"x", json{{"status", 3}}, 99},
      {"x", json{{"status", 0}, {"error", "error_used_card"}}, 6},
      {"x", json{{"status", 1}, {"error", "error_limit"}}, 7},
      {"x", json{{"status", 1}, {"error", "error_unauthorized"}}, 16},
      {"x", json{{"status", 0}, {"error", ""}}, 99},
      {"x", json{{"status", 0}, {"error", 12}}, 99},
      {DemoPayWeb::kUsedPin, std::nullopt, 6},
      {DemoPayWeb::kLimitPin, std::nullopt, 7},
      {DemoPayWeb::kUnnamedFailurePin, std::nullopt, 99},
      {DemoPayWeb::kEmptyErrorPin, std::nullopt, 99},
      {"0000111122223333", std::nullopt, 2},  // no such card: "error_params"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pin) + " " + (c.scripted ? c.scripted->dump() : ""));
    // Set anew for each scripted row, just before the top-up that is to receive it.
    if (c.scripted) payWeb_->setNextTopupReply(*c.scripted);
    auto r = topUp(std::nullopt, c.pin);
    if (c.serverError) {
      ASSERT_TRUE(r.error);
      EXPECT_TRUE(KWErrorUtility::isErrorServerErrorOfCode(*r.error, *c.serverError)) << r.error->describe();
    } else {
      ASSERT_FALSE(r.error) << r.error->describe();
      ASSERT_EQ(r.values.size(), 1u);
      EXPECT_EQ(r.values[0].numVorns, c.vorns);
    }
  }
  // A credited amount that is not a whole number is no answer at all.
  payWeb_->setNextTopupReply({{"status", 0}, {"vorn_amount", "100"}});
  auto odd = topUp(std::nullopt, "x");
  ASSERT_TRUE(odd.error);
  // The string "100" is refused as a malformed result, which is a different error from the server
  // error 99 used for unnamed failures.
  EXPECT_EQ(*odd.error, KWErrorUtility::wrongResultError());
}

TEST_F(KWPrepaidCardsHubTest, CardDataTravelsOnlyInTheBodyAndNeverReachesTheLog) {
  // This top-up is meant to fail; only the form it sent is of interest.
  auto r = topUp(std::string(), "");
  ASSERT_TRUE(r.error);
  auto form = payWeb_->lastTopupForm();
  EXPECT_EQ(form.count("cardno"), 0u);  // an empty card number is left out
  // The count has to be asserted before the lookup below, because indexing the form with a missing
  // key would yield an empty string and let the comparison pass.
  ASSERT_EQ(form.count("cardpin"), 1u);
  EXPECT_EQ(form["cardpin"], "");  // an empty password still goes out
  EXPECT_EQ(form["client_type"], "1");
  EXPECT_EQ(form["app_id"], "10001");
  EXPECT_FALSE(form["session_key"].empty());
  // The "?" fallback keeps a missing locale on the client from matching an empty or absent field
  // in the form.
  EXPECT_EQ(form["locale"], alice_->manager<KWUserManager>()->localeForCurrentUser().value_or("?"));

  // A real card is credited so that the searches below look for a number and password that were
  // actually sent.
  ASSERT_FALSE(topUp(std::string(DemoPayWeb::kCardNumber), DemoPayWeb::kCardPassword).error);
  auto sent = server().requestLog().last("POST", DemoPayWeb::kPrepaidPath);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->service, "https");
  EXPECT_EQ(sent->query.find("card"), std::string::npos);
  // Finding the password in the body shows that it travels in this literal spelling, so the log
  // search below looks for the right text.
  EXPECT_NE(sent->body.find(DemoPayWeb::kCardPassword), std::string::npos);
  for (const auto& line : log_.lines()) {
    EXPECT_EQ(line.text.find(DemoPayWeb::kCardPassword), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(DemoPayWeb::kCardNumber), std::string::npos) << line.text;
  }
}

TEST_F(KWPrepaidCardsHubTest, WithoutTheMessengerLoginATopUpFailsAtOnceAndSendsNothing) {
  auto hub = KWClientStream::create();
  auto offline = KWManager::make<KWPaymentManager>(*hub);
  // Recorded without waiting: the error must already be there once the signal is subscribed.
  rx::testing::Recorder<KWWebTopupResponseItem> r(
      offline->requestTopupThroughTolvanPrepaidCard(std::nullopt, DemoPayWeb::kPin));
  ASSERT_TRUE(r->error);
  EXPECT_TRUE(r->error->is(KWPaymentManager::kNoLoginErrorDomain, KWPaymentManager::kNoLoginErrorCode));
  EXPECT_EQ(payWeb_->topupRequestCount(), 0u);
}

TEST_F(KWPrepaidCardsHubTest, APayWebServiceThatIsNotHttpsIsSentNoCard) {
  nlohmann::json doc = platform::Configuration::current()->document();
  // Changed after the login in SetUp, so the refusal has to come from the scheme in force when the
  // request is made.
  doc["hosts"]["live"]["payWebService"]["scheme"] = "http";
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
  auto r = topUp(std::string(DemoPayWeb::kCardNumber), DemoPayWeb::kCardPassword);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(*r.error, KWErrorUtility::wrongParamError()) << r.error->describe();
  auto channels = rx::testing::wait(payments().requestPaymentChannels(), 20s);
  ASSERT_TRUE(channels.error);
  // Neither call may reach the service, so the count stays at zero and the log holds no channels
  // request.
  EXPECT_EQ(payWeb_->topupRequestCount(), 0u);
  EXPECT_FALSE(server().requestLog().last("GET", DemoPayWeb::kChannelsPath));
}

TEST_F(KWPrepaidCardsHubTest, TheChannelsOfTheRegionsEnglishLocaleAreKeptInTheUsersStoreFile) {
  EXPECT_TRUE(payments().needUpdatePaymentGateway());
  EXPECT_EQ(payments().paymentGateway(), nullptr);
  // The region comes before the request because it picks the locale: SG gives en-SG, checked
  // below.
  alice_->manuallySetRegion("SG");
  auto r = rx::testing::wait(payments().requestPaymentChannels(), 20s);
  ASSERT_FALSE(r.error) << r.error->describe();
  EXPECT_EQ(r.values.size(), 1u);
  auto gateway = payments().paymentGateway();
  ASSERT_TRUE(gateway);
  EXPECT_EQ(gateway->locale(), "en-SG");
  EXPECT_EQ(gateway->currencyType(), "SGD");
  ASSERT_EQ(gateway->channels().size(), 2u);
  EXPECT_TRUE(gateway->channels()[0]->isPrepaidChannel());
  EXPECT_TRUE(gateway->channels()[1]->isTrueMoneyChannel());
  EXPECT_FALSE(payments().needUpdatePaymentGateway());
  // Whatever the user's language: the stored gateway serves the same locale.
  EXPECT_EQ(payments().channelsLocale(), "en-SG");

  // A manager of the next session reads the file back.
  ASSERT_TRUE(
      waitFor([&] { return alice_->managerFile()->fileExistsInUserDisk(KWPaymentManager::kStoreFileName); }));
  // Built only after the file has appeared, since the write may finish later than the request's
  // signal.
  auto next = KWManager::make<KWPaymentManager>(*alice_);
  auto stored = next->paymentGateway();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->channels().size(), 2u);
  EXPECT_FALSE(next->needUpdatePaymentGateway());
  // Another region's locale wants a new fetch.
  alice_->manuallySetRegion("TH");
  // The stored gateway is for en-SG, which no longer fits once the region is TH.
  EXPECT_TRUE(next->needUpdatePaymentGateway());

  // A damaged file counts as none.
  alice_->managerFile()->writeToUserDisk(KWPaymentManager::kStoreFileName, platform::Bytes{'{', 'x'});
  auto damaged = KWManager::make<KWPaymentManager>(*alice_);
  // The region is still TH, so an update would be due even with an intact file; the null gateway
  // is what shows the damaged one was dropped.
  EXPECT_EQ(damaged->paymentGateway(), nullptr);
  EXPECT_TRUE(damaged->needUpdatePaymentGateway());
}

TEST_F(KWPrepaidCardsHubTest, ThePageBridgeTakesTheNativeViewPaymentOnlyAtTheAppsOwnAddress) {
  auto ask = [&](const std::string& url) {
    // Shared with the callback by value, so a reply arriving after the wait has timed out still
    // has somewhere to be written.
    auto reply = std::make_shared<std::optional<std::string>>();
    alice_->manager<KWDiscoverJSBridgeManager>()->handleData(
        json{{"type", "launch_native"}, {"zub_url", url}}.dump(), nullptr, nullptr,
        [reply](const std::string& text) { *reply = text; });
    EXPECT_TRUE(waitFor([&] { return reply->has_value(); }, 20s)) << url;
    // Without a reply this gives a null JSON value, so the comparisons below fail instead of
    // parsing nothing.
    return reply->has_value() ? json::parse(**reply) : json();
  };
  EXPECT_EQ(ask("tolvan://payment")["status"], "success");
  EXPECT_EQ(ask("zub://payment")["status"], "success");
  // The host alone isn't enough without one of the two app schemes, and the next case shows that
  // "payments" doesn't pass as a longer form of "payment".
  EXPECT_EQ(ask("https://payment/")["error_type"], "error_params");
  EXPECT_EQ(ask("tolvan://payments")["error_type"], "error_params");
}

}  // namespace
}  // namespace tolvan
