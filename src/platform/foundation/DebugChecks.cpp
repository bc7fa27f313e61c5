#include "platform/foundation/DebugChecks.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void debugCheckFailed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: debug check failed: %s\n", file, line, what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform
