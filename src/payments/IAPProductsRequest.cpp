/*
 * Runs one store products request and hands its list or error to a single callback, taken by
 * whichever delegate method is called first.
 */
#include "payments/IAPProductsRequest.h"
#include "platform/foundation/WeakSelf.h"

#include <set>
#include <utility>

namespace tolvan {

// The set drops repeated ids for the store, while productIDs_ keeps the caller's list; it is
// declared before request_ and so is filled first.
IAPProductsRequest::IAPProductsRequest(std::vector<std::string> productIDs)
    : productIDs_(std::move(productIDs)),
      request_(std::make_shared<platform::storekit::ProductsRequest>(
          std::set<std::string>(productIDs_.begin(), productIDs_.end()))) {}

IAPProductsRequest::~IAPProductsRequest() {
  request_->setDelegate({});
}

void IAPProductsRequest::start(Done done) {
  done_ = std::move(done);
  request_->setDelegate(platform::weakSelf(this));
  request_->start();
}

void IAPProductsRequest::productsRequestDidReceiveResponse(
    platform::storekit::ProductsRequest&, const std::vector<platform::storekit::Product>& products) {
  // done_ is emptied before the call, so a later answer or failure finds no callback.
  if (auto done = std::exchange(done_, {})) done(products);
}

void IAPProductsRequest::requestDidFailWithError(platform::storekit::ProductsRequest&,
                                                 const platform::Error& error) {
  if (auto done = std::exchange(done_, {})) done(error);
}

}  // namespace tolvan
