/*
 * Keeps a copy of each recorded request under one mutex. Queries return copies, so callers can
 * read them while recording goes on; count() and last() are built on matching().
 */
#include "devserver/RequestLog.h"

namespace devserver {

void RequestLog::record(const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(request);
}

std::vector<HttpRequest> RequestLog::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<HttpRequest> RequestLog::matching(const std::string& method, const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<HttpRequest> out;
  for (const auto& r : requests_) {
    // The path must be equal in full; only the method has a wildcard.
    if ((method == "*" || r.method == method) && r.path == path) out.push_back(r);
  }
  return out;
}

size_t RequestLog::count(const std::string& method, const std::string& path) const {
  // No lock here: matching() takes the mutex, which is not recursive, so locking it first would
  // deadlock.
  return matching(method, path).size();
}

std::optional<HttpRequest> RequestLog::last(const std::string& method, const std::string& path) const {
  auto all = matching(method, path);
  if (all.empty()) return std::nullopt;
  return all.back();
}

size_t RequestLog::size() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

void RequestLog::clear() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

}  // namespace devserver
