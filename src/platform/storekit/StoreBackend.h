#pragma once
// The store's server side as the payment queue and products requests use it:
// the products of a set of identifiers, and the charge of one payment, which
// answers the store's transaction id and the renewed receipt of this device.
// Callbacks run once, on the main loop.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Result.h"
#include "platform/storekit/PaymentTransaction.h"
#include "platform/storekit/Product.h"

namespace platform::storekit {

struct StorePurchase {
  std::string transactionIdentifier;
  std::optional<std::string> originalTransactionIdentifier;
  Bytes receipt;
};

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  virtual void requestProducts(const std::vector<std::string>& identifiers,
                               std::function<void(Result<std::vector<Product>>)> done) = 0;
  // `receipt`: the receipt held so far (empty for none).
  virtual void purchase(const Payment& payment, const Bytes& receipt,
                        std::function<void(Result<StorePurchase>)> done) = 0;
};

}  // namespace platform::storekit
