#include "webapi/KWWebUtility.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/Redaction.h"
#include "platform/net/HTTPURLResponse.h"
#include "util/Collections.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

std::mutex& environmentMutex() {
  static std::mutex m;
  return m;
}
std::optional<KWUserAgentEnvironment>& environmentSlot() {
  static std::optional<KWUserAgentEnvironment> environment;
  return environment;
}

const KWLogSource& logSource() {
  static const KWLogSource source = KWLogSource::ofClass("KWWebUtility");
  return source;
}

std::string numberText(const nlohmann::json& value) {
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) {
    // Whole values below 1e15 print as integers; the range is checked before
    // any conversion (casting 1e300 to an integer is undefined).
    auto whole = wholeInt64(value.get<double>());
    if (whole && *whole > -1000000000000000 && *whole < 1000000000000000) return std::to_string(*whole);
    return value.dump();
  }
  return value.dump();
}

std::string withoutSecrets(const std::string& text) {
  return platform::redact(text);
}

}  // namespace

KWUserAgentEnvironment KWUserAgentEnvironment::fromSystem() {
  KWUserAgentEnvironment env;
  env.shortVersion = platform::AppInfo::current().shortVersion;
  env.deviceModel = "Desktop";
  struct utsname name {};
  env.systemVersion = uname(&name) == 0 ? std::string(name.release) : "0";
  if (auto dash = env.systemVersion.find('-'); dash != std::string::npos) env.systemVersion.resize(dash);
  std::string lang = std::getenv("LANG") ? std::getenv("LANG") : "";
  if (auto dot = lang.find('.'); dot != std::string::npos) lang.resize(dot);
  if (lang.empty() || lang == "C" || lang == "POSIX") lang = "en_US";
  auto underscore = lang.find('_');
  env.countryCode = underscore == std::string::npos ? "US" : lang.substr(underscore + 1);
  env.language = underscore == std::string::npos ? lang : lang.substr(0, underscore) + "-" + env.countryCode;
  return env;
}

std::string KWWebUtility::encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '=') {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string KWWebUtility::parameterText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return numberText(value);
  if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
  if (value.is_array()) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
      if (i) out.push_back(' ');
      out += parameterText(value[i]);
    }
    return out;
  }
  if (value.is_null()) return "";
  return value.dump();
}

std::string KWWebUtility::queryStringFromParameters(const nlohmann::json& parameters) {
  if (!parameters.is_object()) return {};
  std::string out;
  for (auto it = parameters.begin(); it != parameters.end(); ++it) {
    if (!out.empty()) out.push_back('&');
    out += encode(it.key());
    out.push_back('=');
    out += encode(parameterText(it.value()));
  }
  return out;
}

std::optional<platform::URL> KWWebUtility::URLWithURL(const platform::URL& url,
                                                      const nlohmann::json& parameters) {
  const std::string query = queryStringFromParameters(parameters);
  if (query.empty()) return url;
  std::string text = url.absoluteString();
  std::string fragment;
  if (auto hash = text.find('#'); hash != std::string::npos) {
    fragment = text.substr(hash);
    text.resize(hash);
  }
  // A URL that has a query already gets the parameters after "&".
  const bool hasQuery = url.query().has_value();
  if (hasQuery && !url.query()->empty()) {
    text += "&";
  } else if (!hasQuery) {
    text += "?";
  }
  return platform::URL::parse(text + query + fragment);
}

std::optional<platform::URL> KWWebUtility::URLWithScheme(std::string_view scheme,
                                                         const std::optional<std::string>& host,
                                                         const nlohmann::json* parameters) {
  std::string text = std::string(scheme) + "://";
  if (host && !host->empty()) text += *host;
  if (parameters) {
    const std::string query = queryStringFromParameters(*parameters);
    if (!query.empty()) text += "?" + query;
  }
  return platform::URL::parse(text);
}

