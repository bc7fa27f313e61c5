// The crystal purchase manager of a signed-in hub against the devserver's
// store, payment service and live balance: every outcome of a purchase, the
// commit retried once and then at a login, two waiting transactions, the
// original transaction's id, the offers and their cache, the test
// environment's files. The store's sheet is scripted.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>

#include "devserver/AppStoreService.h"
#include "devserver/ContentFiles.h"
#include "devserver/DemoLive.h"
#include "devserver/LiveApi.h"
#include "devserver/Messenger.h"
#include "devserver/PaymentService.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "live/KWTVManager.h"
#include "net/KWLoginManager.h"
#include "payments/GiftError.h"
#include "payments/GiftManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Encoding.h"
#include "platform/storekit/HTTPStoreBackend.h"
#include "platform/storekit/PaymentQueue.h"
#include "platform/storekit/PaymentSheet.h"
#include "rx/SignalTesting.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using platform::storekit::PaymentQueue;
using platform::storekit::PaymentSheetAnswer;
using platform::storekit::PaymentTransactionState;

// Answers each payment with the next scripted answer.
class ScriptedGiftSheet : public platform::storekit::PaymentSheet {
 public:
  // Used from the front, one per sheet. Once the script runs out the sheet buys, so a test that
  // sets nothing gets a successful payment.
  std::deque<PaymentSheetAnswer> answers;
  int shown = 0;
  void present(const platform::storekit::Product&, std::function<void(PaymentSheetAnswer)> answer) override {
    ++shown;
    PaymentSheetAnswer next{PaymentSheetAnswer::Kind::buy, std::nullopt};
    if (!answers.empty()) {
      // Taken out before the callback runs. The answer is given synchronously, so a payment
      // started from inside it would already meet the next scripted answer.
      next = answers.front();
      answers.pop_front();
    }
    answer(next);
  }
};

// The devserver's store, with an original transaction named for every purchase.
class RenewingGiftBackend : public platform::storekit::StoreBackend {
 public:
  explicit RenewingGiftBackend(std::shared_ptr<devserver::AppStoreService> store)
      : store_(std::move(store)) {}
  void requestProducts(
      const std::vector<std::string>& ids,
      std::function<void(platform::Result<std::vector<platform::storekit::Product>>)> done) override {
    real_.requestProducts(ids, std::move(done));
  }
  // Makes up the purchase here instead of asking the store: its own identifier is 901 and its
  // original's is 900. The receipt is signed by the devserver's store for 900, so it agrees with
  // the identifier that is to be committed.
  void purchase(const platform::storekit::Payment& payment, const platform::Bytes&,
                std::function<void(platform::Result<platform::storekit::StorePurchase>)> done) override {
    const std::string receipt =
        store_->signedReceipt({{"900", payment.productIdentifier, payment.applicationUsername}});
    done(platform::storekit::StorePurchase{"901", std::string("900"), platform::toBytes(receipt)});
  }

 private:
  std::shared_ptr<devserver::AppStoreService> store_;
  platform::storekit::HTTPStoreBackend real_;
};

// The store, slow to list its products: each request waits for the test.
class SlowProductsBackend : public platform::storekit::StoreBackend {
 public:
  // Holds the callbacks of unanswered product requests. A test sees from a non-empty list that a
  // request has arrived, and calls the entries to answer late.
  std::vector<std::function<void(platform::Result<std::vector<platform::storekit::Product>>)>> waiting;
  void requestProducts(
      const std::vector<std::string>&,
      std::function<void(platform::Result<std::vector<platform::storekit::Product>>)> done) override {
    waiting.push_back(std::move(done));
  }
  void purchase(const platform::storekit::Payment&, const platform::Bytes&,
                std::function<void(platform::Result<platform::storekit::StorePurchase>)>) override {}
};

