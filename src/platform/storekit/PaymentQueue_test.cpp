/*
 * Drives the default payment queue with a scripted store and sheet, then with a damaged queue
 * file, and checks which server replies HTTPStoreBackend accepts. A payment goes from addPayment
 * to the sheet's answer, on `buy` from there to the store's charge, and its changes come back to
 * the observer. The queue's file lies under the data root, which the fixture points at a temporary
 * directory. Dropping the default queue and fetching it again plays a restart, after which the
 * backend, the sheet and the observers have to be set anew.
 */
#include "platform/storekit/PaymentQueue.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/storekit/HTTPStoreBackend.h"
#include "platform/storekit/PaymentSheet.h"
#include "platform/storekit/StoreBackend.h"
#include "platform/testing/PlatformTest.h"

namespace platform::storekit {
namespace {

// Charges every payment with the next transaction id, renewing a receipt that lists them.
class CountingStore : public StoreBackend {
 public:
  int next = 1;
  std::vector<std::string> receiptsSeen;
  void requestProducts(const std::vector<std::string>&,
                       std::function<void(Result<std::vector<Product>>)> done) override {
    done(std::vector<Product>{});
  }
  std::vector<std::string> accountsSeen;
  void purchase(const Payment& payment, const Bytes& receipt,
                std::function<void(Result<StorePurchase>)> done) override {
    receiptsSeen.emplace_back(receipt.begin(), receipt.end());
    accountsSeen.push_back(payment.applicationUsername);
    const std::string id = "t" + std::to_string(next++);
    // Built on the receipt passed in, not on state of its own, so the result shows whether the
    // queue hands back the last renewed one: "" gives "t1;", and "t1;" gives "t1;t2;".
    std::string renewed(receipt.begin(), receipt.end());
    renewed += id + ";";
    done(StorePurchase{id, std::nullopt, toBytes(renewed)});
  }
};

class AnsweringSheet : public PaymentSheet {
 public:
  std::deque<PaymentSheetAnswer::Kind> answers;
  void present(const Product&, std::function<void(PaymentSheetAnswer)> answer) override {
    // Scripted answers go out front first; with none left the sheet buys, so a payment offered
    // again after the script has run out would be charged and show up under a new id.
    auto kind = answers.empty() ? PaymentSheetAnswer::Kind::buy : answers.front();
    if (!answers.empty()) answers.pop_front();
    answer({kind, std::nullopt});
  }
};

class RecordingObserver : public PaymentTransactionObserver {
 public:
  std::vector<std::pair<std::string, PaymentTransactionState>> updates;
  int removed = 0;
  void paymentQueueUpdatedTransactions(
      PaymentQueue&, const std::vector<std::shared_ptr<const PaymentTransaction>>& ts) override {
    // Copies the id and state as they are during the call, since the queue goes on changing the
    // same transaction object; an entry made before the store has given an id holds "".
    for (const auto& t : ts)
      updates.emplace_back(t->transactionIdentifier().value_or(""), t->transactionState());
  }
  void paymentQueueRemovedTransactions(
      PaymentQueue&, const std::vector<std::shared_ptr<const PaymentTransaction>>& ts) override {
    removed += static_cast<int>(ts.size());
  }
};

class PaymentQueueTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    previousRoot_ = appPaths().root;
    setDataRoot(tempDir());
  }
  void TearDown() override {
    // Dropped here so that the next test's first defaultQueue() builds a new queue under its own
    // root instead of getting this one back.
    PaymentQueue::resetDefaultQueue();
    setDataRoot(previousRoot_);
    PlatformTest::TearDown();
  }
  PaymentQueue& queueWith(const std::shared_ptr<CountingStore>& store,
                          const std::shared_ptr<AnsweringSheet>& sheet) {
    auto& queue = PaymentQueue::defaultQueue();
    queue.setBackend(store);
    queue.setSheet(sheet);
    return queue;
  }
  std::filesystem::path previousRoot_;
};

const Product kProduct{"tarpo.crystals.1", "60 Crystals", "0.99", "en_US"};

