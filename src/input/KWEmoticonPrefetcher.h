#pragma once
// The chat body decoder's image prefetcher, owned by the emoticon manager:
// sticker and emoticon URLs a decoded body names are checked against the
// image library's cache on the decoding thread, and those it lacks are
// handed to the manager's prefetch on the main loop, each URL once while
// its first request is pending.

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "protocol/body/KWMessageBodyCodec.h"

namespace tolvan {

class KWEmoticonManager;

class KWEmoticonPrefetcher final : public KWImagePrefetcher,
                                   public std::enable_shared_from_this<KWEmoticonPrefetcher> {
 public:
  explicit KWEmoticonPrefetcher(std::weak_ptr<KWEmoticonManager> manager) : manager_(std::move(manager)) {}

  bool hasCachedImage(const std::string& url) const override;
  void prefetch(const std::string& url) override;

 private:
  std::weak_ptr<KWEmoticonManager> manager_;
  std::mutex mutex_;
  std::set<std::string> pending_;
};

}  // namespace tolvan
