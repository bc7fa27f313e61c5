#pragma once
// The response of an HTTP load: final URL (after redirects), status and
// header fields, and what the phone derives from them.

#include <cstdint>
#include <string>

#include "platform/net/HTTPHeaders.h"

namespace platform::net {

struct HTTPURLResponse {
  std::string url;
  int statusCode = 0;
  HTTPHeaders headers;

  // "text/html" of "text/html; charset=utf-8", lower-case; empty when absent.
  std::string mimeType() const;
  // "utf-8" of the same; empty when absent.
  std::string textEncodingName() const;
  // Content-Length, or -1 when unknown.
  int64_t expectedContentLength() const;
};

}  // namespace platform::net