// A hub with alice logged in, tied to the process-wide payment queue and configuration. The
// lifetime owner_ plays the top-up screen: payments are observed for a test that passes it to
// startObservingPayments. Amounts are checked on two sides, in the app through KWTVManager and on
// the server through live().
class GiftManagerHubTest : public testing::KWTwoAccountHubTest {
 protected:
  void SetUp() override {
    KWTwoAccountHubTest::SetUp();
    ASSERT_TRUE(devserver::addDemoLive(server(), kAlice));
    auto shipped = platform::Configuration::loadDefault(std::nullopt);
    ASSERT_TRUE(shipped);
    // Starts from a copy of the configuration already in force. The merge patch replaces just the
    // keys named by the overlay, so the rest of the base fixture's settings survive.
    nlohmann::json doc = platform::Configuration::current()->document();
    doc.merge_patch(shipped->devserverOverlay({{"cdn", devserver::ContentFiles::portsEntry(server())}}));
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    sheet_ = std::make_shared<ScriptedGiftSheet>();
    // The queue outlives a single test, so the sheet is set anew here and TearDown resets the
    // queue.
    PaymentQueue::defaultQueue().setSheet(sheet_);
    alice_ = logIn("alice");
    ASSERT_TRUE(alice_);
    owner_ = std::make_unique<platform::Lifetime>();
  }
  void TearDown() override {
    // Observation ends first, then the hub goes, and only then is the queue reset, so neither is
    // left using a queue that has been replaced.
    owner_.reset();
    alice_.reset();
    PaymentQueue::resetDefaultQueue();
    KWTwoAccountHubTest::TearDown();
  }
  // Asks the hub each time. A logout lets go of the session's manager, so a reference kept across
  // switchAccount would dangle.
  GiftManager& gifts() { return *alice_->manager<GiftManager>(); }
  std::shared_ptr<devserver::LiveApi> live() { return devserver::LiveApi::of(server()); }
  std::shared_ptr<devserver::PaymentService> payments() { return devserver::PaymentService::of(server()); }
  // The default offer is worth 300 + 30 = 330 crystals, the amount by which the balance checks
  // expect a purchase to raise it.
  static CrystalTopupOption offer(const char* id = "tarpo.crystals.2", uint32_t original = 300,
                                  uint32_t extra = 30) {
    return {id, original, extra, "en_US", "4.99"};
  }
  // The balance as the app knows it, once the server's has reached it.
  uint32_t syncedBalance() {
    auto r = rx::testing::wait(alice_->manager<KWTVManager>()->crystalBalanceProducer(), 60s);
    EXPECT_FALSE(r.error);
    EXPECT_FALSE(r.values.empty()) << "no balance came";
    return alice_->manager<KWTVManager>()->crystalBalance();
  }
  std::vector<KWPaymentTransactionPtr> queued() { return PaymentQueue::defaultQueue().transactions(); }
  // Logs the hub's user out and `account` in, as a person does on one device.
  void switchAccount(const std::string& account) {
    // The hub object stays the same while its session changes, so alice_ may afterwards belong to
    // Bob. A failed assertion here leaves just this helper, not the test that called it.
    alice_->manager<KWLoginManager>()->logout();
    ASSERT_TRUE(waitFor([&] { return alice_->sessionType() == KWSessionTypeNone; }));
    // Counted before the login starts. Taken afterwards, the number could already include this
    // login's work, and the wait below would not end.
    const size_t finished = postLoginsFinished();
    auto r = rx::testing::wait(alice_->manager<KWLoginManager>()->loginWithAccount(account, "secret"), 60s);
    ASSERT_FALSE(r.error) << r.error->describe();
    ASSERT_TRUE(r.completed) << "the login of " << account << " did not end";
    ASSERT_TRUE(waitFor([&] { return postLoginsFinished() > finished; }));
  }

  std::shared_ptr<ScriptedGiftSheet> sheet_;
  // Hides the base fixture's member of the same name, so TearDown has to release this one itself.
  std::shared_ptr<KWClientStream> alice_;
  std::unique_ptr<platform::Lifetime> owner_;
};

TEST_F(GiftManagerHubTest, APaidOfferIsCommittedFinishedAndRaisesTheBalanceOnce) {
  const uint32_t before = syncedBalance();
  gifts().startObservingPayments(*owner_);
  auto r = rx::testing::wait(gifts().purchase(offer()), 30s);
  ASSERT_FALSE(r.error) << r.error->describe();
  ASSERT_EQ(r.values.size(), 1u);
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(r.values[0]->transactionState(), PaymentTransactionState::purchased);
  EXPECT_EQ(alice_->manager<KWTVManager>()->crystalBalance(), before + 330);
  EXPECT_EQ(live()->crystalBalance(kAlice), before + 330);
  // The purchase may deliver its value before the finished transaction has left the queue, hence
  // the wait.
  EXPECT_TRUE(waitFor([&] { return queued().empty(); }));
  EXPECT_TRUE(gifts().enablePurchase());
  const auto form = payments()->lastCommitForm();
  EXPECT_EQ(form.at("transaction_id"), *r.values[0]->transactionIdentifier());
  EXPECT_EQ(form.at("app_id"), "10042");
  // The purchase is remembered for the retry.
  auto last = gifts().cacheManager().peekValueSync<CrystalTopupOption>(GiftManager::lastPurchaseOptions());
  ASSERT_TRUE(last);
  EXPECT_EQ(last->productID, "tarpo.crystals.2");
}

