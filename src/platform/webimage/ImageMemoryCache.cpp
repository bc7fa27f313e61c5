/*
 * Keeps decoded pictures under string keys within a byte budget. Each entry knows its cost and its
 * place in the recency list, so a lookup can move it to the front and an overflow can drop from
 * the back. What overflows stays reachable through a weak pointer, and a lookup that finds it
 * alive stores it again. One mutex guards this state; the methods ending in Locked need the caller
 * to hold it already.
 */
#include "platform/webimage/ImageMemoryCache.h"

#include <algorithm>

#include "platform/ui/AnimatedImage.h"
#include "platform/ui/Image.h"

namespace platform::webimage {

size_t ImageMemoryCache::costOf(const ui::Image& image) {
  // Negative sizes count as zero: cast to size_t they would become huge costs.
  const auto w = static_cast<size_t>(image.pixelWidth() > 0 ? image.pixelWidth() : 0);
  const auto h = static_cast<size_t>(image.pixelHeight() > 0 ? image.pixelHeight() : 0);
  // A GIF's first frame brings its animation along: the most that can hold.
  const size_t animation = image.animatedImage() ? image.animatedImage()->maximumMemoryCost() : 0;
  return w * h * 4 + animation;
}

std::shared_ptr<ui::Image> ImageMemoryCache::image(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = entries_.find(key); it != entries_.end()) {
    // Splicing keeps the node's iterator valid, so the position stored in the entry stays right.
    order_.splice(order_.begin(), order_, it->second.order);
    return it->second.image;
  }
  auto dropped = dropped_.find(key);
  if (dropped == dropped_.end()) return nullptr;
  auto image = dropped->second.lock();
  dropped_.erase(dropped);
  if (image) storeLocked(image, key);  // in use again: the most recent
  return image;
}

void ImageMemoryCache::store(const std::shared_ptr<ui::Image>& image, const std::string& key) {
  std::lock_guard lock(mutex_);
  // The old entry goes first: emplace would leave it in place while its key and cost were added a
  // second time.
  removeLocked(key);
  if (image) storeLocked(image, key);
}

void ImageMemoryCache::storeLocked(const std::shared_ptr<ui::Image>& image, const std::string& key) const {
  dropped_.erase(key);
  order_.push_front(key);
  const size_t cost = costOf(*image);
  entries_.emplace(key, Entry{image, cost, order_.begin()});
  cost_ += cost;
  // With a limit of 800 and pictures of 400, a third makes 1200, so the back one goes and 800
  // remain.
  while (cost_ > costLimit_ && order_.size() > 1) {
    auto last = entries_.find(order_.back());
    dropped_[last->first] = last->second.image;
    cost_ -= last->second.cost;
    entries_.erase(last);
    order_.pop_back();
  }
  // Dropped pictures nobody holds any more are forgotten now and then.
  if (dropped_.size() >= pruneDroppedAt_) {
    std::erase_if(dropped_, [](const auto& item) { return item.second.expired(); });
    // 40 survivors put the next sweep at 80 entries, 10 put it at 64.
    pruneDroppedAt_ = std::max<size_t>(64, dropped_.size() * 2);
  }
}

void ImageMemoryCache::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  removeLocked(key);
}

void ImageMemoryCache::removeKeysStartingWith(const std::string& prefix) {
  std::lock_guard lock(mutex_);
  for (auto it = order_.begin(); it != order_.end();) {
    const std::string& key = *it++;  // the node may go below
    if (key.starts_with(prefix)) removeLocked(std::string(key));
  }
  std::erase_if(dropped_, [&](const auto& item) { return item.first.starts_with(prefix); });
}

void ImageMemoryCache::removeLocked(const std::string& key) {
  dropped_.erase(key);
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  cost_ -= it->second.cost;
  order_.erase(it->second.order);
  entries_.erase(it);
}

void ImageMemoryCache::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  order_.clear();
  dropped_.clear();
  cost_ = 0;
}

size_t ImageMemoryCache::cost() const {
  std::lock_guard lock(mutex_);
  return cost_;
}

size_t ImageMemoryCache::count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace platform::webimage
