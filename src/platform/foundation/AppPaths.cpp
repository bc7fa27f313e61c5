#include "platform/foundation/AppPaths.h"

#include <cstdlib>
#include <mutex>
#include <sys/stat.h>

namespace platform {

namespace {
std::mutex gMutex;
AppPaths* gPaths = nullptr;

void createAreas(const AppPaths& p) {
  std::error_code ec;
  for (const auto& dir : {p.root, p.documents(), p.library(), p.caches(), p.preferences(),
                          p.applicationSupport(), p.temporary(), p.appGroup(), p.privateData()}) {
    std::filesystem::create_directories(dir, ec);
  }
  ::chmod(p.privateData().c_str(), 0700);
}
}  // namespace

std::filesystem::path defaultDataRoot() {
  if (const char* dir = std::getenv("TOLVAN_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tolvan";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "tolvan";
  return std::filesystem::temp_directory_path() / "tolvan";
}

const AppPaths& appPaths() {
  std::lock_guard lock(gMutex);
  if (!gPaths) {
    gPaths = new AppPaths{defaultDataRoot()};
    createAreas(*gPaths);
  }
  return *gPaths;
}

void setDataRoot(const std::filesystem::path& root) {
  std::lock_guard lock(gMutex);
  // Old values stay valid for callers still holding a reference during the switch.
  gPaths = new AppPaths{root};
  createAreas(*gPaths);
}

}  // namespace platform
