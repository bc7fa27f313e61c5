#pragma once
// One request for the store's products of a set of identifiers (duplicates
// collapse). The delegate, held weakly, hears once: the products in the
// store's order, or the error. Identifiers the store does not sell are left
// out of the answer.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/storekit/Product.h"

namespace platform::storekit {

class ProductsRequest;

class ProductsRequestDelegate {
 public:
  virtual ~ProductsRequestDelegate() = default;
  virtual void productsRequestDidReceiveResponse(ProductsRequest& request,
                                                 const std::vector<Product>& products) = 0;
  virtual void requestDidFailWithError(ProductsRequest& request, const Error& error) = 0;
};

class ProductsRequest : public std::enable_shared_from_this<ProductsRequest> {
 public:
  explicit ProductsRequest(std::set<std::string> productIdentifiers)
      : identifiers_(std::move(productIdentifiers)) {}

  const std::set<std::string>& productIdentifiers() const { return identifiers_; }
  void setDelegate(std::weak_ptr<ProductsRequestDelegate> delegate) { delegate_ = std::move(delegate); }
  // Asks the default queue's store; the request keeps itself alive until it answers.
  void start();

 private:
  std::set<std::string> identifiers_;
  std::weak_ptr<ProductsRequestDelegate> delegate_;
  bool started_ = false;
};

}  // namespace platform::storekit
