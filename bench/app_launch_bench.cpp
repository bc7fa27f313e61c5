// Launch to the end of the hub's construction (the transports and every
// manager created), beside the natural limit: a process whose main is empty.
// Both are measured as whole processes (this program runs itself as the
// child), so the figure is launch cost over bare process start.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "hub/KWClientStream.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

extern char** environ;

namespace {

std::string gSelf;
std::filesystem::path gDataRoot;

void runChild(const char* mode) {
  const std::string root = "--data-root=" + gDataRoot.string();
  char* argv[] = {gSelf.data(), const_cast<char*>(mode), const_cast<char*>(root.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, gSelf.c_str(), nullptr, nullptr, argv, environ) != 0) std::abort();
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

void BM_ProcessEmptyMain(benchmark::State& state) {
  for (auto _ : state) runChild("--child-empty");
}
BENCHMARK(BM_ProcessEmptyMain)->Unit(benchmark::kMillisecond);

void BM_ProcessLaunchToHub(benchmark::State& state) {
  for (auto _ : state) runChild("--child-hub");
}
BENCHMARK(BM_ProcessLaunchToHub)->Unit(benchmark::kMillisecond);

// The hub alone, in this process.
void BM_HubConstruction(benchmark::State& state) {
  platform::setDataRoot(gDataRoot);
  platform::RunLoop::main().bindToCurrentThread();
  for (auto _ : state) {
    auto hub = tolvan::KWClientStream::create();
    benchmark::DoNotOptimize(hub.get());
  }
  platform::RunLoop::main().reset();
}
BENCHMARK(BM_HubConstruction)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--child-empty") == 0) return 0;
  if (argc >= 3 && std::strcmp(argv[1], "--child-hub") == 0) {
    platform::setDataRoot(argv[2] + std::strlen("--data-root="));
    platform::RunLoop::main().bindToCurrentThread();
    auto hub = tolvan::KWClientStream::create();
    return hub ? 0 : 1;
  }
  gSelf = std::filesystem::canonical("/proc/self/exe").string();
  gDataRoot = std::filesystem::temp_directory_path() / ("tolvan-launch-bench-" + std::to_string(::getpid()));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(gDataRoot, ec);
  return 0;
}
