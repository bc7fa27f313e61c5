/*
 * Works out the directory afresh on each call, so a changed override or environment variable
 * counts from the next lookup. The first source that applies wins.
 */
#include "platform/foundation/Resources.h"

#include <cstdlib>
#include <mutex>

namespace platform {

namespace {
std::mutex gResourcesMutex;
std::filesystem::path gOverride;

bool isDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}
}  // namespace

std::filesystem::path resourcesDirectory() {
  {
    std::lock_guard lock(gResourcesMutex);
    if (!gOverride.empty()) return gOverride;
  }
  if (const char* dir = std::getenv("TOLVAN_RESOURCES_DIR"); dir && *dir) return dir;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // This candidate must exist to win; the paths from the environment are returned unchecked.
  if (!ec && isDir(exe.parent_path() / "resources")) return exe.parent_path() / "resources";
  if (const char* src = std::getenv("TOLVAN_SOURCE_DIR"); src && *src)
    return std::filesystem::path(src) / "resources";
  // Last resort, returned even if no such directory exists.
  return std::filesystem::current_path(ec) / "resources";
}

void setResourcesDirectory(const std::filesystem::path& dir) {
  std::lock_guard lock(gResourcesMutex);
  gOverride = dir;
}

}  // namespace platform