TEST_F(PaymentQueueTest, PaymentsAreAnsweredOnTheSheetAndWaitingOnesSurviveARestart) {
  auto store = std::make_shared<CountingStore>();
  auto sheet = std::make_shared<AnsweringSheet>();
  // One answer for each payment below, in order. Only the first and the last reach the store, so
  // the first and fourth payments get t1 and t2, and the cancelled and deferred ones leave no
  // trace in receiptsSeen or accountsSeen.
  sheet->answers = {PaymentSheetAnswer::Kind::buy, PaymentSheetAnswer::Kind::cancel,
                    PaymentSheetAnswer::Kind::defer, PaymentSheetAnswer::Kind::buy};
  auto& queue = queueWith(store, sheet);
  auto observer = std::make_shared<RecordingObserver>();
  queue.addTransactionObserver(observer);
  queue.addTransactionObserver(observer);  // once only
  for (const char* account : {"501", "501", "", "502"})
    queue.addPayment(kProduct, {kProduct.productIdentifier, 1, account});
  runUntilIdle();
  auto all = queue.transactions();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]->transactionState(), PaymentTransactionState::purchased);
  EXPECT_EQ(all[1]->transactionState(), PaymentTransactionState::failed);
  EXPECT_TRUE(all[1]->error()->is("SKErrorDomain", SKErrorPaymentCancelled));
  EXPECT_EQ(all[2]->transactionState(), PaymentTransactionState::deferred);
  EXPECT_EQ(all[3]->transactionState(), PaymentTransactionState::purchased);
  // Each charge renews the receipt of the ones before it.
  EXPECT_EQ(store->receiptsSeen, (std::vector<std::string>{"", "t1;"}));
  EXPECT_EQ(store->accountsSeen, (std::vector<std::string>{"501", "502"}));
  EXPECT_EQ(toString(*readFile(PaymentQueue::appStoreReceiptPath())), "t1;t2;");
  // Announcements reach the observer (added twice, held once), each with the transaction as it stands then.
  EXPECT_EQ(observer->updates.size(), 8u);  // started and settled, four payments
  EXPECT_NE(std::find(observer->updates.begin(), observer->updates.end(),
                      std::make_pair(std::string("t2"), PaymentTransactionState::purchased)),
            observer->updates.end());
  // Unsettled ones cannot be finished; settled ones leave.
  queue.finishTransaction(all[2]);
  queue.finishTransaction(all[1]);
  queue.finishTransaction(all[0]);
  runUntilIdle();
  // Two, not three: the cancelled payment and the first purchased one are gone, while the deferred
  // one stayed despite its call and t2 has not been finished yet.
  EXPECT_EQ(observer->removed, 2);

  // A restart: the one still waiting (t2) comes back with its account and is offered to the first observer.
  PaymentQueue::resetDefaultQueue();
  auto& again = queueWith(store, sheet);
  // Of the two transactions left before the restart only the purchased one comes back; the
  // deferred one does not.
  ASSERT_EQ(again.transactions().size(), 1u);
  EXPECT_EQ(again.transactions()[0]->transactionIdentifier(), "t2");
  EXPECT_EQ(again.transactions()[0]->payment().applicationUsername, "502");  // whose it is, kept
  auto later = std::make_shared<RecordingObserver>();
  again.addTransactionObserver(later);
  runUntilIdle();
  // The single entry shows that t2 is announced again but not charged again: a second charge would
  // carry t3, the store's next id.
  EXPECT_EQ(later->updates, (std::vector<std::pair<std::string, PaymentTransactionState>>{
                                {"t2", PaymentTransactionState::purchased}}));
  again.finishTransaction(again.transactions()[0]);
  // The loop is not run between finishing and dropping the queue, so the removal has to be in the
  // file by then, without waiting for a later turn.
  PaymentQueue::resetDefaultQueue();
  EXPECT_TRUE(queueWith(store, sheet).transactions().empty());
}

TEST_F(PaymentQueueTest, ADamagedQueueFileIsSetAsideAndTheStoresRepliesAreChecked) {
  // The file has to be in place before this test first calls defaultQueue(), so that the new queue
  // meets it when it loads.
  std::filesystem::create_directories(appPaths().library() / "StoreKit");
  ASSERT_TRUE(writeFileAtomically(appPaths().library() / "StoreKit" / "payment-queue.json",
                                  std::string("{not json")));
  EXPECT_TRUE(PaymentQueue::defaultQueue().transactions().empty());

  // One bad product fails the whole reply; it is not just left out of the list.
  EXPECT_FALSE(HTTPStoreBackend::productsFromReply(
      toBytes(R"({"products": [{"product_id": "a", "price": "x", "price_locale": "en_US"}]})")));
  EXPECT_FALSE(HTTPStoreBackend::productsFromReply(toBytes(R"({"products": {}})")));
  auto products = HTTPStoreBackend::productsFromReply(toBytes(
      R"({"products": [{"product_id": "a", "title": "A", "price": "0.99", "price_locale": "en_US"}]})"));
  ASSERT_TRUE(products);
  EXPECT_EQ(products->front().price, "0.99");
  EXPECT_FALSE(HTTPStoreBackend::purchaseFromReply(toBytes(R"({"transaction_id": "1", "receipt": "%%%"})")));
  EXPECT_FALSE(HTTPStoreBackend::purchaseFromReply(toBytes(R"({"receipt": ""})")));
  EXPECT_TRUE(HTTPStoreBackend::purchaseFromReply(toBytes(R"({"transaction_id": "1", "receipt": "eyJ9"})")));
}

}  // namespace
}  // namespace platform::storekit
