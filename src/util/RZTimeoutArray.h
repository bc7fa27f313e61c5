#pragma once
// A set of keys that count as present for a fixed time after they were last
// added (suppressing repeats, such as vibrations less than 1 s apart). Time
// comes from the platform clock. Used from one thread by its owner.

#include <string>
#include <unordered_map>

#include "platform/foundation/Clock.h"

namespace tolvan {

class RZTimeoutArray {
 public:
  explicit RZTimeoutArray(double timeoutSeconds) : timeout_(timeoutSeconds) {}

  void addObject(const std::string& key);
  // True while less than the time-out has passed since the key was last added.
  bool containsObject(const std::string& key) const;
  void removeObject(const std::string& key) { objectTimeMap_.erase(key); }
  double timeout() const { return timeout_; }

 private:
  std::unordered_map<std::string, platform::WallTime> objectTimeMap_;
  double timeout_;
};

}  // namespace tolvan
