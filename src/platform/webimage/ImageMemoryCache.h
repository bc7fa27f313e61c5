#pragma once
// Decoded pictures in memory by key, bounded by their pixel bytes (4 per
// pixel): storing one drops the least recently used ones until the total fits
// again, and the newest always stays, even when it alone is over the limit.
// A picture dropped while something else still holds it (a view showing it)
// is found again under its key, and counts again, until the last holder lets
// it go: the budget is what the cache alone keeps, so it can be small without
// a screen in sight decoding its pictures anew.
// Safe to use from any thread. The image cache's memory half, and the memory
// cache of whoever keeps decoded pictures of its own (the emoticons).

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/ui/Forward.h"

namespace platform::webimage {

class ImageMemoryCache {
 public:
  explicit ImageMemoryCache(size_t costLimit) : costLimit_(costLimit) {}
  ImageMemoryCache(const ImageMemoryCache&) = delete;
  ImageMemoryCache& operator=(const ImageMemoryCache&) = delete;

  // The picture for `key`, made the most recently used; null when absent.
  std::shared_ptr<ui::Image> image(const std::string& key) const;
  // Keeps `image` under `key` (replacing what was there); a null image
  // removes the key.
  void store(const std::shared_ptr<ui::Image>& image, const std::string& key);
  void remove(const std::string& key);
  void removeKeysStartingWith(const std::string& prefix);
  void clear();

  size_t cost() const;
  size_t count() const;
  size_t costLimit() const { return costLimit_; }
  static size_t costOf(const ui::Image& image);

 private:
  struct Entry {
    std::shared_ptr<ui::Image> image;
    size_t cost = 0;
    std::list<std::string>::iterator order;
  };
  void removeLocked(const std::string& key);
  void storeLocked(const std::shared_ptr<ui::Image>& image, const std::string& key) const;

  const size_t costLimit_;
  mutable std::mutex mutex_;
  mutable std::list<std::string> order_;  // most recently used first
  mutable std::unordered_map<std::string, Entry> entries_;
  mutable size_t cost_ = 0;
  // Dropped from the budget, perhaps still held elsewhere.
  mutable std::unordered_map<std::string, std::weak_ptr<ui::Image>> dropped_;
  mutable size_t pruneDroppedAt_ = 64;
};

}  // namespace platform::webimage
