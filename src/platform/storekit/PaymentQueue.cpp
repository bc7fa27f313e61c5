/*
 * Carries each payment from the sheet's answer through the charge to the observers, changing the
 * state of its transaction on the way. Each change is posted to the main run loop and not reported
 * by a direct call. toCharge_ and charging_ form a line that lets one charge run at a time.
 * Purchased transactions are saved before they are announced, and load() brings them back through
 * restored_, which the first observer added sets off. Callbacks hold the queue weakly, so a
 * shared_ptr must own it. Nothing here takes a lock, so calls and callbacks belong on one thread.
 */
#include "platform/storekit/PaymentQueue.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/storekit/HTTPStoreBackend.h"
#include "platform/storekit/PaymentSheet.h"
#include "platform/storekit/StoreBackend.h"
#include "platform/storekit/WindowPaymentSheet.h"

namespace platform::storekit {

namespace {

std::shared_ptr<PaymentQueue>& defaultSlot() {
  static std::shared_ptr<PaymentQueue> queue;
  return queue;
}

// One setting for the process, shared by all queues.
bool& paymentsAllowed() {
  static bool allowed = true;
  return allowed;
}

std::filesystem::path storeFolder() {
  return appPaths().library() / "StoreKit";
}

// A transaction's file form; only waiting transactions are written.
nlohmann::json fileForm(const PaymentTransaction& t) {
  // load() skips entries with an empty transaction ID, so the "" fallback would not come back
  // after a restart.
  nlohmann::json out{{"product_id", t.payment().productIdentifier},
                     {"quantity", t.payment().quantity},
                     {"transaction_id", t.transactionIdentifier().value_or("")}};
  if (!t.payment().applicationUsername.empty()) out["application_username"] = t.payment().applicationUsername;
  if (t.originalTransaction() && t.originalTransaction()->transactionIdentifier())
    out["original_transaction_id"] = *t.originalTransaction()->transactionIdentifier();
  return out;
}

}  // namespace

PaymentQueue& PaymentQueue::defaultQueue() {
  auto& slot = defaultSlot();
  // The queue of the data root in force (tests move the root between cases).
  const auto file = storeFolder() / "payment-queue.json";
  // A moved data root changes the path and replaces the queue. The slot then lets go of the old
  // one, so don't keep the returned reference across such a move or a reset.
  if (!slot || slot->stateFile_ != file) slot = std::make_shared<PaymentQueue>(file);
  return *slot;
}

void PaymentQueue::resetDefaultQueue() {
  defaultSlot().reset();
}

std::filesystem::path PaymentQueue::appStoreReceiptPath() {
  return storeFolder() / "receipt";
}

bool PaymentQueue::canMakePayments() {
  return paymentsAllowed();
}
void PaymentQueue::setCanMakePayments(bool allowed) {
  paymentsAllowed() = allowed;
}

// No shared_ptr owns the queue yet while its constructor runs, so load() cannot announce anything;
// it only fills restored_ for later.
PaymentQueue::PaymentQueue(std::filesystem::path stateFile) : stateFile_(std::move(stateFile)) {
  load();
}

PaymentQueue::~PaymentQueue() = default;

void PaymentQueue::load() {
  auto bytes = readFile(stateFile_, 1 << 20);
  if (!bytes) return;
  auto parsed = parseBoundedJSON(*bytes);
  // A file that is not a JSON array is given up as a whole, while a bad entry in the loop below is
  // only skipped and does not cost the others.
  if (!parsed || !parsed->is_array()) {
    (void)moveAsideCorruptFile(stateFile_);
    return;
  }
  for (const auto& item : *parsed) {
    if (!item.is_object()) continue;
    auto product = item.find("product_id");
    auto id = item.find("transaction_id");
    if (product == item.end() || !product->is_string() || id == item.end() || !id->is_string() ||
        id->get<std::string>().empty())
      continue;
    auto t = std::make_shared<PaymentTransaction>();
    t->state_ = PaymentTransactionState::purchased;
    t->payment_.productIdentifier = product->get<std::string>();
    t->identifier_ = id->get<std::string>();
    // Written by a run before transactions named their account: nobody's.
    if (auto account = item.find("application_username"); account != item.end() && account->is_string())
      t->payment_.applicationUsername = account->get<std::string>();
    if (auto original = item.find("original_transaction_id");
        original != item.end() && original->is_string()) {
      // The original is rebuilt from its ID alone and hangs on its transaction; it is not an entry
      // of the queue itself.
      auto o = std::make_shared<PaymentTransaction>();
      o->state_ = PaymentTransactionState::restored;
      // Copied after the account name was read above, so the original carries the same account.
      o->payment_ = t->payment_;
      o->identifier_ = original->get<std::string>();
      t->original_ = o;
    }
    transactions_.push_back(t);
    // The same object is in both lists: one is the queue's content, the other what observers have
    // yet to be offered.
    restored_.push_back(t);
  }
}

void PaymentQueue::save() const {
  nlohmann::json list = nlohmann::json::array();
  // The file is rewritten whole with the purchased transactions only. With one purchased and one
  // failed in the queue it gets one entry, and the failed one is gone after a restart.
  for (const auto& t : transactions_)
    if (t->state_ == PaymentTransactionState::purchased) list.push_back(fileForm(*t));
  std::error_code ec;
  std::filesystem::create_directories(stateFile_.parent_path(), ec);
  (void)writeFileAtomically(stateFile_, list.dump());
}

std::vector<std::shared_ptr<const PaymentTransaction>> PaymentQueue::transactions() const {
  // Built from iterators because a vector of pointers to non-const does not convert. The list is a
  // snapshot, but the transactions are shared and their states go on changing.
  return {transactions_.begin(), transactions_.end()};
}

void PaymentQueue::addPayment(const Product& product, Payment payment) {
  auto t = std::make_shared<PaymentTransaction>();
  t->payment_ = std::move(payment);
  transactions_.push_back(t);
  // Announced before the permission check, so a refused payment is also a queued transaction that
  // observers hear of and the app has to finish.
  announceUpdated({t});
  if (!canMakePayments()) {
    fail(t, Error::described("SKErrorDomain", SKErrorPaymentNotAllowed,
                             "Payments are not allowed on this device."));
    return;
  }
  // Made at the first payment that needs it, so a sheet given to setSheet() earlier is used
  // instead.
  if (!sheet_) sheet_ = std::make_shared<WindowPaymentSheet>();
  sheet_->present(product, [weak = platform::weakSelf(this), t](PaymentSheetAnswer answer) {
    if (auto me = weak.lock()) me->answerSheet(t, answer);
  });
}

void PaymentQueue::answerSheet(const TransactionPtr& t, const PaymentSheetAnswer& answer) {
  switch (answer.kind) {
    case PaymentSheetAnswer::Kind::cancel:
      return fail(t,
                  Error::described("SKErrorDomain", SKErrorPaymentCancelled, "The payment was cancelled."));
    case PaymentSheetAnswer::Kind::fail:
      return fail(t, answer.error.value_or(Error("SKErrorDomain", SKErrorUnknown)));
    case PaymentSheetAnswer::Kind::defer:
      // A deferred transaction stays in the queue without being charged, and finishTransaction()
      // refuses it in this state.
      t->state_ = PaymentTransactionState::deferred;
      return announceUpdated({t});
    case PaymentSheetAnswer::Kind::buy:
      break;
  }
  toCharge_.push_back(t);
  chargeNext();
}

void PaymentQueue::chargeNext() {
  // Called after each "buy" and each charge result. If A, B and C are bought while A is charged,
  // the calls for B and C return here; A's result then starts B, and B's result starts C.
  if (charging_ || toCharge_.empty()) return;
  // Set before the backend is called, because HTTPStoreBackend may answer before purchase()
  // returns. Set afterwards, it would overwrite the callback's false and the line would stop.
  charging_ = true;
  auto t = toCharge_.front();
  toCharge_.erase(toCharge_.begin());
  Bytes receipt;
  // Read when the charge starts, not when the payment joined the line, so it includes what the
  // previous charge wrote. With no receipt yet, empty bytes are sent.
  if (auto stored = readFile(appStoreReceiptPath(), 1 << 20)) receipt = std::move(*stored);
  backend().purchase(
      t->payment_, receipt, [weak = platform::weakSelf(this), t](Result<StorePurchase> result) {
        auto me = weak.lock();
        if (!me) return;
        // Cleared before both outcomes, since chargeNext() returns at once while it is set. A
        // failed charge therefore does not hold up the ones behind it.
        me->charging_ = false;
        if (!result) {
          me->fail(t, result.error());
          return me->chargeNext();
        }
        std::error_code ec;
        // The receipt is written before the purchase is announced, so an observer that hears of it
        // can read the renewed one. Mode 0600 limits the file to its owner.
        std::filesystem::create_directories(storeFolder(), ec);
        (void)writeFileAtomically(me->appStoreReceiptPath(),
                                  std::string(result->receipt.begin(), result->receipt.end()), 0600);
        // State and ID must be set before save(), which writes only purchased transactions, and
        // load() accepts none without an ID.
        t->state_ = PaymentTransactionState::purchased;
        t->identifier_ = result->transactionIdentifier;
        if (result->originalTransactionIdentifier) {
          auto o = std::make_shared<PaymentTransaction>();
          o->state_ = PaymentTransactionState::restored;
          o->payment_ = t->payment_;
          o->identifier_ = *result->originalTransactionIdentifier;
          t->original_ = o;
        }
        // Saved before it is announced, so that a purchase the app has not finished is offered
        // again if the process ends first.
        me->save();
        me->announceUpdated({t});
        me->chargeNext();
      });
}

// Needs no save(), as failed transactions are not written. The transaction stays in the queue
// until it is finished.
void PaymentQueue::fail(const TransactionPtr& t, Error error) {
  t->state_ = PaymentTransactionState::failed;
  t->error_ = std::move(error);
  announceUpdated({t});
}

void PaymentQueue::finishTransaction(const std::shared_ptr<const PaymentTransaction>& transaction) {
  // Found by pointer, not by transaction ID: pass the object the queue handed out. Null or another
  // queue's transaction is not found and changes nothing.
  auto it = std::find(transactions_.begin(), transactions_.end(), transaction);
  // Only a settled transaction can be finished, as on the phone.
  if (it == transactions_.end() || (*it)->state_ == PaymentTransactionState::purchasing ||
      (*it)->state_ == PaymentTransactionState::deferred)
    return;
  transactions_.erase(it);
  // A restored transaction finished before any observer came must not be offered later.
  std::erase(restored_, transaction);
  save();
  announceRemoved({transaction});
}

void PaymentQueue::addTransactionObserver(const std::shared_ptr<PaymentTransactionObserver>& observer) {
  if (!observer) return;
  std::erase_if(observers_, [](const auto& w) { return w.expired(); });
  for (const auto& w : observers_)
    if (w.lock() == observer) return;
  // The offer is made once, as the exchange empties restored_. An observer added after it was
  // delivered has to look at transactions() for the waiting ones.
  observers_.push_back(observer);
  // Waiting transactions of an earlier run are offered once an observer is there.
  if (!restored_.empty()) announceUpdated(std::exchange(restored_, {}));
}

void PaymentQueue::removeTransactionObserver(const PaymentTransactionObserver* observer) {
  // Expired entries go too. A call from an observer's own destructor works this way: its weak
  // pointer no longer locks, so the entry is dropped.
  std::erase_if(observers_, [observer](const auto& w) {
    auto o = w.lock();
    return !o || o.get() == observer;
  });
}

void PaymentQueue::announceUpdated(std::vector<std::shared_ptr<const PaymentTransaction>> transactions) {
  // The block carries shared pointers, not states: an observer sees the state a transaction has at
  // delivery, which may be later than the one that caused the post.
  RunLoop::main().post([weak = platform::weakSelf(this), transactions = std::move(transactions)] {
    auto me = weak.lock();
    if (!me) return;
    // Iterates over a copy, because an observer may add or remove observers during the call and so
    // invalidate the iterators. One removed during this round can still be told.
    auto observers = me->observers_;
    for (const auto& w : observers)
      if (auto o = w.lock()) o->paymentQueueUpdatedTransactions(*me, transactions);
  });
}

void PaymentQueue::announceRemoved(std::vector<std::shared_ptr<const PaymentTransaction>> transactions) {
  // The transaction has already left transactions_, so the captured pointer may be what keeps it
  // alive until the observers have run.
  RunLoop::main().post([weak = platform::weakSelf(this), transactions = std::move(transactions)] {
    auto me = weak.lock();
    if (!me) return;
    auto observers = me->observers_;
    for (const auto& w : observers)
      if (auto o = w.lock()) o->paymentQueueRemovedTransactions(*me, transactions);
  });
}

StoreBackend& PaymentQueue::backend() {
  if (!backend_) backend_ = std::make_shared<HTTPStoreBackend>();
  return *backend_;
}

// Null brings back the default: backend() then makes a new HTTPStoreBackend at the next charge.
void PaymentQueue::setBackend(std::shared_ptr<StoreBackend> backend) {
  backend_ = std::move(backend);
}
// Null likewise makes the next allowed payment create a WindowPaymentSheet.
void PaymentQueue::setSheet(std::shared_ptr<PaymentSheet> sheet) {
  sheet_ = std::move(sheet);
}

}  // namespace platform::storekit
