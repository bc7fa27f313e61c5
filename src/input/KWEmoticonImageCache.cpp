/*
 * Keeps the entry map, the recency list and the running cost in step. Each entry stores an
 * iterator to its key in the list, so a hit or removal needs no list search.
 */
#include "input/KWEmoticonImageCache.h"

#include "platform/ui/Image.h"

namespace tolvan {

size_t KWEmoticonImageCache::costOf(const platform::ui::Image& image) {
  // Clamped before use, since a negative size cast to size_t would become enormous.
  const auto w = static_cast<size_t>(image.pixelWidth() > 0 ? image.pixelWidth() : 0);
  const auto h = static_cast<size_t>(image.pixelHeight() > 0 ? image.pixelHeight() : 0);
  return w * h * 4;
}

KWEmoticonImageCache::ImagePtr KWEmoticonImageCache::objectForKey(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  // Splicing moves the node without invalidating the stored iterator.
  uses_.splice(uses_.begin(), uses_, it->second.use);
  return it->second.image;
}

void KWEmoticonImageCache::setObject(const std::string& key, ImagePtr image) {
  // Taking the old entry out first counts a replaced key once and makes a null image a removal.
  if (auto it = entries_.find(key); it != entries_.end()) {
    totalCost_ -= it->second.cost;
    uses_.erase(it->second.use);
    entries_.erase(it);
  }
  if (!image) return;
  const size_t cost = costOf(*image);
  uses_.push_front(key);
  entries_[key] = Entry{std::move(image), cost, uses_.begin()};
  totalCost_ += cost;
  while (totalCost_ > totalCostLimit_ && uses_.size() > 1) {
    auto oldest = entries_.find(uses_.back());
    totalCost_ -= oldest->second.cost;
    entries_.erase(oldest);
    uses_.pop_back();
  }
}

}  // namespace tolvan
