#include "platform/foundation/RelocationPages.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Whether this process has the page at `address` in memory (its page map's
// present bit; no privilege needed for that bit).
bool resident(uintptr_t address) {
  const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  uint64_t entry = 0;
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const bool read = ::pread(fd, &entry, sizeof entry, static_cast<off_t>(address / page * sizeof entry)) ==
                    static_cast<ssize_t>(sizeof entry);
  ::close(fd);
  return !read || (entry >> 63) != 0;
}

// The tables of the libraries this test runs with (the C++ runtime's fills
// pages of its own) go: their pages leave the process, and binding symbols
// afterwards (a library opened now, a function looked up) still works.
TEST(RelocationPagesTest, TheLoadersTablesLeaveMemoryAndLoadingStillWorks) {
  const auto released = releaseRelocationTablePages();
  ASSERT_FALSE(released.empty());
  for (const auto& range : released) {
    EXPECT_EQ(range.length % static_cast<size_t>(sysconf(_SC_PAGESIZE)), 0u);
    EXPECT_FALSE(resident(range.address)) << std::hex << range.address;
  }
  void* library = ::dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  auto* cube = reinterpret_cast<double (*)(double)>(::dlsym(library, "cbrt"));
  ASSERT_NE(cube, nullptr);
  EXPECT_DOUBLE_EQ(cube(27.0), 3.0);
  ::dlclose(library);
  EXPECT_FALSE(releaseRelocationTablePages().empty());
}

}  // namespace
}  // namespace platform
