#include "webapi/HTTPUtility.h"

#include <nlohmann/json.hpp>

#include "webapi/KWWebUtility.h"

namespace tolvan {

std::string_view rawValue(HTTPMethod method) {
  switch (method) {
    case HTTPMethod::GET:
      return "GET";
    case HTTPMethod::POST:
      return "POST";
    case HTTPMethod::PUT:
      return "PUT";
    case HTTPMethod::DELETE:
      return "DELETE";
  }
  return "GET";
}

std::optional<HTTPMethod> httpMethodFromRawValue(std::string_view text) {
  for (HTTPMethod m : {HTTPMethod::GET, HTTPMethod::POST, HTTPMethod::PUT, HTTPMethod::DELETE}) {
    if (rawValue(m) == text) return m;
  }
  return std::nullopt;
}

std::string_view rawValue(HTTPContentType type) {
  return type == HTTPContentType::json ? kKWJSONContentType : kKWFormContentType;
}

std::optional<HTTPContentType> httpContentTypeFromRawValue(std::string_view text) {
  if (text == kKWJSONContentType) return HTTPContentType::json;
  if (text == kKWFormContentType) return HTTPContentType::form;
  return std::nullopt;
}

namespace HTTPUtility {

std::optional<platform::net::URLRequest> makeRequest(HTTPMethod method, const platform::URL& url, bool json,
                                                     const nlohmann::json& params, double timeoutSeconds) {
  if (!params.is_object()) return std::nullopt;
  auto request = KWWebUtility::requestMethod(
      rawValue(method), url,
      std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(timeoutSeconds)), params,
      json ? kKWJSONContentType : kKWFormContentType, false);
  // Parameters that cannot be written make no request at all.
  if (request.properties.count(kKWUnwritableBodyProperty)) return std::nullopt;
  return request;
}

std::optional<platform::net::URLRequest> makeRequestFromModel(HTTPMethod method, const platform::URL& url,
                                                              bool json, const KWJSONSchema& schema,
                                                              const void* params, double timeoutSeconds) {
  nlohmann::json object;
  KWJSONAdaptor::JSONDictionaryFromModel(schema, params, object);
  return makeRequest(method, url, json, object, timeoutSeconds);
}

}  // namespace HTTPUtility
}  // namespace tolvan
