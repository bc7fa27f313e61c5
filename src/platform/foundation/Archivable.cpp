/*
 * Keeps the process-wide table from class name to decoding factory, with many readers or one
 * writer at a time.
 */
#include "platform/foundation/Archivable.h"

#include <shared_mutex>
#include <unordered_map>

namespace platform {

namespace {
std::shared_mutex gArchivableMutex;
std::unordered_map<std::string, ArchivableFactory>& registry() {
  static auto* map = new std::unordered_map<std::string, ArchivableFactory>();
  return *map;
}
}  // namespace

void registerArchivableClass(const std::string& className, ArchivableFactory factory) {
  std::unique_lock lock(gArchivableMutex);
  registry()[className] = std::move(factory);
}

ArchivableFactory archivableFactory(const std::string& className) {
  std::shared_lock lock(gArchivableMutex);
  auto it = registry().find(className);
  // Returns a copy, so the caller runs the factory without the lock, even if it is replaced
  // meanwhile.
  return it == registry().end() ? ArchivableFactory() : it->second;
}

}  // namespace platform
