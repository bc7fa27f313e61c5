/*
 * Turns the gift quantity document into a list of items per region and picks the quantities to
 * offer from it. Decoding is strict about shape and lenient about range: one wrong type rejects
 * the whole document, while an out-of-range number is just left out. The lookup then falls back to
 * the built-in list, so it never returns an empty one.
 */
#include "live/gifts/GiftSendQuantityList.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

namespace tolvan {

namespace {

// Nullopt for a list of the wrong shape; the built-in list when absent.
std::optional<std::vector<int64_t>> checkedQuantities(const nlohmann::json& item, const char* key) {
  // A missing key and an empty array differ: the first gives 1, 10, 50, 100, the second stays
  // empty and is handled by `quantities`.
  auto it = item.find(key);
  if (it == item.end() || it->is_null()) return GiftSendQuantityList::defaultGiftQuantities();
  if (!it->is_array()) return std::nullopt;
  std::vector<int64_t> out;
  for (const auto& value : *it) {
    // The type check comes before the limits, so a wrong value after the twentieth kept one still
    // fails the list. [0, 10, 100000, 50] becomes 10, 50.
    const auto n = jsonInteger<int64_t>(value);
    if (!n) return std::nullopt;
    // The list is a handful of rows: a file offering more keeps its first ones.
    if (out.size() < GiftSendQuantityList::kMaxQuantities && *n >= GiftSendQuantityList::kMinQuantity &&
        *n <= GiftSendQuantityList::kMaxQuantity)
      out.push_back(*n);
  }
  return out;
}

bool sameRegion(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has. The
  // casts keep negative chars out of std::tolower, where they are undefined.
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
  // Items keep the document's order, and a region may occur twice; the order decides which one
  // `quantities` finds.
  for (const auto& item : *items) {
    if (!item.is_object()) return std::nullopt;
    std::string region;
    if (auto it = item.find("region"); it != item.end() && !it->is_null()) {
      if (!it->is_string()) return std::nullopt;
      region = it->get<std::string>();
    }
    auto quantity = checkedQuantities(item, "quantity");
    auto free = checkedQuantities(item, "quantity_free_gift");
    if (!quantity || !free) return std::nullopt;
    list.items.push_back({std::move(region), std::move(*quantity), std::move(*free)});
  }
  return list;
}

// Writes every key, including lists that were filled in by default, so decoding the result gives
// the same items.
nlohmann::json GiftSendQuantityList::toJSON() const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& item : items)
    list.push_back({{"region", item.region},
                    {"quantity", item.quantity},
                    {"quantity_free_gift", item.freeGiftQuantity}});
  return {{"items", list}};
}

void to_json(nlohmann::json& out, const GiftSendQuantityList& value) {
  out = value.toJSON();
}

void from_json(const nlohmann::json& in, GiftSendQuantityList& value) {
  auto decoded = GiftSendQuantityList::fromJSON(in);
  // Thrown before the assignment, so a failed decode leaves `value` as it was.
  if (!decoded) throw nlohmann::json::type_error::create(302, "undecodable GiftSendQuantityList", nullptr);
  value = std::move(*decoded);
}

std::vector<int64_t> GiftSendQuantityList::quantities(const std::string& region, int64_t giftType) const {
  for (const auto& item : items) {
    // An item without ordinary quantities is passed over for free gifts too, even if its free list
    // has entries; a later item of the same region can still match.
    if (!sameRegion(item.region, region) || item.quantity.empty()) continue;
    if (giftType == 0) return item.quantity;
    // A free list that is missing or held nothing usable would leave the
    // viewer no quantity to pick at all.
    return item.freeGiftQuantity.empty() ? defaultGiftQuantities() : item.freeGiftQuantity;
  }
  return defaultGiftQuantities();
}

}  // namespace tolvan
