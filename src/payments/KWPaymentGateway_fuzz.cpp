// Arbitrary bytes as the pay web service's replies (a channels reply, a
// top-up reply) and as the gateway's store file: a value or an error, never
// a crash; a gateway read from either writes a file that reads back to the
// same channels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "payments/KWPaymentChannel.h"
#include "payments/KWPaymentGateway.h"
#include "payments/KWWebTopupResponseItem.h"
#include "platform/foundation/BoundedJSON.h"

using namespace tolvan;

namespace {

void roundTrip(const KWPaymentGateway& gateway) {
  auto data = gateway.convertToData();
  if (!data) return;
  auto back = KWPaymentGateway::loadFromData(*data);
  if (!back || (*back)->channels().size() != gateway.channels().size()) std::abort();
  for (size_t i = 0; i < gateway.channels().size(); ++i)
    if ((*back)->channels()[i]->channelId() != gateway.channels()[i]->channelId()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const platform::Bytes bytes(data, data + size);
  if (auto stored = KWPaymentGateway::loadFromData(bytes)) roundTrip(**stored);
  auto parsed = platform::parseBoundedJSON(std::span<const uint8_t>(data, size));
  if (!parsed) return 0;
  roundTrip(*KWPaymentGateway::initWithDictionary(*parsed, "en-SG"));
  (void)KWWebTopupResponseItem::webResponseItemWithJsonDictionary(*parsed);
  return 0;
}
