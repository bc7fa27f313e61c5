// Linked into every test executable: run on their own, outside ctest, they
// still find the source tree (resources, test data) they were built from. A
// TOLVAN_SOURCE_DIR already set wins.
#include <cstdlib>

namespace {
const bool kSourceTreeSet = [] { return ::setenv("TOLVAN_SOURCE_DIR", TOLVAN_TEST_SOURCE_DIR, 0) == 0; }();
}  // namespace
