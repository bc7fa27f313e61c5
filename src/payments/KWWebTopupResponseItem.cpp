/*
 * Turns the pay web service's JSON reply into a top-up item, or into the wrong-result error.
 */
#include "payments/KWWebTopupResponseItem.h"

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

platform::Result<KWWebTopupResponseItem> KWWebTopupResponseItem::webResponseItemWithJsonDictionary(
    const nlohmann::json& reply) {
  if (!reply.is_object()) return KWErrorUtility::wrongResultError();
  KWWebTopupResponseItem item;
  auto amount = reply.find("vorn_amount");
  // A missing key is a success that keeps the default 0.
  if (amount == reply.end()) return item;
  auto vorns = jsonInteger<int32_t>(*amount);
  if (!vorns) return KWErrorUtility::wrongResultError();
  item.numVorns = *vorns;
  return item;
}

}  // namespace tolvan
