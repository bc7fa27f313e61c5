#include "platform/net/TrustSettings.h"

#include <mutex>

namespace platform::net {
namespace {
std::mutex gMutex;
std::optional<std::filesystem::path> gCAFile;
}  // namespace

std::optional<std::filesystem::path> TrustSettings::caFile() {
  std::lock_guard lock(gMutex);
  return gCAFile;
}

void TrustSettings::setCAFile(std::optional<std::filesystem::path> path) {
  std::lock_guard lock(gMutex);
  gCAFile = std::move(path);
}

}  // namespace platform::net
