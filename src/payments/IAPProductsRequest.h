#pragma once
// One store products request of the purchase manager: the store's answer
// (the products in the store's order) or its error, given once to `done`.
// The manager holds it while it runs.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Result.h"
#include "platform/storekit/ProductsRequest.h"

namespace tolvan {

class IAPProductsRequest : public platform::storekit::ProductsRequestDelegate,
                           public std::enable_shared_from_this<IAPProductsRequest> {
 public:
  using Done = std::function<void(platform::Result<std::vector<platform::storekit::Product>>)>;
  explicit IAPProductsRequest(std::vector<std::string> productIDs);
  ~IAPProductsRequest() override;

  const std::vector<std::string>& productIDs() const { return productIDs_; }
  void start(Done done);

  void productsRequestDidReceiveResponse(platform::storekit::ProductsRequest& request,
                                         const std::vector<platform::storekit::Product>& products) override;
  void requestDidFailWithError(platform::storekit::ProductsRequest& request,
                               const platform::Error& error) override;

 private:
  std::vector<std::string> productIDs_;
  std::shared_ptr<platform::storekit::ProductsRequest> request_;
  Done done_;
};

}  // namespace tolvan
