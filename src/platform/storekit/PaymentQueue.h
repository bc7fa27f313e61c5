#pragma once
// The store's payment queue: payments the app adds, answered on the payment
// sheet and charged by the store's server (StoreBackend), reported to the
// transaction observers on the main loop. A transaction stays in the queue
// until the app finishes it; the ones that wait (purchased, not finished)
// are kept in a file under the data root ("Library/StoreKit/payment-queue.json")
// and offered again to the observers after a restart. The device's receipt
// ("Library/StoreKit/receipt") is the one the store's server last renewed.
//
// One queue per process, as on the phone (defaultQueue); the backend and the
// sheet default to the devserver's store (hosts "appStoreService") and the
// window's sheet, and tests put doubles in their place.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"
#include "platform/storekit/PaymentTransaction.h"
#include "platform/storekit/Product.h"

namespace platform::storekit {

class PaymentQueue;
class PaymentSheet;
class StoreBackend;

inline constexpr int64_t SKErrorUnknown = 0;
inline constexpr int64_t SKErrorPaymentCancelled = 2;
inline constexpr int64_t SKErrorPaymentNotAllowed = 4;

class PaymentTransactionObserver {
 public:
  virtual ~PaymentTransactionObserver() = default;
  virtual void paymentQueueUpdatedTransactions(
      PaymentQueue& queue, const std::vector<std::shared_ptr<const PaymentTransaction>>& transactions) = 0;
  virtual void paymentQueueRemovedTransactions(
      PaymentQueue& queue, const std::vector<std::shared_ptr<const PaymentTransaction>>& transactions) {}
};

class PaymentQueue : public std::enable_shared_from_this<PaymentQueue> {
 public:
  static PaymentQueue& defaultQueue();
  // Tests: forgets the queue, so the next use reads the data root in force.
  static void resetDefaultQueue();
  static std::filesystem::path appStoreReceiptPath();

  explicit PaymentQueue(std::filesystem::path stateFile);
  ~PaymentQueue();

  // Whether this device may pay (a setting of the stand-in; true by default).
  static bool canMakePayments();
  static void setCanMakePayments(bool allowed);

  std::vector<std::shared_ptr<const PaymentTransaction>> transactions() const;
  void addPayment(const Product& product, Payment payment);
  void finishTransaction(const std::shared_ptr<const PaymentTransaction>& transaction);
  // Observers are held weakly; adding one that is already there does nothing.
  void addTransactionObserver(const std::shared_ptr<PaymentTransactionObserver>& observer);
  void removeTransactionObserver(const PaymentTransactionObserver* observer);

  StoreBackend& backend();
  void setBackend(std::shared_ptr<StoreBackend> backend);
  void setSheet(std::shared_ptr<PaymentSheet> sheet);

 private:
  using TransactionPtr = std::shared_ptr<PaymentTransaction>;
  void load();
  void save() const;
  void announceUpdated(std::vector<std::shared_ptr<const PaymentTransaction>> transactions);
  void announceRemoved(std::vector<std::shared_ptr<const PaymentTransaction>> transactions);
  void answerSheet(const TransactionPtr& transaction, const struct PaymentSheetAnswer& answer);
  void fail(const TransactionPtr& transaction, Error error);
  // Charges one payment at a time, so that every renewed receipt holds the
  // transactions of the ones before it.
  void chargeNext();

  std::filesystem::path stateFile_;
  std::vector<TransactionPtr> transactions_;
  std::vector<std::weak_ptr<PaymentTransactionObserver>> observers_;
  // Waiting transactions read from the file, offered to the first observers.
  std::vector<std::shared_ptr<const PaymentTransaction>> restored_;
  std::shared_ptr<StoreBackend> backend_;
  std::shared_ptr<PaymentSheet> sheet_;
  std::vector<TransactionPtr> toCharge_;
  bool charging_ = false;
};

}  // namespace platform::storekit
