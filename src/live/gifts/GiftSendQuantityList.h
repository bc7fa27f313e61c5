#pragma once
// The gift quantity configuration of the content CDN
// ("gift_send_quantity.json": {"items": [{"region", "quantity",
// "quantity_free_gift"}]}) and the quantities it offers per region and kind
// of gift. A missing or null "region" is the empty region, a missing or null
// list the built-in 1, 10, 50, 100. The file is outside input: a key of
// another type (or an entry that is no object, or a list entry that is no
// whole number) fails the whole file; whole quantities outside 1 to 99,999
// are dropped, so the picker never offers a zero or a negative quantity, and
// a file with an endless list offers its first kMaxQuantities.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

struct GiftQuantityItem {
  std::string region;
  std::vector<int64_t> quantity;          // ordinary gifts
  std::vector<int64_t> freeGiftQuantity;  // free gifts ("quantity_free_gift")
};

struct GiftSendQuantityList {
  static constexpr int64_t kMinQuantity = 1;
  static constexpr int64_t kMaxQuantity = 99999;
  // At most this many quantities per list are kept from the file.
  static constexpr size_t kMaxQuantities = 20;

  std::vector<GiftQuantityItem> items;

  static const std::vector<int64_t>& defaultGiftQuantities();
  // None when the document does not decode (above).
  static std::optional<GiftSendQuantityList> fromJSON(const nlohmann::json& document);
  nlohmann::json toJSON() const;
  // The first item of the region (ignoring case) whose ordinary list is not
  // empty: its ordinary list for gift type 0, its free list for any other
  // type (the built-in list when that one is empty); the built-in list
  // without such an item.
  std::vector<int64_t> quantities(const std::string& region, int64_t giftType) const;
};

// For the cache: from_json throws a type error for a list that does not decode.
void to_json(nlohmann::json& out, const GiftSendQuantityList& value);
void from_json(const nlohmann::json& in, GiftSendQuantityList& value);

}  // namespace tolvan
