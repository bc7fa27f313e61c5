#include "platform/testing/PlatformTest.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/UserDefaults.h"

#include <unistd.h>
#include <atomic>
#include <random>
#include <string>

namespace platform::testing {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto candidate = base / ("tolvan-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                             "-" + std::to_string(rd() % 100000));
    std::error_code ec;
    if (std::filesystem::create_directory(candidate, ec)) {
      path_ = candidate;
      break;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void PlatformTest::SetUp() {
  clock_ = std::make_shared<ManualClock>();
  setClock(clock_);
  RunLoop::main().bindToCurrentThread();
  RunLoop::main().reset();
  temp_ = std::make_unique<TempDir>();
  setDataRoot(temp_->path() / "data");
}

void PlatformTest::TearDown() {
  // Each test starts with user defaults read from its own data root.
  UserDefaults::resetStandardUserDefaults();
  RunLoop::main().reset();
  setClock(nullptr);
  temp_.reset();
}

}  // namespace platform::testing
