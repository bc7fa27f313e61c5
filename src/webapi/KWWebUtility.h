#pragma once
// Request building for the web service layer: query strings, URLs with
// parameters, the two request builders (parameters, or a prepared body), the
// app's user-agent strings and the response log line. Stateless apart from
// the user-agent environment, which the app sets once at start (tests set it
// to fixed values).

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/URL.h"
#include "platform/net/URLRequest.h"

namespace platform::net {
struct HTTPURLResponse;
}

namespace tolvan {

inline constexpr const char* kKWFormContentType = "application/x-www-form-urlencoded";
inline constexpr const char* kKWJSONContentType = "application/json";
// Marks a request whose JSON parameters could not be written (invalid UTF-8):
// it is answered with an error rather than sent without its body.
inline constexpr const char* kKWUnwritableBodyProperty = "KWUnwritableBody";
// The most reply bytes a web service or CDN request reads; a longer reply
// fails during the transfer (URL error -1103).
inline constexpr size_t kKWMaxReplyBytes = 8u * 1024 * 1024;

// What the user agent tells about the app and the device.
struct KWUserAgentEnvironment {
  std::string shortVersion;   // the app's short version ("1.0.0")
  std::string deviceModel;    // "iPhone", "iPad", "Desktop", ...
  std::string systemVersion;  // "15.2"
  std::string language;       // first preferred language, "en-US"
  std::string countryCode;    // of the current locale, "US"
  bool lightTheme = true;     // the current theme type is the light one
  // The web engine's own agent when one is known; empty: the fixed fallback.
  std::string webViewAgent;

  // From the app configuration and the process environment (LANG, uname).
  static KWUserAgentEnvironment fromSystem();
};

class KWWebUtility {
 public:
  // "k=v&k2=v2" in the map's order; list values joined by a blank.
  static std::string queryStringFromParameters(const nlohmann::json& parameters);
  // The URL with the query of `parameters` appended ("?" or, when the URL has
  // a query already, "&"); the URL unchanged for an empty query; nullopt when
  // the result is not a URL.
  static std::optional<platform::URL> URLWithURL(const platform::URL& url, const nlohmann::json& parameters);
  static std::optional<platform::URL> URLWithScheme(std::string_view scheme,
                                                    const std::optional<std::string>& host,
                                                    const nlohmann::json* parameters);
  static std::optional<platform::URL> URLWithScheme(std::string_view scheme) {
    return URLWithScheme(scheme, std::nullopt, nullptr);
  }
  // The base with `path` appended as one path component.
  static std::optional<platform::URL> URLWithBaseUrl(std::string_view base, std::string_view path);
  // Pieces "k=v" split at "&"; only pieces of exactly two parts count; values
  // percent-decoded ("+" stays); a later key replaces an earlier one.
  static nlohmann::json parametersFromQueryString(std::string_view query);
  static nlohmann::json parametersFromURL(const platform::URL& url);

  // The main builder: nulls pruned; GET and HEAD carry the parameters in the
  // query, POST, PUT and DELETE in a form or JSON body chosen by the content
  // type; other methods carry neither.
  static platform::net::URLRequest requestMethod(std::string_view method, const platform::URL& url,
                                                 platform::Duration timeout, const nlohmann::json& parameters,
                                                 std::string_view contentType,
                                                 bool useDefaultCacheBehaviour = false);
  static platform::net::URLRequest requestMethod(std::string_view method, const platform::URL& url,
                                                 const nlohmann::json& parameters,
                                                 std::string_view contentType = kKWFormContentType);
  static platform::net::URLRequest requestGETForURL(const platform::URL& url,
                                                    const nlohmann::json& parameters);
  // The body builder.
  static platform::net::URLRequest requestMethodWithBody(std::string_view method, const platform::URL& url,
                                                         platform::Duration timeout,
                                                         const std::optional<platform::Bytes>& body,
                                                         std::string_view contentType,
                                                         bool useDefaultCacheBehaviour = false);

  static void setUserAgentEnvironment(KWUserAgentEnvironment environment);
  static KWUserAgentEnvironment userAgentEnvironment();
  static std::string defaultAgent();
  static std::string userAgentForHTTPClient();
  static std::string userAgentForWebView();
  static std::string applicationNameForUserAgentWithFeature(std::string_view feature, bool enableLoadImage);
  static std::string applicationNameForUserAgentWebView(bool enableLoadImage);
  static std::string applicationNameForPreloadingAgent();

  // The response's HTTP status, which KWErrorUtility maps; none without a response.
  static std::optional<int> statusCodeOfResponse(
      const std::optional<platform::net::HTTPURLResponse>& response);

  // One level-4 line for an HTTP response (secrets redacted); nothing without one.
  static void logResponse(const std::optional<platform::net::HTTPURLResponse>& response,
                          const std::optional<platform::Error>& error, const platform::Bytes& body);
  static void logResponse(const std::optional<platform::net::HTTPURLResponse>& response,
                          const platform::Bytes& body);
  // The first step of a service's answer: the response logged, then the
  // error its transport failure or HTTP status maps to (KWErrorUtility);
  // none for an answer to read on.
  static std::optional<platform::Error> loggedResponseError(
      const std::optional<platform::net::HTTPURLResponse>& response,
      const std::optional<platform::Error>& error, const platform::Bytes& body);

  // URLEncode: UTF-8 bytes; blank -> "+", "=" and A-Z a-z 0-9 - . _ ~ stay, others "%XX".
  static std::string encode(std::string_view text);
  // The text form of one parameter value (lists joined by a blank).
  static std::string parameterText(const nlohmann::json& value);
};

}  // namespace tolvan
