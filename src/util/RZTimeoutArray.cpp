/*
 * Keeps the time of the last add for each key and compares it on lookup; expired keys stay stored
 * until removed.
 */
#include "util/RZTimeoutArray.h"

#include <chrono>

namespace tolvan {

void RZTimeoutArray::addObject(const std::string& key) {
  objectTimeMap_[key] = platform::clock().now();
}

bool RZTimeoutArray::containsObject(const std::string& key) const {
  auto it = objectTimeMap_.find(key);
  if (it == objectTimeMap_.end()) return false;
  const double elapsed = std::chrono::duration<double>(platform::clock().now() - it->second).count();
  // With a time-out of 1 s, a key is present at 0.9 s and absent at exactly 1 s.
  return elapsed < timeout_;
}

}  // namespace tolvan
