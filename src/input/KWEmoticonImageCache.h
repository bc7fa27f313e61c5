#pragma once
// The emoticon manager's memory cache of decoded pictures, md5 to image,
// held under a total cost: a picture costs its decoded bytes (4 per pixel),
// and putting one in drops the least recently used ones until the total
// fits again (the newest always stays). Main loop only, like the manager.

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWEmoticonImageCache {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  static constexpr size_t kDefaultTotalCostLimit = 10'240'000;

  explicit KWEmoticonImageCache(size_t totalCostLimit = kDefaultTotalCostLimit)
      : totalCostLimit_(totalCostLimit) {}

  // The picture for `key`, made the most recently used; null when absent.
  ImagePtr objectForKey(const std::string& key);
  void setObject(const std::string& key, ImagePtr image);
  size_t totalCost() const { return totalCost_; }
  size_t totalCostLimit() const { return totalCostLimit_; }
  size_t count() const { return entries_.size(); }
  static size_t costOf(const platform::ui::Image& image);

 private:
  struct Entry {
    ImagePtr image;
    size_t cost = 0;
    std::list<std::string>::iterator use;
  };
  size_t totalCostLimit_;
  size_t totalCost_ = 0;
  std::list<std::string> uses_;  // most recent first
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace tolvan
