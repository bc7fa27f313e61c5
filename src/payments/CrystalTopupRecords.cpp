/*
 * Decodes and encodes the crystal top-up records. The file-local readers turn one key into an
 * optional value, the record decoders combine them, and listAt applies a record decoder to each
 * element, so one bad field travels up as nullopt and fails the whole list. The toJSON methods
 * write the same keys that the matching fromJSON reads, and the to_json/from_json functions at the
 * end adapt both to nlohmann's conversions, turning nullopt into an exception. Metadata uses the
 * CDN file's snake_case keys, options use camelCase ones, so the two forms cannot be read for each
 * other.
 */
#include "payments/CrystalTopupRecords.h"

#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/storekit/ProductPrice.h"
#include "util/JSONNumbers.h"

namespace tolvan {

namespace {

// A missing key and a number that does not fit both give nullopt: 4294967295 is read, while
// 4294967296, -1 and 1.5 are not.
std::optional<uint32_t> amountAt(const nlohmann::json& object, const char* key) {
  auto* value = jsonMember(object, key);
  return value ? jsonInteger<uint32_t>(*value) : std::nullopt;
}

std::optional<std::string> textAt(const nlohmann::json& object, const char* key) {
  auto* value = jsonMember(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// Throws nlohmann's own type_error (302 is its id for a value of the wrong type), so code that
// already catches JSON errors catches this too. Being noreturn, it lets the callers dereference
// their optional right after the check.
[[noreturn]] void undecodable(const char* what) {
  throw nlohmann::json::type_error::create(302, std::string("undecodable ") + what, nullptr);
}

template <class T>
std::optional<std::vector<T>> listAt(const nlohmann::json& document, const char* key,
                                     std::optional<T> (*decode)(const nlohmann::json&)) {
  // The root may be any JSON value, so its kind is checked before a member is looked up. An empty
  // array is a valid, empty list; a missing one is not.
  if (!document.is_object()) return std::nullopt;
  auto* list = jsonMember(document, key);
  if (!list || !list->is_array()) return std::nullopt;
  std::vector<T> out;
  for (const auto& item : *list) {
    auto decoded = decode(item);
    if (!decoded) return std::nullopt;
    out.push_back(std::move(*decoded));
  }
  return out;
}

std::optional<CrystalTopupMetadata> metadataFromJSON(const nlohmann::json& item) {
  if (!item.is_object()) return std::nullopt;
  auto original = amountAt(item, "original_amount");
  auto extra = amountAt(item, "extra_amount");
  auto product = textAt(item, "product_id");
  if (!original || !extra || !product) return std::nullopt;
  return CrystalTopupMetadata{*original, *extra, *product};
}

}  // namespace

std::optional<CrystalTopupMetadataList> CrystalTopupMetadataList::fromJSON(const nlohmann::json& document) {
  auto items = listAt<CrystalTopupMetadata>(document, "items", &metadataFromJSON);
  if (!items) return std::nullopt;
  return CrystalTopupMetadataList{std::move(*items)};
}

// The list starts as an explicit array: a default nlohmann value is null, and an empty list
// written as null would be refused by listAt.
nlohmann::json CrystalTopupMetadataList::toJSON() const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& item : items)
    list.push_back({{"original_amount", item.originalAmount},
                    {"extra_amount", item.extraAmount},
                    {"product_id", item.productID}});
  return {{"items", list}};
}

// The sum is taken in 64 bits, where two 32-bit amounts cannot overflow: 4294967295 + 2 gives
// 4294967297, which is then cut to 4294967295.
uint32_t CrystalTopupOption::totalAmount() const {
  const uint64_t sum = uint64_t{originalAmount} + extraAmount;
  return sum > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                    : static_cast<uint32_t>(sum);
}

std::string CrystalTopupOption::localizedPrice() const {
  return platform::storekit::localizedPrice(price, priceLocale);
}

std::string CrystalTopupOption::description() const {
  return "CrystalTopupOption(productID: " + productID +
         ", originalAmount: " + std::to_string(originalAmount) +
         ", extraAmount: " + std::to_string(extraAmount) + ", priceLocale: " + priceLocale +
         ", price: " + price + ")";
}

std::optional<CrystalTopupOption> CrystalTopupOption::fromJSON(const nlohmann::json& object) {
  if (!object.is_object()) return std::nullopt;
  auto product = textAt(object, "productID");
  auto original = amountAt(object, "originalAmount");
  auto extra = amountAt(object, "extraAmount");
  auto locale = textAt(object, "priceLocale");
  auto price = textAt(object, "price");
  // The price stays text, so its form is checked here; "1e3" is a number to JSON but is refused.
  if (!product || !original || !extra || !locale || !price || !platform::storekit::isDecimalPrice(*price))
    return std::nullopt;
  return CrystalTopupOption{*product, *original, *extra, *locale, *price};
}

nlohmann::json CrystalTopupOption::toJSON() const {
  return {{"productID", productID},
          {"originalAmount", originalAmount},
          {"extraAmount", extraAmount},
          {"priceLocale", priceLocale},
          {"price", price}};
}

std::optional<CrystalTopupOptionList> CrystalTopupOptionList::fromJSON(const nlohmann::json& document) {
  auto options = listAt<CrystalTopupOption>(document, "options", &CrystalTopupOption::fromJSON);
  if (!options) return std::nullopt;
  return CrystalTopupOptionList{std::move(*options)};
}

nlohmann::json CrystalTopupOptionList::toJSON() const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& option : options) list.push_back(option.toJSON());
  return {{"options", list}};
}

void to_json(nlohmann::json& out, const CrystalTopupMetadataList& value) {
  out = value.toJSON();
}
// The target is assigned only after decoding succeeded, so a throw leaves the old value in place.
// The two from_json functions below do the same.
void from_json(const nlohmann::json& in, CrystalTopupMetadataList& value) {
  auto decoded = CrystalTopupMetadataList::fromJSON(in);
  if (!decoded) undecodable("CrystalTopupMetadataList");
  value = std::move(*decoded);
}
void to_json(nlohmann::json& out, const CrystalTopupOption& value) {
  out = value.toJSON();
}
void from_json(const nlohmann::json& in, CrystalTopupOption& value) {
  auto decoded = CrystalTopupOption::fromJSON(in);
  if (!decoded) undecodable("CrystalTopupOption");
  value = std::move(*decoded);
}
void to_json(nlohmann::json& out, const CrystalTopupOptionList& value) {
  out = value.toJSON();
}
void from_json(const nlohmann::json& in, CrystalTopupOptionList& value) {
  auto decoded = CrystalTopupOptionList::fromJSON(in);
  if (!decoded) undecodable("CrystalTopupOptionList");
  value = std::move(*decoded);
}

}  // namespace tolvan
