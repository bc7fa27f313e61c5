// Arbitrary bytes as the payment service's commit reply: a reply with both
// keys or an error, never a crash or a reply made of a partial object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "payments/KRPPaymentRecords.h"

using namespace tolvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Bytes body(data, data + size);
  auto reply = KRPPaymentVerifyResponse::fromBody(body);
  if (!reply) return 0;
  auto again = KRPPaymentVerifyResponse::fromBody(platform::toBytes(reply->toJSON().dump()));
  if (!again || again->transactionID != reply->transactionID || again->balance != reply->balance)
    std::abort();
  return 0;
}
