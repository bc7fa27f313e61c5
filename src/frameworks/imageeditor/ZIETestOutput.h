#pragma once
// Test helper: the folder where the editor's tests leave pictures for eyes.
// $TOLVAN_TEST_OUTPUT_DIR when set, else "test-output" beside the test
// program in the build tree; never the working folder, which may be the
// source tree.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tolvan {

inline std::filesystem::path zieTestOutputDir(const std::string& name) {
  namespace fs = std::filesystem;
  const char* base = std::getenv("TOLVAN_TEST_OUTPUT_DIR");
  fs::path root;
  if (base && *base) {
    root = base;
  } else {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    root = (ec ? fs::temp_directory_path() : program.parent_path()) / "test-output";
  }
  const fs::path dir = root / name;
  fs::create_directories(dir);
  return dir;
}

}  // namespace tolvan
