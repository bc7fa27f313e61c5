#include "webapi/KWHttpRequestUtility.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Redaction.h"
#include "platform/net/HTTPCookie.h"
#include "util/KWLog.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {
namespace {

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// RFC 2046: 1 to 70 characters of a restricted set.
bool isValidBoundary(std::string_view boundary) {
  if (boundary.empty() || boundary.size() > 70) return false;
  for (char c : boundary) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    std::string_view("'()+_,-./:=? ").find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  return boundary.back() != ' ';
}

void appendLine(std::string& body, std::string_view line) {
  body += line;
  body += "\r\n";
}

}  // namespace

std::string KWHttpRequestUtility::requestMethodStringForType(int type) {
  return type == 1 ? "POST" : "GET";
}

std::optional<platform::net::URLRequest> KWHttpRequestUtility::requestWithMethodType(
    int type, std::string_view baseURL, std::string_view path, platform::Duration timeout,
    const nlohmann::json& params) {
  auto url = KWWebUtility::URLWithBaseUrl(baseURL, path);
  if (!url) return std::nullopt;
  const std::string method = requestMethodStringForType(type);
  if (type == KWHttpRequestMethodGET) {
    if (auto withQuery = KWWebUtility::URLWithURL(*url, params)) url = withQuery;
  }
  platform::net::URLRequest request(url->absoluteString());
  request.timeout = timeout;
  request.maxResponseBytes = kKWMaxReplyBytes;
  request.cachePolicy = platform::net::CachePolicy::ReloadIgnoringLocalCacheData;
  request.method = method;
  if (type == KWHttpRequestMethodPOST) {
    platform::Bytes body = platform::toBytes(KWWebUtility::queryStringFromParameters(params));
    request.setHeader("User-Agent", KWWebUtility::userAgentForHTTPClient());
    request.setHeader("Content-Type", kKWFormContentType);
    request.setHeader("Content-Length", std::to_string(body.size()));
    request.body = std::move(body);
  }
  if (KWLog::hasSink()) {
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWHttpRequestUtility"),
                         "requestWithMethodType:baseURL:path:timeout:params:", KWLogLevelInfo,
                         "Generated (%@) RequestURL:%@ parameters:%@", method, platform::redact(request.url),
                         platform::redactJson(params));
  }
  return request;
}

std::optional<platform::net::URLRequest> KWHttpRequestUtility::requestGET(std::string_view baseURL,
                                                                          const nlohmann::json& params) {
  return requestWithMethodType(KWHttpRequestMethodGET, baseURL, "", std::chrono::seconds(30), params);
}

std::optional<platform::net::URLRequest> KWHttpRequestUtility::requestPOST(std::string_view baseURL,
                                                                           const nlohmann::json& params) {
  return requestWithMethodType(KWHttpRequestMethodPOST, baseURL, "", std::chrono::seconds(30), params);
}

std::string KWHttpRequestUtility::escapeDispositionName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '\r') {
      out += "%0D";
    } else if (c == '\n') {
      out += "%0A";
    } else if (c == '"') {
      out += "%22";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::optional<platform::net::URLRequest> KWHttpRequestUtility::requestForMultipartForm(
    std::string_view baseURL, std::string_view path, platform::Duration timeout, const nlohmann::json& params,
    const std::optional<platform::Bytes>& content, std::string_view name, std::string_view filename,
    std::string_view boundary, std::string_view contentType) {
  auto url = KWWebUtility::URLWithBaseUrl(baseURL, path);
  if (!url || !isValidBoundary(boundary)) return std::nullopt;
  const std::string dashes = "--" + std::string(boundary);
  std::string body;
  if (params.is_object()) {
    for (auto it = params.begin(); it != params.end(); ++it) {
      // A line break or the boundary in a value would end its part and start others.
      const std::string value = KWWebUtility::parameterText(it.value());
      if (value.find_first_of("\r\n") != std::string::npos || value.find(dashes) != std::string::npos)
        return std::nullopt;
      appendLine(body, dashes);
      appendLine(body, "Content-Disposition: form-data; name=\"" + escapeDispositionName(it.key()) + "\"");
      appendLine(body, "");
      appendLine(body, value);
    }
  }
  if (content) {
    if (std::search(content->begin(), content->end(), dashes.begin(), dashes.end()) != content->end())
      return std::nullopt;
    std::string type;
    for (char c : contentType) {
      if (c != '\r' && c != '\n') type.push_back(c);
    }
    appendLine(body, dashes);
    appendLine(body, "Content-Disposition: form-data; name=\"" + escapeDispositionName(name) +
                         "\"; filename=\"" + escapeDispositionName(filename) + "\"");
    appendLine(body, "Content-Type: " + type);
    appendLine(body, "");
    body.append(content->begin(), content->end());
    body += "\r\n";
  }
  body += dashes + "--";
  platform::net::URLRequest request(url->absoluteString());
  request.method = "POST";
  request.maxResponseBytes = kKWMaxReplyBytes;
  request.timeout = timeout;
  request.cachePolicy = platform::net::CachePolicy::ReloadIgnoringLocalCacheData;
  request.setHeader("Content-Type", "multipart/form-data; boundary=" + std::string(boundary));
  request.setHeader("Content-Length", std::to_string(body.size()));
  request.body = platform::toBytes(body);
  return request;
}

std::optional<nlohmann::json> KWHttpRequestUtility::parseJsonData(const platform::Bytes& data) {
  return platform::parseBoundedJSON(data);
}

bool kw_containsCookie(const platform::net::URLRequest& request, const platform::net::HTTPCookie& cookie) {
  auto header = request.header("Cookie");
  if (!header) return false;
  std::string_view rest = *header;
  while (true) {
    size_t semi = rest.find(';');
    std::string_view piece = trimBlanks(rest.substr(0, semi));
    size_t eq = piece.find('=');
    if (eq != std::string_view::npos && piece.find('=', eq + 1) == std::string_view::npos &&
        trimBlanks(piece.substr(0, eq)) == cookie.name && trimBlanks(piece.substr(eq + 1)) == cookie.value) {
      return true;
    }
    if (semi == std::string_view::npos) return false;
    rest.remove_prefix(semi + 1);
  }
}

}  // namespace tolvan
