#pragma once
// The older request builder of feature clients: GET and form POST on a base
// URL and path, the multipart form of the file upload client and a lenient
// JSON parse. Also the Cookie-header test of a request (kw_containsCookie).

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/net/URLRequest.h"

namespace platform::net {
struct HTTPCookie;
}

namespace tolvan {

enum KWHttpRequestMethodType : int { KWHttpRequestMethodGET = 0, KWHttpRequestMethodPOST = 1 };

class KWHttpRequestUtility {
 public:
  // "POST" for 1, "GET" for anything else.
  static std::string requestMethodStringForType(int type);
  // nullopt when the base is not a URL.
  static std::optional<platform::net::URLRequest> requestWithMethodType(int type, std::string_view baseURL,
                                                                        std::string_view path,
                                                                        platform::Duration timeout,
                                                                        const nlohmann::json& params);
  static std::optional<platform::net::URLRequest> requestGET(std::string_view baseURL,
                                                             const nlohmann::json& params);
  static std::optional<platform::net::URLRequest> requestPOST(std::string_view baseURL,
                                                              const nlohmann::json& params);
  // A multipart POST: the text fields in the map's order, then the content
  // (when given) as a file part, then the closing boundary. Field and file
  // names are escaped (CR, LF and '"' as %0D, %0A, %22) and the content type
  // loses any CR or LF, so no outside text can add a header line. nullopt when
  // the base is not a URL, the boundary is not a valid boundary, a value holds
  // a line break or the boundary, or the content holds the boundary line.
  static std::optional<platform::net::URLRequest> requestForMultipartForm(
      std::string_view baseURL, std::string_view path, platform::Duration timeout,
      const nlohmann::json& params, const std::optional<platform::Bytes>& content, std::string_view name,
      std::string_view filename, std::string_view boundary, std::string_view contentType);
  // Any JSON value (fragments allowed); nullopt when the bytes are not JSON.
  static std::optional<nlohmann::json> parseJsonData(const platform::Bytes& data);

  // The quoted-string form of a field or file name in a Content-Disposition line.
  static std::string escapeDispositionName(std::string_view name);
};

// Whether the request's "Cookie" header holds the cookie's name and value.
bool kw_containsCookie(const platform::net::URLRequest& request, const platform::net::HTTPCookie& cookie);

}  // namespace tolvan
