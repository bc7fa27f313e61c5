// Linked into every test executable: run on their own, outside ctest, they
// still find the source tree (resources, test data) they were built from, and
// leave their pictures in the build's test output folder rather than in the
// folder they were started from. Variables already set win.
#include <cstdlib>

namespace {
const bool kSourceTreeSet = [] {
  return ::setenv("TOLVAN_SOURCE_DIR", TOLVAN_TEST_SOURCE_DIR, 0) == 0 &&
         ::setenv("TOLVAN_TEST_OUTPUT_DIR", TOLVAN_TEST_OUTPUT_DIR, 0) == 0;
}();
}  // namespace
