#pragma once
// Every request the devserver received, in order, so tests can assert on what
// a client sent (headers, cookies, bodies). Thread-safe.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/HttpMessage.h"

namespace devserver {

class RequestLog {
 public:
  void record(const HttpRequest& request);
  std::vector<HttpRequest> requests() const;
  // Requests whose method and path match ("*" for any method).
  std::vector<HttpRequest> matching(const std::string& method, const std::string& path) const;
  size_t count(const std::string& method, const std::string& path) const;
  std::optional<HttpRequest> last(const std::string& method, const std::string& path) const;
  size_t size() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<HttpRequest> requests_;
};

}  // namespace devserver
