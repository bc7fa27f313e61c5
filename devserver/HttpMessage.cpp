/*
 * Turns raw request text into maps, JSON and multipart parts, and builds responses. The request
 * helpers parse anew on each call and keep nothing, so a caller that needs a result twice should
 * hold on to it. Broken multipart text gives an empty list and broken JSON a discarded value, not
 * an exception. The static response makers return a value that setCookie() and header() then
 * change in place.
 */
#include "devserver/HttpMessage.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/PercentEncoding.h"

namespace devserver {
namespace {

// The result is a view into the text behind s and must not outlive it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The value of `key` in a header like `form-data; name="a"; filename="b"`.
std::optional<std::string> headerParameter(std::string_view header, std::string_view key) {
  size_t pos = 0;
  while (pos < header.size()) {
    size_t semi = header.find(';', pos);
    std::string_view item =
        trim(header.substr(pos, semi == std::string_view::npos ? std::string_view::npos : semi - pos));
    pos = semi == std::string_view::npos ? header.size() : semi + 1;
    // A bare item such as form-data has no = and is passed over.
    auto eq = item.find('=');
    if (eq == std::string_view::npos) continue;
    if (trim(item.substr(0, eq)) != key) continue;
    std::string_view v = trim(item.substr(eq + 1));
    // Quotes come off as a pair; the size check keeps a lone quote from counting as both ends.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return std::string(v);
  }
  return std::nullopt;
}

}  // namespace

std::map<std::string, std::string> parseFormEncoded(std::string_view text) {
  std::map<std::string, std::string> out;
  for (auto& [name, value] : platform::formDecode(text)) out[name] = std::move(value);
  return out;
}

// For boundary "abc" the parts are split at --abc and the list ends at --abc--. A part without a
// blank line after its headers, or without a delimiter after its body, empties the whole result,
// so a caller does not get half a form.
std::vector<MultipartPart> parseMultipart(std::string_view body, std::string_view boundary) {
  std::vector<MultipartPart> parts;
  if (boundary.empty()) return parts;
  const std::string delimiter = "--" + std::string(boundary);
  size_t pos = body.find(delimiter);
  if (pos == std::string_view::npos) return parts;
  for (;;) {
    pos += delimiter.size();
    if (body.substr(pos, 2) == "--") return parts;  // closing delimiter
    if (body.substr(pos, 2) != "\r\n") return {};
    pos += 2;
    size_t headerEnd = body.find("\r\n\r\n", pos);
    if (headerEnd == std::string_view::npos) return {};
    MultipartPart part;
    std::string_view headerBlock = body.substr(pos, headerEnd - pos);
    size_t lineStart = 0;
    while (lineStart <= headerBlock.size()) {
      size_t lineEnd = headerBlock.find("\r\n", lineStart);
      std::string_view line = headerBlock.substr(
          lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);
      auto colon = line.find(':');
      if (colon != std::string_view::npos) {
        part.headers.add(std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
      }
      if (lineEnd == std::string_view::npos) break;
      lineStart = lineEnd + 2;
    }
    // The line break before a delimiter belongs to the delimiter, not to the part's body.
    // Searching with it also lets --abc stand in the middle of a line of the body.
    size_t next = body.find("\r\n" + delimiter, headerEnd + 4);
    if (next == std::string_view::npos) return {};
    part.body = std::string(body.substr(headerEnd + 4, next - (headerEnd + 4)));
    auto disposition = part.headers.get("Content-Disposition").value_or("");
    part.name = headerParameter(disposition, "name").value_or("");
    part.filename = headerParameter(disposition, "filename");
    part.contentType = part.headers.get("Content-Type").value_or("text/plain");
    parts.push_back(std::move(part));
    // Skips the \r\n only, leaving pos at the delimiter, as the top of the loop expects.
    pos = next + 2;
  }
}

std::map<std::string, std::string> HttpRequest::cookies() const {
  std::map<std::string, std::string> out;
  for (const auto& field : headers.getAll("Cookie")) {
    std::string_view rest = field;
    while (!rest.empty()) {
      auto semi = rest.find(';');
      // With no semicolon left, semi is npos and substr takes the whole rest. For "a=1; b=2" the
      // space before b is trimmed off.
      std::string_view pair = trim(rest.substr(0, semi));
      auto eq = pair.find('=');
      if (eq != std::string_view::npos)
        out[std::string(trim(pair.substr(0, eq)))] = std::string(trim(pair.substr(eq + 1)));
      if (semi == std::string_view::npos) break;
      rest = rest.substr(semi + 1);
    }
  }
  return out;
}

std::map<std::string, std::string> HttpRequest::queryParams() const {
  return parseFormEncoded(query);
}

std::map<std::string, std::string> HttpRequest::formParams() const {
  return parseFormEncoded(body);
}

nlohmann::json HttpRequest::json() const {
  return nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
}

std::vector<MultipartPart> HttpRequest::multipart() const {
  auto type = headers.get("Content-Type").value_or("");
  // The media type has to stand at position 0, ahead of its boundary parameter.
  if (type.find("multipart/form-data") != 0) return {};
  auto boundary = headerParameter(type, "boundary");
  if (!boundary) return {};
  return parseMultipart(body, *boundary);
}

HttpResponse HttpResponse::json(const nlohmann::json& value, int status) {
  // dump() throws when a string in value is not valid UTF-8.
  return text(value.dump(), status, "application/json");
}

HttpResponse HttpResponse::text(std::string body, int status, std::string contentType) {
  HttpResponse r;
  r.status = status;
  r.body = std::move(body);
  r.headers.set("Content-Type", std::move(contentType));
  return r;
}

HttpResponse HttpResponse::empty(int status) {
  HttpResponse r;
  r.status = status;
  return r;
}

HttpResponse HttpResponse::notFound() {
  return json({{"error", "not_found"}}, 404);
}

HttpResponse HttpResponse::redirect(const std::string& location, int status) {
  HttpResponse r = empty(status);
  r.headers.set("Location", location);
  return r;
}

HttpResponse& HttpResponse::setCookie(const std::string& field) {
  // Each cookie needs a Set-Cookie field of its own, so this adds where header() sets.
  headers.add("Set-Cookie", field);
  return *this;
}

HttpResponse& HttpResponse::header(const std::string& name, std::string value) {
  headers.set(name, std::move(value));
  return *this;
}

}  // namespace devserver
