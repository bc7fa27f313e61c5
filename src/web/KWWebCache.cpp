/*
 * Maps a user id to a directory name, so 10001 gives "web_10001", and passes that bare name to the
 * given factory or to KWCache's own.
 */
#include "web/KWWebCache.h"

#include "util/KWCache.h"

namespace tolvan {

std::string KWWebCache::directoryForUserID(uint64_t userID) {
  return "web_" + std::to_string(userID);
}

std::shared_ptr<KWCache> KWWebCache::initWithUserID(uint64_t userID,
                                                    const CacheWithDirectory& cacheWithDirectory) {
  const auto directory = directoryForUserID(userID);
  return cacheWithDirectory ? cacheWithDirectory(directory) : KWCache::withDirectory(directory);
}

}  // namespace tolvan
