/*
 * Turns product lookups and purchases into HTTP requests to the configured store host, and the
 * replies into products, a purchase or an error. Both calls take the same path: find the base URL,
 * build the request, give it to send(), and pass the body of a 200 answer to the matching static
 * reader. With no host configured, done runs before the call returns; otherwise it runs from the
 * session task's completion. A reply is taken or refused as a whole, so one bad product fails the
 * entire list. The object keeps no state between calls.
 */
#include "platform/storekit/HTTPStoreBackend.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Encoding.h"
#include "platform/net/URLSession.h"
#include "platform/net/URLSessionTask.h"
#include "platform/storekit/ProductPrice.h"

namespace platform::storekit {

namespace {

// Shares its domain and code with unreachable(), so a caller can tell the two apart only by the
// text.
Error malformed() {
  return Error::described("SKErrorDomain", 0, "The store's answer could not be read.");
}
Error unreachable() {
  return Error::described("SKErrorDomain", 0, "Cannot connect to the store.");
}

// A missing key and a value of another type both give nullopt: a price sent as the number 1.99 is
// refused like an absent one.
std::optional<std::string> text(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Letters, digits, ",", ".", "_" and "-" as they are; every other byte as %XX.
std::string queryValue(std::string_view value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The bytes must be unsigned: a negative char is not valid input for std::isalnum, and its shift
  // would index before the start of hex.
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == ',' || c == '.' || c == '_' || c == '-') {
      out.push_back(static_cast<char>(c));
    } else {
      // One hex digit for each half of the byte: a space, 0x20, gives hex[2] and hex[0], so "%20".
      out += {'%', hex[c >> 4], hex[c & 15]};
    }
  }
  return out;
}

void send(net::URLRequest request, std::function<void(Result<Bytes>)> done) {
  request.cachePolicy = net::CachePolicy::ReloadIgnoringLocalCacheData;
  request.shouldHandleCookies = false;
  // Limits a reply to 1 MiB.
  request.maxResponseBytes = 1 << 20;
  auto task = net::URLSession::shared().dataTask(
      std::move(request),
      [done = std::move(done)](const auto& response, const Bytes& body, const auto& error) {
        if (error || !response) return done(unreachable());
        // Exactly 200 counts as success; a 201 or a 404 ends in the same error as a failed
        // connection, and its body is not read.
        if (response->statusCode != 200) return done(unreachable());
        done(body);
      });
  task->resume();
}

}  // namespace

// Looked up for each request and always for the Live environment. Gives nullopt when there is no
// configuration or it has no such service.
std::optional<std::string> HTTPStoreBackend::baseURL() {
  auto configuration = Configuration::current();
  auto endpoint = configuration ? configuration->service(Environment::Live, "appStoreService") : std::nullopt;
  if (!endpoint) return std::nullopt;
  return endpoint->baseURL();
}

// An empty "products" array is a valid answer and gives an empty list.
Result<std::vector<Product>> HTTPStoreBackend::productsFromReply(const Bytes& body) {
  auto parsed = parseBoundedJSON(body);
  if (!parsed || !parsed->is_object()) return malformed();
  auto list = parsed->find("products");
  if (list == parsed->end() || !list->is_array()) return malformed();
  std::vector<Product> products;
  for (const auto& item : *list) {
    if (!item.is_object()) return malformed();
    auto id = text(item, "product_id");
    auto price = text(item, "price");
    auto locale = text(item, "price_locale");
    // The locale must be present but may be empty, while an empty product ID is refused. The title
    // is optional and falls back to "".
    if (!id || id->empty() || !price || !isDecimalPrice(*price) || !locale) return malformed();
    products.push_back({*id, text(item, "title").value_or(""), *price, *locale});
  }
  return products;
}

Result<StorePurchase> HTTPStoreBackend::purchaseFromReply(const Bytes& body) {
  auto parsed = parseBoundedJSON(body);
  if (!parsed || !parsed->is_object()) return malformed();
  auto id = text(*parsed, "transaction_id");
  auto receipt = text(*parsed, "receipt");
  if (!id || id->empty() || !receipt) return malformed();
  auto bytes = base64Decode(*receipt);
  if (!bytes) return malformed();
  StorePurchase purchase{*id, text(*parsed, "original_transaction_id"), std::move(*bytes)};
  // An empty original ID counts as none, because PaymentQueue creates an original transaction
  // whenever this optional is set.
  if (purchase.originalTransactionIdentifier && purchase.originalTransactionIdentifier->empty())
    purchase.originalTransactionIdentifier.reset();
  return purchase;
}

void HTTPStoreBackend::requestProducts(const std::vector<std::string>& identifiers,
                                       std::function<void(Result<std::vector<Product>>)> done) {
  auto base = baseURL();
  if (!base) return done(unreachable());
  std::string ids;
  // The comma goes before each ID but the first, so A and B become "A,B"; queryValue leaves commas
  // as they are.
  for (const auto& id : identifiers) ids += (ids.empty() ? "" : ",") + id;
  net::URLRequest request(*base + "/store/products?ids=" + queryValue(ids));
  send(std::move(request), [done = std::move(done)](Result<Bytes> body) {
    if (!body) return done(body.error());
    done(productsFromReply(*body));
  });
}

void HTTPStoreBackend::purchase(const Payment& payment, const Bytes& receipt,
                                std::function<void(Result<StorePurchase>)> done) {
  auto base = baseURL();
  if (!base) return done(unreachable());
  net::URLRequest request(*base + "/store/purchase");
  request.method = "POST";
  request.setHeader("Content-Type", "application/json");
  // Pairs that start with a string make nlohmann::json build an object here, not an array of
  // arrays.
  nlohmann::json body{{"product_id", payment.productIdentifier}, {"receipt", base64Encode(receipt)}};
  if (!payment.applicationUsername.empty()) body["application_username"] = payment.applicationUsername;
  request.setBody(body.dump());
  send(std::move(request), [done = std::move(done)](Result<Bytes> body) {
    if (!body) return done(body.error());
    done(purchaseFromReply(*body));
  });
}

}  // namespace platform::storekit
