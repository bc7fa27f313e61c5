/*
 * Chooses the app's data root and creates the folders under it. The root is settled on the first
 * appPaths() call unless setDataRoot came first, and one mutex guards both the current pointer and
 * the list of roots. Replaced roots are never freed, which keeps returned references valid.
 */
#include "platform/foundation/AppPaths.h"

#include <sys/stat.h>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {
std::mutex gMutex;
AppPaths* gPaths = nullptr;
// Every root set stays allocated: callers may still hold a reference to an
// earlier one while the root is switched.
std::vector<std::unique_ptr<AppPaths>>& allRoots() {
  static auto* roots = new std::vector<std::unique_ptr<AppPaths>>();
  return *roots;
}
// Call with gMutex held. The list may reallocate, but each AppPaths has its own heap allocation,
// so its address stays put.
AppPaths* keep(std::filesystem::path root) {
  allRoots().push_back(std::make_unique<AppPaths>(AppPaths{std::move(root)}));
  return allRoots().back().get();
}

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
  // A variable that is set but empty counts as unset, here and below.
  if (const char* dir = std::getenv("TOLVAN_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "tolvan";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "tolvan";
  return std::filesystem::temp_directory_path() / "tolvan";
}

const AppPaths& appPaths() {
  std::lock_guard lock(gMutex);
  if (!gPaths) {
    gPaths = keep(defaultDataRoot());
    createAreas(*gPaths);
  }
  return *gPaths;
}

void setDataRoot(const std::filesystem::path& root) {
  std::lock_guard lock(gMutex);
  gPaths = keep(root);
  createAreas(*gPaths);
}

}  // namespace platform