std::optional<platform::URL> KWWebUtility::URLWithBaseUrl(std::string_view base, std::string_view path) {
  auto url = platform::URL::parse(base);
  if (!url) return std::nullopt;
  if (path.empty()) return url;
  std::string current = url->percentEncodedPath();
  std::string_view component = path;
  while (!component.empty() && component.front() == '/') component.remove_prefix(1);
  if (current.empty() || current.back() != '/') current.push_back('/');
  current += platform::percentEncode(component, platform::CharacterSet::urlPathAllowed());
  url->setPercentEncodedPath(current);
  return url;
}

nlohmann::json KWWebUtility::parametersFromQueryString(std::string_view query) {
  nlohmann::json out = nlohmann::json::object();
  size_t start = 0;
  while (start <= query.size()) {
    size_t amp = query.find('&', start);
    std::string_view piece =
        query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    size_t eq = piece.find('=');
    if (eq != std::string_view::npos && piece.find('=', eq + 1) == std::string_view::npos) {
      auto value = platform::percentDecode(piece.substr(eq + 1));
      out[std::string(piece.substr(0, eq))] = value ? *value : std::string(piece.substr(eq + 1));
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return out;
}

nlohmann::json KWWebUtility::parametersFromURL(const platform::URL& url) {
  return parametersFromQueryString(url.query().value_or(""));
}

platform::net::URLRequest KWWebUtility::requestMethod(std::string_view method, const platform::URL& url,
                                                      platform::Duration timeout,
                                                      const nlohmann::json& parameters,
                                                      std::string_view contentType,
                                                      bool useDefaultCacheBehaviour) {
  const nlohmann::json pruned =
      parameters.is_object() ? kw_recursivelyPruneNulls(parameters) : nlohmann::json::object();
  platform::URL finalURL = url;
  std::optional<platform::Bytes> body;
  bool unwritable = false;
  if (method == "GET" || method == "HEAD") {
    if (auto withQuery = URLWithURL(url, pruned)) finalURL = *withQuery;
  } else if (method == "POST" || method == "DELETE" || method == "PUT") {
    if (contentType == kKWFormContentType) {
      body = platform::toBytes(queryStringFromParameters(pruned));
    } else if (contentType == kKWJSONContentType) {
      try {
        body = platform::toBytes(pruned.dump());
      } catch (const nlohmann::json::exception&) {
        unwritable = true;  // invalid UTF-8: never sent without it
      }
    }
  }
  if (KWLog::hasSink()) {
    KWLog::KWLogInfoSelf(logSource(),
                         "requestMethod:forURL:timeout:parameters:contentType:useDefaultCacheBehaviour:",
                         KWLogLevelInfo, "Sending Request: %@ %@\nparams: %@\nformattedURL: %@",
                         std::string(method), withoutSecrets(url.absoluteString()),
                         platform::redactJson(pruned), withoutSecrets(finalURL.absoluteString()));
  }
  auto request =
      requestMethodWithBody(method, finalURL, timeout, body, contentType, useDefaultCacheBehaviour);
  if (unwritable) request.properties[kKWUnwritableBodyProperty] = "1";
  return request;
}

platform::net::URLRequest KWWebUtility::requestMethod(std::string_view method, const platform::URL& url,
                                                      const nlohmann::json& parameters,
                                                      std::string_view contentType) {
  return requestMethod(method, url, std::chrono::seconds(60), parameters, contentType, false);
}

platform::net::URLRequest KWWebUtility::requestGETForURL(const platform::URL& url,
                                                         const nlohmann::json& parameters) {
  return requestMethod("GET", url, parameters, kKWFormContentType);
}

platform::net::URLRequest KWWebUtility::requestMethodWithBody(
    std::string_view method, const platform::URL& url, platform::Duration timeout,
    const std::optional<platform::Bytes>& body, std::string_view contentType, bool useDefaultCacheBehaviour) {
  platform::net::URLRequest request(url.absoluteString());
  request.timeout = timeout;
  request.cachePolicy = useDefaultCacheBehaviour ? platform::net::CachePolicy::UseProtocolCachePolicy
                                                 : platform::net::CachePolicy::ReloadIgnoringLocalCacheData;
  request.setHeader("Content-Type", std::string(contentType));
  if (body) {
    request.setHeader("Content-Length", std::to_string(body->size()));
    request.body = *body;
  }
  request.method = std::string(method);
  request.setHeader("User-Agent", userAgentForHTTPClient());
  request.maxResponseBytes = kKWMaxReplyBytes;
  return request;
}

void KWWebUtility::setUserAgentEnvironment(KWUserAgentEnvironment environment) {
  std::lock_guard lock(environmentMutex());
  environmentSlot() = std::move(environment);
}

KWUserAgentEnvironment KWWebUtility::userAgentEnvironment() {
  std::lock_guard lock(environmentMutex());
  if (!environmentSlot()) environmentSlot() = KWUserAgentEnvironment::fromSystem();
  return *environmentSlot();
}

std::string KWWebUtility::defaultAgent() {
  const auto env = userAgentEnvironment();
  if (!env.webViewAgent.empty()) return env.webViewAgent;
  std::string version = env.systemVersion;
  for (char& c : version) {
    if (c == '.') c = '_';
  }
  return "Mozilla/5.0 (iPhone; CPU iPhone OS " + version +
         " like Mac OS X) AppleWebKit/601.1.46 (KHTML, like Gecko) Version/9.0 Mobile/13B143 Safari/601.1";
}

std::string KWWebUtility::applicationNameForUserAgentWithFeature(std::string_view feature,
                                                                 bool enableLoadImage) {
  const auto env = userAgentEnvironment();
  std::string name = "TolvanZub/" + env.shortVersion + " (Apple " + env.deviceModel + "; ios " +
                     env.systemVersion + "; " + env.language + "; " + env.countryCode + "; " +
                     std::string(feature) + ") " + (env.lightTheme ? "light" : "dark");
  if (!enableLoadImage) name += " no-img";
  return name;
}

std::string KWWebUtility::applicationNameForUserAgentWebView(bool enableLoadImage) {
  return applicationNameForUserAgentWithFeature("WebView", enableLoadImage);
}
std::string KWWebUtility::applicationNameForPreloadingAgent() {
  return applicationNameForUserAgentWithFeature("WebView-Preload", true);
}
std::string KWWebUtility::userAgentForHTTPClient() {
  return defaultAgent() + " " + applicationNameForUserAgentWithFeature("HTTPClient", true);
}
std::string KWWebUtility::userAgentForWebView() {
  return defaultAgent() + " " + applicationNameForUserAgentWithFeature("WebView", true);
}

std::optional<int> KWWebUtility::statusCodeOfResponse(
    const std::optional<platform::net::HTTPURLResponse>& response) {
  if (!response) return std::nullopt;
  return response->statusCode;
}

void KWWebUtility::logResponse(const std::optional<platform::net::HTTPURLResponse>& response,
                               const std::optional<platform::Error>& error, const platform::Bytes& body) {
  if (!response || !KWLog::hasSink()) return;
  std::string errorText = error ? error->describe() : "(null)";
  KWLog::KWLogInfoSelf(logSource(), "logResponse:error:body:", KWLogLevelInfo,
                       "Recieve Response:\n Status=%@ %@\nbody: %@\nerror:%@", response->statusCode,
                       withoutSecrets(response->url), withoutSecrets(platform::toString(body)), errorText);
}

std::optional<platform::Error> KWWebUtility::loggedResponseError(
    const std::optional<platform::net::HTTPURLResponse>& response,
    const std::optional<platform::Error>& error, const platform::Bytes& body) {
  logResponse(response, error, body);
  return KWErrorUtility::parseErrorFromURLResponse(statusCodeOfResponse(response), error);
}

void KWWebUtility::logResponse(const std::optional<platform::net::HTTPURLResponse>& response,
                               const platform::Bytes& body) {
  if (!response || !KWLog::hasSink()) return;
  KWLog::KWLogInfoSelf(logSource(), "logResponse:body:", KWLogLevelInfo,
                       "Recieve Response:\n Status=%@ %@\nbody: %@", response->statusCode,
                       withoutSecrets(response->url), withoutSecrets(platform::toString(body)));
}

}  // namespace tolvan
