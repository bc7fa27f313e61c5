/*
 * Derives the media type, charset and body length from the header fields on each call, caching
 * nothing. An absent header gives an empty string or -1, not an error.
 */
#include "platform/net/HTTPURLResponse.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform::net {
namespace {

std::string trimmedLower(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

std::string HTTPURLResponse::mimeType() const {
  auto type = headers.get("Content-Type");
  if (!type) return {};
  std::string_view v = *type;
  // Without a semicolon find() gives npos and substr() keeps the whole value.
  return trimmedLower(v.substr(0, v.find(';')));
}

std::string HTTPURLResponse::textEncodingName() const {
  auto type = headers.get("Content-Type");
  if (!type) return {};
  // Lower-casing first lets `Charset=` match as well. From `text/html; Charset="UTF-8"; x=1` the
  // steps below keep `"utf-8"`, then drop the quotes.
  std::string lowered = trimmedLower(*type);
  auto pos = lowered.find("charset=");
  if (pos == std::string::npos) return {};
  std::string value = lowered.substr(pos + 8);
  value = value.substr(0, value.find(';'));
  value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
  return trimmedLower(value);
}

int64_t HTTPURLResponse::expectedContentLength() const {
  auto length = headers.get("Content-Length");
  if (!length) return -1;
  int64_t value = -1;
  auto [ptr, ec] = std::from_chars(length->data(), length->data() + length->size(), value);
  // Text that is no number or overflows sets `ec`; `-5` parses, so the sign needs its own test.
  if (ec != std::errc() || value < 0) return -1;
  return value;
}

}  // namespace platform::net
