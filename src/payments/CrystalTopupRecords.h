#pragma once
// The crystal offers: the top-up metadata file of the content CDN
// ("crystal_topup_ios.json": {"items": [{"original_amount", "extra_amount",
// "product_id"}]}), and the offers the top-up screen shows, joined with the
// store's products (their coded form is what the cache and the last
// purchase keep). Files and cache entries are outside input: a missing key,
// a value of another type or an amount outside 0..2^32-1 fails the whole
// record (nullopt), never a partial list.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

struct CrystalTopupMetadata {
  uint32_t originalAmount = 0;
  uint32_t extraAmount = 0;
  std::string productID;
  bool operator==(const CrystalTopupMetadata&) const = default;
};

struct CrystalTopupMetadataList {
  std::vector<CrystalTopupMetadata> items;
  static std::optional<CrystalTopupMetadataList> fromJSON(const nlohmann::json& document);
  nlohmann::json toJSON() const;
  bool operator==(const CrystalTopupMetadataList&) const = default;
};

struct CrystalTopupOption {
  std::string productID;
  uint32_t originalAmount = 0;
  uint32_t extraAmount = 0;
  std::string priceLocale;  // "en_US"
  std::string price;        // exact decimal text, "0.99"

  // The crystals the offer gives; stops at 2^32-1 rather than wrapping.
  uint32_t totalAmount() const;
  // The price in the currency style of the price locale; "" when it cannot be written.
  std::string localizedPrice() const;
  std::string description() const;

  static std::optional<CrystalTopupOption> fromJSON(const nlohmann::json& object);
  nlohmann::json toJSON() const;
  bool operator==(const CrystalTopupOption&) const = default;
};

struct CrystalTopupOptionList {
  std::vector<CrystalTopupOption> options;
  static std::optional<CrystalTopupOptionList> fromJSON(const nlohmann::json& document);
  nlohmann::json toJSON() const;
  bool operator==(const CrystalTopupOptionList&) const = default;
};

// nlohmann conversions for the cache (CacheManager): from_json throws a
// type error for a record that does not decode.
void to_json(nlohmann::json& out, const CrystalTopupMetadataList& value);
void from_json(const nlohmann::json& in, CrystalTopupMetadataList& value);
void to_json(nlohmann::json& out, const CrystalTopupOption& value);
void from_json(const nlohmann::json& in, CrystalTopupOption& value);
void to_json(nlohmann::json& out, const CrystalTopupOptionList& value);
void from_json(const nlohmann::json& in, CrystalTopupOptionList& value);

}  // namespace tolvan
