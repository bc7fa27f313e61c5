#pragma once
// The store's server over HTTPS: the deployment configuration's host
// "appStoreService" (the devserver's store under make run and in tests).
//   GET  <base>/store/products?ids=A,B   {"products": [{"product_id", "title", "price", "price_locale"}]}
//   POST <base>/store/purchase           {"product_id", "receipt", "application_username"}
//                                        (receipt in Base64; the account name only when set)
//        -> {"transaction_id", "original_transaction_id"?, "receipt"}
// Replies are outside input: a malformed one fails with SKErrorDomain 0.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/storekit/StoreBackend.h"

namespace platform::storekit {

class HTTPStoreBackend : public StoreBackend {
 public:
  void requestProducts(const std::vector<std::string>& identifiers,
                       std::function<void(Result<std::vector<Product>>)> done) override;
  void purchase(const Payment& payment, const Bytes& receipt,
                std::function<void(Result<StorePurchase>)> done) override;

  // The readers of the two replies (fuzzed).
  static Result<std::vector<Product>> productsFromReply(const Bytes& body);
  static Result<StorePurchase> purchaseFromReply(const Bytes& body);

 private:
  static std::optional<std::string> baseURL();
};

}  // namespace platform::storekit
