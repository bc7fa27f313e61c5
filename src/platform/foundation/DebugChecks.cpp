#include "platform/foundation/DebugChecks.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

void debugCheckFailed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: debug check failed: %s\n", file, line, what);
  std::fflush(stderr);
  // The check names the rule; the raw stack names who broke it (addr2line
  // turns the addresses into lines). No symbolizer here: it can block a
  // thread that fails while another holds its lock, and the abort matters most.
  void* frames[48];
  backtrace_symbols_fd(frames, backtrace(frames, 48), STDERR_FILENO);
  std::abort();
}

}  // namespace platform