TEST_F(GiftManagerHubTest, EachRefusalBeforeOrOfThePaymentEndsThePurchaseWithItsError) {
  gifts().startObservingPayments(*owner_);
  struct Case {
    const char* name;
    PaymentSheetAnswer answer;
    CrystalTopupOption option;
    bool allowed;
    platform::Error expected;
  };
  const platform::Error broken("SKErrorDomain", 0);
  // The last two cases end before a payment is made, so their sheet answers are left empty. A
  // cancelled payment is code 2 in the store's error domain.
  const std::vector<Case> cases = {
      {"cancel", {PaymentSheetAnswer::Kind::cancel, {}}, offer(), true, platform::Error("SKErrorDomain", 2)},
      {"fail", {PaymentSheetAnswer::Kind::fail, broken}, offer(), true, broken},
      {"unknown product",
       {},
       offer("tarpo.crystals.none"),
       true,
       KWErrorUtility::nilResultErrorWithDescription("Empty products!")},
      {"no payments", {}, offer(), false, giftError(GiftError::paymentRestriction)},
  };
  for (const auto& c : cases) {
    // Replaces the whole script, so an answer that the previous case did not use cannot reach this
    // one.
    sheet_->answers = {c.answer};
    PaymentQueue::setCanMakePayments(c.allowed);
    auto r = rx::testing::wait(gifts().purchase(c.option), 30s);
    // The switch is static and would affect later cases and tests. It is put back before the
    // assertions, since a failing ASSERT leaves the test at once.
    PaymentQueue::setCanMakePayments(true);
    ASSERT_TRUE(r.error) << c.name;
    // Compares domain and code and leaves the description out.
    EXPECT_TRUE(r.error->is(c.expected.domain(), c.expected.code())) << c.name << ": " << r.error->describe();
    EXPECT_TRUE(r.values.empty()) << c.name;
    // A failed payment is finished; nothing waits and nothing was committed.
    EXPECT_TRUE(waitFor([&] { return queued().empty(); })) << c.name;
  }
  EXPECT_EQ(payments()->commitRequestCount(), 0u);
}

TEST_F(GiftManagerHubTest, ADeferredPaymentDoesNotEndAndIsNotSettledByAnotherOfTheSameProduct) {
  gifts().startObservingPayments(*owner_);
  // The first purchase is deferred and the second, of the same product, is cancelled. If
  // transactions were matched by product alone, the cancellation would end the first purchase too.
  sheet_->answers = {{PaymentSheetAnswer::Kind::defer, {}}, {PaymentSheetAnswer::Kind::cancel, {}}};
  // The recorder stays subscribed while the second purchase runs, so a wrong ending of the first
  // would be recorded.
  rx::testing::Recorder<KWPaymentTransactionPtr> first(gifts().purchase(offer()));
  ASSERT_TRUE(waitFor([&] {
    return !queued().empty() && queued().front()->transactionState() == PaymentTransactionState::deferred;
  }));
  auto second = rx::testing::wait(gifts().purchase(offer()), 30s);
  ASSERT_TRUE(second.error);
  EXPECT_TRUE(second.error->is("SKErrorDomain", 2));
  // Drains the queues so that a late event for the first purchase has had its chance to arrive
  // before the check that nothing came.
  runUntilIdle();
  EXPECT_FALSE(first->terminated());
  EXPECT_TRUE(first->values.empty());
}

TEST_F(GiftManagerHubTest, AFailedCommitIsRetriedOnceAtOnceAndASecondFailureLeavesItWaitingForTheNextLogin) {
  const uint32_t before = syncedBalance();
  gifts().startObservingPayments(*owner_);
  // The first commit fails, the retry at once succeeds: credited, and the server's balance read.
  payments()->refuseNextCommits(1);
  // Read before the purchase, so that the wait below notices a balance request made by the retry
  // and not an earlier one.
  const int balanceReads = live()->requestCount("point_balance_get");
  auto r = rx::testing::wait(gifts().purchase(offer("tarpo.crystals.1", 60, 0)), 30s);
  ASSERT_FALSE(r.error) << r.error->describe();
  // One refused commit and one accepted retry make two requests, yet the balance rises by 60 just
  // once.
  EXPECT_EQ(payments()->commitRequestCount(), 2u);
  EXPECT_EQ(live()->crystalBalance(kAlice), before + 60);
  EXPECT_TRUE(waitFor([&] { return live()->requestCount("point_balance_get") > balanceReads; }));

  // Both fail: IAPError, the transaction waits, purchases are refused meanwhile.
  payments()->refuseNextCommits(2);
  auto failed = rx::testing::wait(gifts().purchase(offer()), 30s);
  ASSERT_TRUE(failed.error);
  EXPECT_TRUE(isIAPError(*failed.error)) << failed.error->describe();
  ASSERT_EQ(queued().size(), 1u);
  EXPECT_FALSE(gifts().enablePurchase());
  // Refused because a transaction is still waiting, so nothing is paid for this product and it
  // adds nothing to the balance below.
  auto refused = rx::testing::wait(gifts().purchase(offer("tarpo.crystals.3")), 10s);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(*refused.error, giftError(GiftError::pendingTransactions));
  // ... which still replaced the remembered purchase.
  EXPECT_EQ(
      gifts().cacheManager().peekValueSync<CrystalTopupOption>(GiftManager::lastPurchaseOptions())->productID,
      "tarpo.crystals.3");

  // The next messenger login commits it.
  messenger().dropConnections();
  ASSERT_TRUE(waitFor([&] { return queued().empty(); }));
  EXPECT_EQ(live()->crystalBalance(kAlice), before + 60 + 330);
  EXPECT_TRUE(gifts().enablePurchase());
  // The two credits are the 60 crystals and the 330. The refused third offer did not become a
  // transaction.
  EXPECT_EQ(payments()->creditedTransactions().size(), 2u);
}

TEST_F(GiftManagerHubTest, TwoWaitingTransactionsGetATokenEachAndOneBalanceRefresh) {
  // Two payments of alice's charged while nobody observes the queue: both wait.
  auto& queue = PaymentQueue::defaultQueue();
  const platform::storekit::Product product{"tarpo.crystals.1", "", "0.99", "en_US"};
  // The payment goes straight to the queue, past the manager. The username is alice's user id as
  // decimal text, by which a waiting payment is told to be hers.
  queue.addPayment(product, {product.productIdentifier, 1, std::to_string(kAlice)});
  queue.addPayment(product, {product.productIdentifier, 1, std::to_string(kAlice)});
  ASSERT_TRUE(waitFor([&] {
    auto all = queued();
    return all.size() == 2 && std::all_of(all.begin(), all.end(), [](const auto& t) {
             return t->transactionState() == PaymentTransactionState::purchased;
           });
  }));
  // Keeps the commands received so far. Their number is the offset from which the count below
  // starts, so commands from the login are left out.
  const auto tokensBefore = messenger().receivedCommands();
  const int balanceReads = live()->requestCount("point_balance_get");
  auto r = rx::testing::wait(gifts().verifyPendingPurchases(), 30s);
  ASSERT_FALSE(r.error) << r.error->describe();
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(payments()->creditedTransactions().size(), 2u);
  const auto commands = messenger().receivedCommands();
  // Command 439 must arrive twice, once for each waiting transaction.
  EXPECT_EQ(std::count(commands.begin() + static_cast<long>(tokensBefore.size()), commands.end(), 439u), 2);
  EXPECT_TRUE(waitFor([&] { return live()->requestCount("point_balance_get") == balanceReads + 1; }));
  runUntilIdle();
  // The wait above ends at the first refresh. Draining the queues and counting again catches a
  // second one that follows it.
  EXPECT_EQ(live()->requestCount("point_balance_get"), balanceReads + 1);
  // Nothing waiting: Ok without a commit or a refresh.
  auto again = rx::testing::wait(gifts().verifyPendingPurchases(), 30s);
  EXPECT_EQ(again.values.size(), 1u);
  // Still the two commits from before, one for each transaction, so the second call sent none.
  EXPECT_EQ(payments()->commitRequestCount(), 2u);
}

