/*
 * Keeps an ordered list of scripted faults and hands one to the request that asks for it. set
 * drops the entry with the same method, pattern and query text and puts the new one last, while
 * take gives the first match in that order and uses up its count. One mutex guards the list.
 */
#include "devserver/Faults.h"

#include <algorithm>

#include "devserver/HttpRouter.h"

namespace devserver {

void Faults::set(std::string method, std::string pathPattern, Fault fault) {
  std::lock_guard lock(mutex_);
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) {
                                  return e.method == method && e.pattern == pathPattern &&
                                         e.fault.queryContains == fault.queryContains;
                                }),
                 entries_.end());
  entries_.push_back({std::move(method), std::move(pathPattern), fault});
}

void Faults::clear(const std::string& method, const std::string& pathPattern) {
  std::lock_guard lock(mutex_);
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.method == method && e.pattern == pathPattern; }),
      entries_.end());
}

void Faults::clearAll() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

std::optional<Fault> Faults::take(const std::string& method, const std::string& path,
                                  const std::string& query) {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->method != "*" && it->method != method) continue;
    if (!patternMatches(it->pattern, path)) continue;
    if (query.find(it->fault.queryContains) == std::string::npos) continue;
    Fault fault = it->fault;
    // The copy is taken first because erasing destroys the entry. With times at 2 the first match
    // leaves 1 and the second removes it; -1 never counts down.
    if (it->fault.times > 0 && --it->fault.times == 0) entries_.erase(it);
    return fault;
  }
  return std::nullopt;
}

}  // namespace devserver
