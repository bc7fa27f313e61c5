#pragma once
// The store's stand-in (the app's host "appStoreService", https only):
//  - "GET /store/products?ids=A,B": {"products": [{"product_id", "title",
//    "price", "price_locale"}]} of the known ids among those asked, in the
//    store's catalogue order (not the order asked);
//  - "POST /store/purchase" (JSON: "product_id", "receipt" in Base64, empty
//    for none, and "application_username", the app's name of the account
//    the payment is for, when it gave one): charges one payment and answers
//    {"transaction_id", "receipt"}: the device's receipt renewed with the
//    new transaction.
// A receipt is the JSON {"in_app": [{"transaction_id", "product_id",
// "application_username"?}], "signature"} signed with the store's key
// (HMAC-SHA256 over the list), so the payment service can tell a receipt of
// this store from a made-up one, and whose account each entry was paid for.
// The catalogue: "tarpo.crystals.1" to "tarpo.crystals.5" (the top-up
// offers) in US dollars; tests replace it, refuse the next purchase and
// read what was bought. Thread-safe.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;

class AppStoreService {
 public:
  struct Product {
    std::string id, title, price, priceLocale;
  };
  struct ReceiptItem {
    std::string transactionID, productID;
    std::string applicationUsername;  // empty: the payment named no account
  };

  static std::shared_ptr<AppStoreService> install(DevServer& server);
  static std::shared_ptr<AppStoreService> of(const DevServer& server);

  void setProducts(std::vector<Product> products);
  // The next purchase answers 500 (the store could not charge).
  void refuseNextPurchase();
  size_t purchaseCount() const;
  size_t productRequestCount() const;
  // The items of a receipt this store signed; nullopt for any other bytes.
  std::optional<std::vector<ReceiptItem>> verifyReceipt(const std::string& receipt) const;
  // A receipt signed by this store (tests that commit without buying).
  std::string signedReceipt(const std::vector<ReceiptItem>& items) const;

 private:
  nlohmann::json products(const std::string& ids);
  std::optional<nlohmann::json> purchase(const nlohmann::json& body);
  std::string signature(const nlohmann::json& items) const;

  mutable std::mutex mutex_;
  std::vector<Product> products_;
  std::string key_;
  uint64_t nextTransaction_ = 1000000001;
  bool refuseNext_ = false;
  size_t purchases_ = 0;
  size_t productRequests_ = 0;
};

}  // namespace devserver
