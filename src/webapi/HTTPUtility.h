#pragma once
// Methods, body encodings and the request builder of the typed HTTP code.

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/URL.h"
#include "platform/net/URLRequest.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

enum class HTTPMethod { GET, POST, PUT, DELETE };
std::string_view rawValue(HTTPMethod method);
// An exact match of "GET", "POST", "PUT" or "DELETE".
std::optional<HTTPMethod> httpMethodFromRawValue(std::string_view text);

enum class HTTPContentType { form, json };
std::string_view rawValue(HTTPContentType type);
std::optional<HTTPContentType> httpContentTypeFromRawValue(std::string_view text);

namespace HTTPUtility {

// The request for a parameter object (nullopt when `params` is not a JSON
// object): GET carries it in the query, the other methods in a JSON body
// (`json`) or a form body.
std::optional<platform::net::URLRequest> makeRequest(HTTPMethod method, const platform::URL& url, bool json,
                                                     const nlohmann::json& params,
                                                     double timeoutSeconds = 60);

std::optional<platform::net::URLRequest> makeRequestFromModel(HTTPMethod method, const platform::URL& url,
                                                              bool json, const KWJSONSchema& schema,
                                                              const void* params, double timeoutSeconds);

// The same for a typed parameter value (a model; optional fields without a value are left out).
template <KWJSONModelType P>
std::optional<platform::net::URLRequest> makeRequest(HTTPMethod method, const platform::URL& url, bool json,
                                                     const P& params, double timeoutSeconds = 60) {
  return makeRequestFromModel(method, url, json, P::jsonSchema(), &params, timeoutSeconds);
}

}  // namespace HTTPUtility
}  // namespace tolvan
