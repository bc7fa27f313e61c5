#pragma once
// A URL request as the phone's loading system takes it: URL, method, header
// fields, an optional body (bytes or a file to stream), a time-out and a cache
// policy, plus properties that interception handlers use to mark their own loads.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/net/HTTPHeaders.h"

namespace platform::net {

enum class CachePolicy {
  UseProtocolCachePolicy,
  ReloadIgnoringLocalCacheData,
};

// The load failed because the body was longer than maxResponseBytes.
inline constexpr int64_t kURLErrorDataLengthExceedsMaximum = -1103;

struct URLRequest {
  URLRequest() = default;
  explicit URLRequest(std::string url_) : url(std::move(url_)) {}

  std::string url;
  std::string method = "GET";
  HTTPHeaders headers;
  std::optional<Bytes> body;
  // Streamed from disk instead of `body` (upload tasks from a file).
  std::optional<std::filesystem::path> bodyFile;
  // The idle interval: the load fails with "timed out" (-1001) when no bytes
  // come or go for this long (zero: never).
  Duration timeout = std::chrono::seconds(60);
  // A deadline for the whole load from resume(), however busy (zero: none).
  Duration totalTimeout = Duration::zero();
  CachePolicy cachePolicy = CachePolicy::UseProtocolCachePolicy;
  // Send cookies from the shared store and keep the ones the response sets.
  bool shouldHandleCookies = true;
  // false: a redirect is delivered as the response, for callers that judge
  // where it points before they go there.
  bool followsRedirects = true;
  // The most body bytes read; a longer body fails the load with
  // kURLErrorDataLengthExceedsMaximum (zero: no cap).
  size_t maxResponseBytes = 0;
  // A connection of its own, closed afterwards. The loader sends a request
  // again, unasked, when a reused connection dies under it; a request whose
  // body must reach the server at most once (a range of an upload) asks for
  // a fresh connection, on which that never happens.
  bool freshConnection = false;
  // Interception markers (see URLProtocol); never sent.
  std::map<std::string, std::string> properties;

  void setHeader(std::string_view name, std::string value) { headers.set(name, std::move(value)); }
  std::optional<std::string> header(std::string_view name) const { return headers.get(name); }
  void setBody(Bytes bytes) { body = std::move(bytes); }
  void setBody(std::string_view text) { body = toBytes(text); }

  bool operator==(const URLRequest& other) const;
};

}  // namespace platform::net
