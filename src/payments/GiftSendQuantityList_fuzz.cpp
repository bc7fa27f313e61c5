// Arbitrary bytes as the gift quantity file: a list or nothing; the look-up
// never offers a quantity outside 1 to 99,999, and the coded form decodes
// to the same quantities.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "live/gifts/GiftSendQuantityList.h"
#include "platform/foundation/BoundedJSON.h"

using namespace tolvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parsed = platform::parseBoundedJSON(std::span<const uint8_t>(data, size));
  if (!parsed) return 0;
  auto list = GiftSendQuantityList::fromJSON(*parsed);
  if (!list) return 0;
  auto again = GiftSendQuantityList::fromJSON(list->toJSON());
  if (!again) std::abort();
  for (const auto& item : list->items) {
    for (int64_t type : {0, 4}) {
      const auto q = list->quantities(item.region, type);
      if (q != again->quantities(item.region, type)) std::abort();
      for (int64_t n : q)
        if (n < GiftSendQuantityList::kMinQuantity || n > GiftSendQuantityList::kMaxQuantity) std::abort();
    }
  }
  return 0;
}
