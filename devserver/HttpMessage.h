#pragma once
// The devserver's view of one HTTP request and the answer a route gives:
// JSON, form and multipart helpers, cookies. Handlers and tests both use it
// (the request log keeps these).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/net/HTTPHeaders.h"

namespace devserver {

using platform::net::HTTPHeaders;

struct MultipartPart {
  std::string name;
  std::optional<std::string> filename;
  std::string contentType;
  HTTPHeaders headers;
  std::string body;
};

struct HttpRequest {
  std::string service;  // the listener it came in on ("http", "https", ...)
  std::string method;
  std::string target;  // as sent: path and query
  std::string path;    // percent-decoded
  std::string query;   // raw, without "?"
  HTTPHeaders headers;
  std::string body;
  std::string remoteAddress;

  std::optional<std::string> header(std::string_view name) const { return headers.get(name); }
  std::map<std::string, std::string> cookies() const;
  std::map<std::string, std::string> queryParams() const;
  // An "application/x-www-form-urlencoded" body.
  std::map<std::string, std::string> formParams() const;
  // The body as JSON; a discarded value when it is not JSON.
  nlohmann::json json() const;
  // The parts of a "multipart/form-data" body; empty when it is not one or is broken.
  std::vector<MultipartPart> multipart() const;
};

struct HttpResponse {
  int status = 200;
  HTTPHeaders headers;
  std::string body;

  static HttpResponse json(const nlohmann::json& value, int status = 200);
  static HttpResponse text(std::string body, int status = 200,
                           std::string contentType = "text/plain; charset=utf-8");
  static HttpResponse empty(int status);
  static HttpResponse notFound();
  // A redirect to `location` with the given 3xx status.
  static HttpResponse redirect(const std::string& location, int status = 302);
  HttpResponse& setCookie(const std::string& field);
  HttpResponse& header(const std::string& name, std::string value);
};

// A form-encoded query or body (a later name replaces an earlier one).
std::map<std::string, std::string> parseFormEncoded(std::string_view text);
// The parts of a multipart body with the given boundary.
std::vector<MultipartPart> parseMultipart(std::string_view body, std::string_view boundary);

}  // namespace devserver
