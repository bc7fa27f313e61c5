/*
 * Drives the retry helper with a hand-moved clock, a settable reachability and hand-fed subjects,
 * and checks how often the request ran, how many values came through and whether the signal
 * completed. The fixture's request() takes its failures from failures_, so a test queues them
 * before it calls start(), which already makes the first run. Tests with two phases reset
 * completed_ and runs_ themselves before they start the second helper.
 */
#include <gtest/gtest.h>

#include "platform/net/Reachability.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWRequestRetryHelper.h"

using namespace tolvan;

namespace {

class KWRequestRetryHelperTest : public platform::testing::PlatformTest {
 protected:
  // A request that fails with the queued errors, then succeeds with its run number.
  KWRequestRetryHelper::SignalProducer request() {
    return [this]() -> std::optional<rx::Signal<std::any>> {
      ++runs_;
      if (!failures_.empty()) {
        auto e = failures_.front();
        failures_.erase(failures_.begin());
        return rx::Signal<std::any>::error(e);
      }
      return rx::Signal<std::any>::just(std::any(runs_));
    };
  }
  // Subscribes before startRequest(), since the request answers at once and its value and
  // completion would otherwise be sent with nobody listening. The null onError leaves the choice
  // to the default retry rule.
  std::shared_ptr<KWRequestRetryHelper> start(std::shared_ptr<KWRequestRetryConfig> config,
                                              std::weak_ptr<KWRequestRetryHelperDelegate> delegate = {}) {
    auto helper = KWRequestRetryHelper::create(request(), std::move(config), nullptr, std::move(delegate));
    sub_ =
        helper->signal().subscribe([this](const std::any&) { ++values_; }, {}, [this] { completed_ = true; });
    helper->startRequest();
    return helper;
  }
  rx::Subject<rx::Unit> owner_;
  std::vector<platform::Error> failures_;
  int runs_ = 0;
  int values_ = 0;
  bool completed_ = false;
  rx::Subscription sub_;
};

TEST_F(KWRequestRetryHelperTest, ReachableFailuresBackOffOnTheClock) {
  auto reachability = std::make_shared<platform::net::ManualReachability>();
  failures_ = {platform::Error(platform::kURLErrorDomain, -1001),
               platform::Error(platform::kURLErrorDomain, -1001)};
  auto helper = start(std::make_shared<KWRequestRetryConfigReachability>(owner_.signal(), reachability));
  EXPECT_EQ(runs_, 1);
  // 999 ms plus the 1 ms below make up exactly the first wait of one second.
  advance(std::chrono::milliseconds(999));
  runUntilIdle();
  EXPECT_EQ(runs_, 1);  // not at once
  advance(std::chrono::milliseconds(1));
  runUntilIdle();
  EXPECT_EQ(runs_, 2);
  advance(std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_EQ(runs_, 2);  // the second wait is two seconds
  advance(std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_EQ(runs_, 3);
  EXPECT_EQ(values_, 1);
  EXPECT_TRUE(completed_);
  EXPECT_TRUE(helper->completed());
}

TEST_F(KWRequestRetryHelperTest, UnreachableWaitsForTheNextChangeAndOwnerReleaseEndsIt) {
  auto reachability =
      std::make_shared<platform::net::ManualReachability>(platform::net::NetworkStatus::NotReachable);
  // Code 1 counts as retryable under the default rule; StatusErrorsAreNotRetried uses code 2 for
  // the opposite case.
  failures_ = {KWErrorUtility::serverErrorWithCode(1)};
  auto helper = start(std::make_shared<KWRequestRetryConfigReachability>(owner_.signal(), reachability));
  runUntilIdle();
  EXPECT_EQ(runs_, 1);
  reachability->setStatus(platform::net::NetworkStatus::ReachableViaWiFi);
  runUntilIdle();
  EXPECT_EQ(runs_, 2);
  EXPECT_TRUE(completed_);

  // Owner released while a retry waits: completes, the retry never runs.
  completed_ = false;
  runs_ = 0;
  // The first helper has finished and dropped its observation, so this change starts no run.
  reachability->setStatus(platform::net::NetworkStatus::NotReachable);
  failures_ = {KWErrorUtility::serverErrorWithCode(1)};
  auto second = start(std::make_shared<KWRequestRetryConfigReachability>(owner_.signal(), reachability));
  // Completing the owner's signal has to finish the helper at once, so the check follows without
  // running the loop.
  owner_.sendCompleted();
  EXPECT_TRUE(completed_);
  reachability->setStatus(platform::net::NetworkStatus::ReachableViaWiFi);
  runUntilIdle();
  // The one run is the first, failed one; the status change after the release added none.
  EXPECT_EQ(runs_, 1);
}

TEST_F(KWRequestRetryHelperTest, StatusErrorsAreNotRetried) {
  failures_ = {KWErrorUtility::serverErrorWithCode(2)};
  // The network is reachable here, so only the kind of error can be what stops the retry.
  auto helper = start(std::make_shared<KWRequestRetryConfigReachability>(
      owner_.signal(), std::make_shared<platform::net::ManualReachability>()));
  runUntilIdle();
  EXPECT_EQ(runs_, 1);
  EXPECT_TRUE(completed_);
  EXPECT_EQ(values_, 0);
}

// Plays both delegates: it names the current user to the configuration and supplies the login
// signal to the helper. The subject sends nothing by itself, so a retry waits until the test sends
// a login.
struct Login : KWRequestRetryConfigTCPLoginDelegate, KWRequestRetryHelperDelegate {
  uint64_t user = 7;
  rx::Subject<rx::Unit> logins;
  uint64_t currentUserIDForRequestRetryConfigTCPLogin() override { return user; }
  std::optional<rx::Signal<rx::Unit>> onTCPLoginForRequestRetryHelper() override { return logins.signal(); }
};

TEST_F(KWRequestRetryHelperTest, TCPLoginRetriesForTheSameUserOnly) {
  auto login = std::make_shared<Login>();
  failures_ = {KWErrorUtility::serverErrorWithCode(1)};
  auto helper = start(std::make_shared<KWRequestRetryConfigTCPLogin>(owner_.signal(), login), login);
  login->logins.sendNext(rx::Unit{});
  EXPECT_EQ(runs_, 2);
  EXPECT_TRUE(completed_);

  completed_ = false;
  runs_ = 0;
  failures_ = {KWErrorUtility::serverErrorWithCode(1)};
  auto second = start(std::make_shared<KWRequestRetryConfigTCPLogin>(owner_.signal(), login), login);
  // The configuration was made while the user was 7, so the login that follows belongs to someone
  // else and ends the helper without a second run.
  login->user = 8;
  login->logins.sendNext(rx::Unit{});
  EXPECT_EQ(runs_, 1);
  EXPECT_TRUE(completed_);
}

TEST_F(KWRequestRetryHelperTest, PollingFinishesAfterCountPlusOneSuccesses) {
  rx::Subject<rx::Unit> beats;
  auto helper = start(std::make_shared<KWRequestRetryConfigPoll>(beats.signal(), 2, owner_.signal()));
  // start() has already made run 1; the two beats make runs 2 and 3, and with a count of 2 the
  // third success finishes.
  beats.sendNext(rx::Unit{});
  EXPECT_FALSE(completed_);
  beats.sendNext(rx::Unit{});
  EXPECT_TRUE(completed_);
  EXPECT_EQ(values_, 3);
  // A beat after the end must not run the request, so runs_ stays at 3.
  beats.sendNext(rx::Unit{});
  EXPECT_EQ(runs_, 3);
  EXPECT_EQ(KWRequestRetryHelper::liveHelperCount(), 0u);
}

}  // namespace