TEST_F(GiftManagerHubTest, AWaitingPaymentIsCreditedOnlyToTheAccountThatPaidWhileAnotherBuysOnTheDevice) {
  const uint32_t aliceBefore = syncedBalance();
  const uint32_t bobBefore = live()->crystalBalance(kBob);
  gifts().startObservingPayments(*owner_);
  // Alice pays; both commits fail, so her payment waits.
  payments()->refuseNextCommits(2);
  auto failed = rx::testing::wait(gifts().purchase(offer()), 30s);
  ASSERT_TRUE(failed.error);
  ASSERT_TRUE(isIAPError(*failed.error)) << failed.error->describe();
  ASSERT_EQ(queued().size(), 1u);

  // Alice logs out and Bob logs in on the same app; his top-up screen opens.
  switchAccount("bob");
  ASSERT_EQ(alice_->currentUserID(), kBob);
  // A lifetime of its own for Bob's screen, because his login has a new manager and the earlier
  // observation was made with alice's.
  platform::Lifetime bobsScreen;
  gifts().startObservingPayments(bobsScreen);
  runUntilIdle();
  // Alice's payment is still queued at this point. It must not count as pending for Bob, or he
  // could not buy.
  EXPECT_TRUE(gifts().enablePurchase());
  auto bought = rx::testing::wait(gifts().purchase(offer("tarpo.crystals.1", 60, 0)), 30s);
  ASSERT_FALSE(bought.error) << bought.error->describe();
  EXPECT_EQ(live()->crystalBalance(kBob), bobBefore + 60);
  EXPECT_EQ(live()->crystalBalance(kAlice), aliceBefore);
  EXPECT_EQ(syncedBalance(), bobBefore + 60);
  // Bob's next messenger login leaves alice's payment alone.
  const size_t loginsBefore = postLoginsFinished();
  messenger().dropConnections();
  ASSERT_TRUE(waitFor([&] { return postLoginsFinished() > loginsBefore; }));
  runUntilIdle();
  ASSERT_EQ(queued().size(), 1u);
  EXPECT_EQ(queued().front()->payment().applicationUsername, std::to_string(kAlice));
  // The single credit is Bob's purchase of 60 crystals.
  EXPECT_EQ(payments()->creditedTransactions().size(), 1u);

  // Alice comes back: her top-up screen commits her payment to her.
  switchAccount("alice");
  platform::Lifetime alicesScreen;
  gifts().startObservingPayments(alicesScreen);
  ASSERT_TRUE(waitFor([&] { return queued().empty(); }));
  // Her 330 arrive now, measured against the balance from before she paid, while Bob's stays where
  // his own purchase left it.
  EXPECT_EQ(live()->crystalBalance(kAlice), aliceBefore + 330);
  EXPECT_EQ(live()->crystalBalance(kBob), bobBefore + 60);
  EXPECT_TRUE(gifts().enablePurchase());
}

TEST_F(GiftManagerHubTest, ALoginsRetryStillAskingTheStoreEndsWithTheSessionThatStartedIt) {
  auto store = std::make_shared<SlowProductsBackend>();
  PaymentQueue::defaultQueue().setBackend(store);
  // The retry at a login starts from the remembered purchase, so one is written here without
  // buying anything.
  kw_subscribeEmpty(gifts().cacheManager().writeValue(offer(), GiftManager::lastPurchaseOptions()));
  // The write ends asynchronously. Dropping the connections before the value is there could let
  // the login pass with nothing to retry.
  ASSERT_TRUE(waitFor([&] {
    return !!gifts().cacheManager().peekValueSync<CrystalTopupOption>(GiftManager::lastPurchaseOptions());
  }));
  gifts().startObservingPayments(*owner_);
  // The next messenger login retries the remembered purchase; the store has
  // not answered when the user leaves.
  messenger().dropConnections();
  ASSERT_TRUE(waitFor([&] { return !store->waiting.empty(); }));
  // A weak pointer, because a shared one would itself keep the manager alive and the wait for its
  // end would time out.
  std::weak_ptr<GiftManager> manager = alice_->manager<GiftManager>();
  alice_->manager<KWLoginManager>()->logout();
  ASSERT_TRUE(waitFor([&] { return manager.expired(); }));
  // The retry went with its manager (left waiting, it would outlive the app:
  // the leak check at the end of the run names it); a late answer reaches nobody.
  for (auto& done : std::exchange(store->waiting, {})) done(std::vector<platform::storekit::Product>{});
  runUntilIdle();
}

