#pragma once
// An X server of a test's own: Xvfb on the first free display number
// (-displayfd), started once per process on first use and stopped at exit,
// with DISPLAY pointing at it. Waits for the server within the test wait
// limit (kTestWaitLimit) and never sleeps. Without Xvfb, or when it does not
// come up, `start` says so and DISPLAY is left as it was.

#include <string>

namespace platform::testing {

class XvfbDisplay {
 public:
  // ":<n>" once the server runs; empty when it could not start.
  static const std::string& start();
};

}  // namespace platform::testing
