#include "hub/KWManagerCacheOptions.h"

namespace tolvan {

KWManagerCacheOptions KWManagerCacheOptions::withPath(std::string path, rx::Signal<Object> sourceSignal,
                                                      double timeout, bool useRoot) {
  KWManagerCacheOptions opts;
  opts.path = std::move(path);
  opts.sourceSignal = std::move(sourceSignal);
  opts.timeout = timeout;
  opts.useRoot = useRoot;
  return opts;
}

KWManagerCacheOptions KWManagerCacheOptions::withPath(
    std::string path, rx::Signal<Object> sourceSignal, double timeout, bool encrypt,
    std::shared_ptr<const rx::Signal<rx::Unit>> invalidateSignal, bool useDocumentsDirectory, bool useRoot) {
  KWManagerCacheOptions opts = withPath(std::move(path), std::move(sourceSignal), timeout, useRoot);
  opts.encrypt = encrypt;
  opts.invalidateSignal = std::move(invalidateSignal);
  opts.useDocumentsDirectory = useDocumentsDirectory;
  return opts;
}

KWManagerCacheOptions KWManagerCacheOptions::withFullPath(
    std::filesystem::path fullPath, std::string key, rx::Signal<Object> sourceSignal, double timeout,
    bool encrypt, std::shared_ptr<const rx::Signal<rx::Unit>> invalidateSignal) {
  KWManagerCacheOptions opts = withPath(std::move(key), std::move(sourceSignal), timeout);
  opts.fullPath = std::move(fullPath);
  opts.encrypt = encrypt;
  opts.invalidateSignal = std::move(invalidateSignal);
  return opts;
}

}  // namespace tolvan
