#pragma once
// One payment in the payment queue and where it stands. The queue owns and
// changes transactions; everyone else reads them.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace platform::storekit {

enum class PaymentTransactionState : int {
  purchasing = 0,
  purchased = 1,
  failed = 2,
  restored = 3,
  deferred = 4
};

struct Payment {
  std::string productIdentifier;
  int quantity = 1;
  // The app's opaque name of the account the payment is for (empty for
  // none): kept with the transaction, so that whoever signs in later can
  // tell whose it is, and written into the receipt's entry by the store.
  std::string applicationUsername;
};

class PaymentTransaction {
 public:
  PaymentTransactionState transactionState() const { return state_; }
  // Set once the store has taken the payment.
  const std::optional<std::string>& transactionIdentifier() const { return identifier_; }
  // The transaction this one renews or restores, when there is one.
  const std::shared_ptr<const PaymentTransaction>& originalTransaction() const { return original_; }
  const Payment& payment() const { return payment_; }
  const std::optional<Error>& error() const { return error_; }

 private:
  friend class PaymentQueue;
  PaymentTransactionState state_ = PaymentTransactionState::purchasing;
  std::optional<std::string> identifier_;
  std::shared_ptr<const PaymentTransaction> original_;
  Payment payment_;
  std::optional<Error> error_;
};

}  // namespace platform::storekit
