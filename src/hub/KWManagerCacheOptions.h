#pragma once
// Describes one entry of a manager's object cache: where it lives (per user
// or global, caches or documents area, or an absolute file), how it is
// fetched, how long a stored value is served without fetching, whether the
// file is encrypted and what invalidates it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform {
class Archivable;
}

namespace tolvan {

struct KWManagerCacheOptions {
  using Object = std::shared_ptr<platform::Archivable>;

  // Relative path below the area; also part of the memory key.
  std::string path;
  // Fetches the value; subscribed anew for every fetch.
  rx::Signal<Object> sourceSignal;
  // Seconds a stored value is served without fetching.
  double timeout = 0;
  bool encrypt = false;
  // Each value deletes the entry. Registrations are told apart by this pointer.
  std::shared_ptr<const rx::Signal<rx::Unit>> invalidateSignal;
  bool useDocumentsDirectory = false;
  bool useRoot = false;
  // Overrides path, useDocumentsDirectory and useRoot for the file (not for the memory key).
  std::optional<std::filesystem::path> fullPath;
  // The classes a stored value may be read back as.
  std::vector<std::string> valueClasses;

  static KWManagerCacheOptions withPath(std::string path, rx::Signal<Object> sourceSignal, double timeout,
                                        bool useRoot = false);
  static KWManagerCacheOptions withPath(std::string path, rx::Signal<Object> sourceSignal, double timeout,
                                        bool encrypt,
                                        std::shared_ptr<const rx::Signal<rx::Unit>> invalidateSignal,
                                        bool useDocumentsDirectory, bool useRoot);
  static KWManagerCacheOptions withFullPath(std::filesystem::path fullPath, std::string key,
                                            rx::Signal<Object> sourceSignal, double timeout, bool encrypt,
                                            std::shared_ptr<const rx::Signal<rx::Unit>> invalidateSignal);
};

}  // namespace tolvan
