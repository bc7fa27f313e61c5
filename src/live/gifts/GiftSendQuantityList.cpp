#include "live/gifts/GiftSendQuantityList.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

namespace tolvan {

namespace {

std::vector<int64_t> checkedQuantities(const nlohmann::json& item, const char* key) {
  std::vector<int64_t> out;
  auto it = item.find(key);
  if (it == item.end() || !it->is_array()) return out;
  for (const auto& value : *it) {
    // The list is a handful of rows: a file offering more keeps its first ones.
    if (out.size() == GiftSendQuantityList::kMaxQuantities) break;
    const auto n = jsonInteger<int64_t>(value);
    if (n && *n >= GiftSendQuantityList::kMinQuantity && *n <= GiftSendQuantityList::kMaxQuantity)
      out.push_back(*n);
  }
  return out;
}

bool sameRegion(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const std::vector<int64_t>& GiftSendQuantityList::defaultGiftQuantities() {
  static const std::vector<int64_t> list{1, 10, 50, 100};
  return list;
}

std::optional<GiftSendQuantityList> GiftSendQuantityList::fromJSON(const nlohmann::json& document) {
  if (!document.is_object()) return std::nullopt;
  auto items = document.find("items");
  if (items == document.end() || !items->is_array()) return std::nullopt;
  GiftSendQuantityList list;
  for (const auto& item : *items) {
    if (!item.is_object()) continue;
    auto region = item.find("region");
    if (region == item.end() || !region->is_string()) continue;
    list.items.push_back({region->get<std::string>(), checkedQuantities(item, "quantity"),
                          checkedQuantities(item, "quantity_free_gift")});
  }
  return list;
}

std::vector<int64_t> GiftSendQuantityList::quantities(const std::string& region, int64_t giftType) const {
  for (const auto& item : items) {
    if (!sameRegion(item.region, region) || item.quantity.empty()) continue;
    if (giftType == 0) return item.quantity;
    // A free list that is missing or held nothing usable would leave the
    // viewer no quantity to pick at all.
    return item.freeGiftQuantity.empty() ? defaultGiftQuantities() : item.freeGiftQuantity;
  }
  return defaultGiftQuantities();
}

}  // namespace tolvan
