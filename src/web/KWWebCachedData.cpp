/*
 * Turns a web load into JSON bytes and back. Writing filters out credential headers and
 * secret-named query values, so an entry read back can hold less than the load it came from.
 * Reading checks size, JSON shape, key hash and field types in turn, and a failure at any step
 * gives none instead of a partial entry. Both directions share field names and the header layout,
 * so they must change together.
 */
#include "web/KWWebCachedData.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/Redaction.h"
#include "platform/foundation/URL.h"
#include "util/JSONNumbers.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Header fields that carry who the user is.
bool isCredentialHeader(const std::string& name) {
  // Header names are case-insensitive, so "Set-Cookie" must match too; the cast matters because
  // tolower is undefined for negative char values.
  std::string lower;
  for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
  return lower == "cookie" || lower == "set-cookie" || lower == "set-cookie2" || lower == "authorization" ||
         lower == "proxy-authorization" || platform::isSecretName(name);
}

json headersJSON(const platform::net::HTTPHeaders& headers) {
  // An array of pairs, not an object, so that repeated header names survive, each with its own
  // value.
  json fields = json::array();
  for (const auto& [name, value] : headers.fields())
    if (!isCredentialHeader(name)) fields.push_back(json::array({name, value}));
  return fields;
}

std::optional<platform::net::HTTPHeaders> headersFrom(const json& fields) {
  if (!fields.is_array()) return std::nullopt;
  platform::net::HTTPHeaders headers;
  for (const auto& field : fields) {
    // One malformed field rejects the whole list, and with it the entry.
    if (!field.is_array() || field.size() != 2 || !field[0].is_string() || !field[1].is_string())
      return std::nullopt;
    headers.add(field[0].get<std::string>(), field[1].get<std::string>());
  }
  return headers;
}

// The pointer refers into `object`, so it holds only while that JSON value lives and the string
// stays in place.
const std::string* stringAt(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

}  // namespace

std::string KWWebCachedData::withoutSecrets(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  if (!parsed || !parsed->query()) return url;
  std::vector<platform::URLQueryItem> kept;
  bool dropped = false;
  for (auto& item : parsed->queryItems()) {
    if (platform::isSecretName(item.name)) {
      dropped = true;
    } else {
      kept.push_back(std::move(item));
    }
  }
  // With nothing dropped, the caller's exact text comes back, not a rebuilt address. Otherwise
  // "?session_key=A&x=1" becomes "?x=1".
  if (!dropped) return url;
  parsed->setQueryItems(kept);
  return parsed->absoluteString();
}

std::optional<platform::Bytes> KWWebCachedData::archivedDataForKey(const std::string& key) const {
  if (data.size() > kMaxBodyBytes) return std::nullopt;
  json entry = {
      {"key_sha256", platform::sha256Hex(key)},
      {"data", platform::base64Encode(std::span<const uint8_t>(data.data(), data.size()))},
      {"response",
       {{"url", withoutSecrets(response.url)},
        {"status", response.statusCode},
        {"headers", headersJSON(response.headers)},
        {"mime_type", response.mimeType()}}},
      {"request",
       {{"url", withoutSecrets(request.url)},
        {"method", request.method},
        {"headers", headersJSON(request.headers)}}},
  };
  return platform::toBytes(entry.dump());
}

std::optional<KWWebCachedData> KWWebCachedData::cachedWithData(const std::optional<platform::Bytes>& bytes,
                                                               const std::string& key) {
  // Base64 grows by a third; the rest of an entry is small.
  if (!bytes || bytes->empty() || bytes->size() > kMaxBodyBytes / 3 * 4 + (1u << 20)) return std::nullopt;
  auto entry = platform::parseBoundedJSON(std::span<const uint8_t>(bytes->data(), bytes->size()), 8);
  if (!entry || !entry->is_object()) return std::nullopt;
  const auto* hash = stringAt(*entry, "key_sha256");
  const auto* body = stringAt(*entry, "data");
  auto response = entry->find("response");
  auto request = entry->find("request");
  // The order matters: each pointer and iterator is tested before it is dereferenced, and a wrong
  // key is refused before the body is decoded.
  if (!hash || *hash != platform::sha256Hex(key) || !body || response == entry->end() ||
      !response->is_object() || request == entry->end() || !request->is_object())
    return std::nullopt;
  KWWebCachedData cached;
  auto decoded = platform::base64Decode(*body);
  // The earlier limit covers the encoded text and leaves 1 MiB for the other fields, 12233384
  // bytes in all, so a body slightly over 8 MiB could still pass it.
  if (!decoded || decoded->size() > kMaxBodyBytes) return std::nullopt;
  cached.data = std::move(*decoded);
  const auto* responseURL = stringAt(*response, "url");
  // The contains test comes first because operator[] on a mutable JSON object would insert a null
  // for a missing name.
  auto status = response->contains("status") ? jsonInteger<int>((*response)["status"]) : std::nullopt;
  auto responseHeaders = response->contains("headers") ? headersFrom((*response)["headers"]) : std::nullopt;
  const auto* requestURL = stringAt(*request, "url");
  const auto* method = stringAt(*request, "method");
  auto requestHeaders = request->contains("headers") ? headersFrom((*request)["headers"]) : std::nullopt;
  if (!responseURL || !status || !responseHeaders || !requestURL || !method || !requestHeaders)
    return std::nullopt;
  cached.response.url = *responseURL;
  cached.response.statusCode = *status;
  cached.response.headers = std::move(*responseHeaders);
  cached.request.url = *requestURL;
  cached.request.method = *method;
  cached.request.headers = std::move(*requestHeaders);
  return cached;
}

}  // namespace tolvan
