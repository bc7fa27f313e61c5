#pragma once
// The page store of one user: a KWCache on the directory "web_" followed by
// the user's id in decimal, so that pages stored for one user are never
// served to another. The static-file store every user shares is the
// directory kStaticFilesDirectory.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tolvan {

class KWCache;

class KWWebCache {
 public:
  static constexpr const char* kStaticFilesDirectory = "web_static_files_v1";
  using CacheWithDirectory = std::function<std::shared_ptr<KWCache>(const std::string& directory)>;

  static std::string directoryForUserID(uint64_t userID);
  // Through `cacheWithDirectory`; unset: KWCache::withDirectory.
  static std::shared_ptr<KWCache> initWithUserID(uint64_t userID,
                                                 const CacheWithDirectory& cacheWithDirectory = {});
};

}  // namespace tolvan
