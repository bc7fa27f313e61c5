#pragma once
// Where the app's shipped files (resources/) are found: $TOLVAN_RESOURCES_DIR,
// else "resources" next to the executable, else the source tree's resources/
// under $TOLVAN_SOURCE_DIR (set for tests).

#include <filesystem>
#include <string_view>

namespace platform {

std::filesystem::path resourcesDirectory();
// Overrides the search (tests); an empty path restores it.
void setResourcesDirectory(const std::filesystem::path& dir);
inline std::filesystem::path resourcePath(std::string_view name) {
  return resourcesDirectory() / name;
}

}  // namespace platform
