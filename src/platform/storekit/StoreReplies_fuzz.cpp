// Arbitrary bytes as the store server's products and purchase replies: a
// checked answer or an error, never a crash; products always carry an
// identifier and a decimal price.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/storekit/HTTPStoreBackend.h"

using platform::storekit::HTTPStoreBackend;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Bytes body(data, data + size);
  if (auto products = HTTPStoreBackend::productsFromReply(body))
    for (const auto& p : *products)
      if (p.productIdentifier.empty() || p.price.empty()) std::abort();
  if (auto purchase = HTTPStoreBackend::purchaseFromReply(body))
    if (purchase->transactionIdentifier.empty()) std::abort();
  return 0;
}
