#include "platform/testing/PlatformTest.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/UserDefaults.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <random>
#include <string>

namespace platform::testing {

void ThreadWait::notify() {
  // Under the lock: a change that lands between the waiter's look at its
  // condition and its sleep would otherwise wake nobody.
  std::lock_guard lock(mutex_);
  changed_.notify_all();
}

bool ThreadWait::waitUntil(const std::function<bool()>& condition, Duration limit) {
  std::unique_lock lock(mutex_);
  return changed_.wait_until(lock, std::chrono::steady_clock::now() + limit, condition);
}

std::filesystem::path testOutputDir(const std::string& sub) {
  const char* base = std::getenv("TOLVAN_TEST_OUTPUT_DIR");
  // Only a test executable built without the build's default gets here unset.
  std::filesystem::path dir = std::filesystem::path(base && *base ? base : "test_output") / sub;
  std::filesystem::create_directories(dir);
  return dir;
}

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

ScopedUnsetenv::ScopedUnsetenv(std::string name) : name_(std::move(name)) {
  if (const char* value = std::getenv(name_.c_str())) saved_ = value;
  ::unsetenv(name_.c_str());
}

ScopedUnsetenv::~ScopedUnsetenv() {
  if (saved_) ::setenv(name_.c_str(), saved_->c_str(), 1);
}

}  // namespace platform::testing