TEST_F(GiftManagerHubTest, TheLocallyRaisedBalanceStopsAtTheLargest32BitNumber) {
  // Sets the server's side. The syncedBalance call on the next line brings the number into the
  // app, where the purchase is added locally.
  live()->setCrystalBalance(kAlice, 4294967000u);
  ASSERT_EQ(syncedBalance(), 4294967000u);
  gifts().startObservingPayments(*owner_);
  auto r = rx::testing::wait(gifts().purchase(offer()), 30s);
  ASSERT_FALSE(r.error) << r.error->describe();
  // The plain sum is 4294967000 + 330 = 4294967330, which is 35 above the largest 32-bit number.
  EXPECT_EQ(alice_->manager<KWTVManager>()->crystalBalance(), 4294967295u);  // not wrapped round to 34
}

TEST_F(GiftManagerHubTest, ARenewedTransactionCommitsItsOriginalsIdentifierAndTwoScreensObserveOnce) {
  PaymentQueue::defaultQueue().setBackend(
      std::make_shared<RenewingGiftBackend>(devserver::AppStoreService::of(server())));
  // Stands for a second top-up screen open at the same time as the one behind owner_.
  platform::Lifetime second;
  gifts().startObservingPayments(*owner_);
  gifts().startObservingPayments(second);
  auto r = rx::testing::wait(gifts().purchase(offer()), 30s);
  ASSERT_FALSE(r.error) << r.error->describe();
  // The transaction itself is 901, so 900 shows that the original's identifier was preferred.
  EXPECT_EQ(payments()->lastCommitForm().at("transaction_id"), "900");
  EXPECT_EQ(payments()->commitRequestCount(), 1u);  // one observer, one commit
}

TEST_F(GiftManagerHubTest, OffersJoinTheStoreAndAreServedFromTheCacheWhileFresh) {
  auto store = devserver::AppStoreService::of(server());
  auto files = devserver::ContentFiles::of(server());
  // Takes the first value and leaves, which is enough to fill the cache for the steps below.
  auto first = rx::testing::wait(gifts().crystalTopupOptions().take(1), 30s);
  ASSERT_EQ(first.values.size(), 1u);
  ASSERT_EQ(first.values[0].options.size(), 5u);
  EXPECT_EQ(first.values[0].options[1].totalAmount(), 330u);
  EXPECT_EQ(first.values[0].options[1].localizedPrice(), "$4.99");
  const size_t productRequests = store->productRequestCount();
  // Fresh (stored a second ago): one value, nothing asked.
  advance(1s);
  // Without take(1) the signal runs to its end, so the single value also shows that no refreshed
  // list followed.
  auto cached = rx::testing::wait(gifts().crystalTopupOptions(), 30s);
  EXPECT_EQ(cached.values.size(), 1u);
  EXPECT_EQ(store->productRequestCount(), productRequests);
  // 300 s later: the stored list, then the new one.
  files->setFile(
      "/zub/tarpo/crystal_topup_ios.json",
      {{"items", {{{"original_amount", 5}, {"extra_amount", 1}, {"product_id", "tarpo.crystals.4"}}}}});
  // Together with the second above, the stored list is now 302 s old and counts as stale.
  advance(301s);
  auto stale = rx::testing::wait(gifts().crystalTopupOptions(), 30s);
  // The stored list of five comes first and the fetched list of one comes last. At least two
  // values are required, so a further one in between would be accepted.
  ASSERT_GE(stale.values.size(), 2u);
  EXPECT_EQ(stale.values.front().options.size(), 5u);
  ASSERT_EQ(stale.values.back().options.size(), 1u);
  // The replaced file offers 5 + 1 = 6 crystals, which tells the new list from the stored one.
  EXPECT_EQ(stale.values.back().options[0].totalAmount(), 6u);
  // A file that does not decode fails after the stored list and stores nothing.
  files->setVariant("/zub/tarpo/gift_send_quantity.json", devserver::ContentFiles::Variant::Malformed);
  auto quantities = rx::testing::wait(gifts().cachedGiftSendQuantityList(), 30s);
  EXPECT_TRUE(quantities.error);
}

}  // namespace
}  // namespace tolvan
