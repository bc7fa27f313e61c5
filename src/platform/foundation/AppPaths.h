#pragma once
// The app's data root and the areas under it that the phone gives an app:
// documents, library (with caches and preferences), temporary files and the
// shared app-group container.

#include <filesystem>

namespace platform {

struct AppPaths {
  std::filesystem::path root;
  std::filesystem::path documents() const { return root / "Documents"; }
  std::filesystem::path library() const { return root / "Library"; }
  std::filesystem::path caches() const { return root / "Library" / "Caches"; }
  std::filesystem::path preferences() const { return root / "Library" / "Preferences"; }
  std::filesystem::path applicationSupport() const { return root / "Library" / "Application Support"; }
  std::filesystem::path temporary() const { return root / "tmp"; }
  std::filesystem::path appGroup() const { return root / "AppGroup"; }
  // Private files such as keychain items (mode 0700 folder).
  std::filesystem::path privateData() const { return root / "Private"; }
};

// The root in force: set by setDataRoot, else $TOLVAN_DATA_DIR, else
// $XDG_DATA_HOME/tolvan, else ~/.local/share/tolvan.
const AppPaths& appPaths();
// Sets the root (the --data-dir option, tests) and creates its areas.
void setDataRoot(const std::filesystem::path& root);
// The default root from the environment, as described above.
std::filesystem::path defaultDataRoot();

}  // namespace platform
