/*
 * Sends the identifiers to the default queue's backend once per request object, which must be
 * owned by a shared_ptr; later start() calls do nothing.
 */
#include "platform/storekit/ProductsRequest.h"

#include "platform/storekit/PaymentQueue.h"
#include "platform/storekit/StoreBackend.h"

namespace platform::storekit {

void ProductsRequest::start() {
  if (started_) return;
  started_ = true;
  auto self = shared_from_this();
  PaymentQueue::defaultQueue().backend().requestProducts(
      {identifiers_.begin(), identifiers_.end()}, [self](Result<std::vector<Product>> result) {
        // Locked when the reply comes: a delegate gone by then hears nothing.
        auto delegate = self->delegate_.lock();
        if (!delegate) return;
        if (result) {
          delegate->productsRequestDidReceiveResponse(*self, *result);
        } else {
          delegate->requestDidFailWithError(*self, result.error());
        }
      });
}

}  // namespace platform::storekit
