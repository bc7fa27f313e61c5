/*
 * Plays an app store for the dev server: it lists products and sells them, answering each purchase
 * with a signed receipt. A purchase may bring an earlier receipt; its verified items are carried
 * into the new one, so the client holds the history and the service stores only counters, the
 * catalogue and the signing key. The route handlers and the test controls share that state under
 * one mutex. Methods that lock it must not be called from a scope that already holds it.
 */
#include "devserver/AppStoreService.h"

#include <openssl/hmac.h>

#include "devserver/DevServer.h"
#include "devserver/WebApiSupport.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Encoding.h"

namespace devserver {

namespace {

// Empty parts are dropped: "a,,b" gives "a" and "b", and an empty text gives an empty list. The
// loop ends because start moves past the size after the last part.
std::vector<std::string> splitIDs(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (comma > start) out.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

}  // namespace

std::shared_ptr<AppStoreService> AppStoreService::install(DevServer& server) {
  auto service = std::make_shared<AppStoreService>();
  // A new random key for each installed service, so a receipt signed by one instance does not
  // verify with another.
  service->key_ = platform::hexEncode(platform::randomBytes(32));
  service->products_ = {{"tarpo.crystals.1", "60 Crystals", "0.99", "en_US"},
                        {"tarpo.crystals.2", "300 Crystals", "4.99", "en_US"},
                        {"tarpo.crystals.3", "980 Crystals", "14.99", "en_US"},
                        {"tarpo.crystals.4", "1,980 Crystals", "29.99", "en_US"},
                        {"tarpo.crystals.5", "3,280 Crystals", "49.99", "en_US"}};
  WebApiRegistry::put(server, "appStore", service);
  // The routes hold the service weakly, so they do not keep it alive; once it is gone they answer
  // 403, as they do for requests that did not come over https.
  std::weak_ptr<AppStoreService> weak = service;
  server.router().get("/store/products", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self || r.service != "https") return HttpResponse::empty(403);
    auto params = r.queryParams();
    return HttpResponse::json(self->products(params["ids"]));
  });
  server.router().post("/store/purchase", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self || r.service != "https") return HttpResponse::empty(403);
    auto answer = self->purchase(r.json());
    if (!answer) return HttpResponse::json({{"error", "purchase_failed"}}, 500);
    return HttpResponse::json(*answer);
  });
  return service;
}

std::shared_ptr<AppStoreService> AppStoreService::of(const DevServer& server) {
  return WebApiRegistry::of<AppStoreService>(server, "appStore");
}

void AppStoreService::setProducts(std::vector<Product> products) {
  std::lock_guard lock(mutex_);
  products_ = std::move(products);
}

void AppStoreService::refuseNextPurchase() {
  std::lock_guard lock(mutex_);
  refuseNext_ = true;
}

size_t AppStoreService::purchaseCount() const {
  std::lock_guard lock(mutex_);
  return purchases_;
}

size_t AppStoreService::productRequestCount() const {
  std::lock_guard lock(mutex_);
  return productRequests_;
}

nlohmann::json AppStoreService::products(const std::string& ids) {
  // The answer follows the catalogue's order, not the order asked. Unknown ids are left out and a
  // repeated id is listed once. The request is counted even when nothing matches.
  const auto asked = splitIDs(ids);
  std::lock_guard lock(mutex_);
  ++productRequests_;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& p : products_) {
    if (std::find(asked.begin(), asked.end(), p.id) == asked.end()) continue;
    list.push_back(
        {{"product_id", p.id}, {"title", p.title}, {"price", p.price}, {"price_locale", p.priceLocale}});
  }
  return {{"products", list}};
}

// Signs the serialized JSON, so verifying works on a parsed copy: nlohmann sorts object keys, and
// parsing then dumping gives the same text whatever the spacing was. It takes no lock itself; both
// callers hold the mutex.
std::string AppStoreService::signature(const nlohmann::json& items) const {
  const std::string text = items.dump();
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), out, &length);
  return platform::hexEncode(std::string_view(reinterpret_cast<const char*>(out), length));
}

std::optional<std::vector<AppStoreService::ReceiptItem>> AppStoreService::verifyReceipt(
    const std::string& receipt) const {
  auto parsed = nlohmann::json::parse(receipt, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("in_app") || !parsed["in_app"].is_array() ||
      !parsed.contains("signature") || !parsed["signature"].is_string())
    return std::nullopt;
  std::lock_guard lock(mutex_);
  // The signature is checked before the items are read, and one malformed item then rejects the
  // whole receipt.
  if (signature(parsed["in_app"]) != parsed["signature"].get<std::string>()) return std::nullopt;
  std::vector<ReceiptItem> items;
  for (const auto& item : parsed["in_app"]) {
    if (!item.is_object() || !item.value("transaction_id", nlohmann::json()).is_string() ||
        !item.value("product_id", nlohmann::json()).is_string())
      return std::nullopt;
    // A missing account reads as empty, which matches signedReceipt leaving the field out when it
    // is empty.
    auto account = item.value("application_username", nlohmann::json(""));
    if (!account.is_string()) return std::nullopt;
    items.push_back({item["transaction_id"].get<std::string>(), item["product_id"].get<std::string>(),
                     account.get<std::string>()});
  }
  return items;
}

std::string AppStoreService::signedReceipt(const std::vector<ReceiptItem>& items) const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& item : items) {
    nlohmann::json entry{{"transaction_id", item.transactionID}, {"product_id", item.productID}};
    if (!item.applicationUsername.empty()) entry["application_username"] = item.applicationUsername;
    list.push_back(std::move(entry));
  }
  std::lock_guard lock(mutex_);
  return nlohmann::json{{"in_app", list}, {"signature", signature(list)}}.dump();
}

// Gives nullopt, which the route turns into a 500, for a malformed body, a receipt that is not
// base64, a requested refusal or an unknown product.
std::optional<nlohmann::json> AppStoreService::purchase(const nlohmann::json& body) {
  if (!body.is_object() || !body.value("product_id", nlohmann::json()).is_string()) return std::nullopt;
  const std::string product = body["product_id"].get<std::string>();
  auto account = body.value("application_username", nlohmann::json(""));
  if (!account.is_string()) return std::nullopt;
  std::vector<ReceiptItem> items;
  if (auto receipt = body.value("receipt", nlohmann::json());
      receipt.is_string() && !receipt.get<std::string>().empty()) {
    auto bytes = platform::base64Decode(receipt.get<std::string>());
    if (!bytes) return std::nullopt;
    auto held = verifyReceipt(std::string(bytes->begin(), bytes->end()));
    // A receipt that decodes but does not verify adds no earlier items, and the purchase goes on
    // with the new one alone.
    if (held) items = std::move(*held);
  }
  std::string transaction;
  {
    std::lock_guard lock(mutex_);
    // The exchange clears the flag as it reads it, so one purchase is refused. Requests rejected
    // above do not use it up, but one for an unknown product does, as that check comes later.
    if (std::exchange(refuseNext_, false)) return std::nullopt;
    bool known = false;
    for (const auto& p : products_) known = known || p.id == product;
    if (!known) return std::nullopt;
    // The number is taken under the lock, so concurrent purchases get different transactions. The
    // scope closes before signedReceipt, which locks the mutex itself.
    transaction = std::to_string(nextTransaction_++);
    ++purchases_;
  }
  items.push_back({transaction, product, account.get<std::string>()});
  return nlohmann::json{{"transaction_id", transaction},
                        {"receipt", platform::base64Encode(signedReceipt(items))}};
}

}  // namespace devserver
