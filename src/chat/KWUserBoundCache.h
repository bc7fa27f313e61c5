#pragma once
// The storage of the view-model caches: bound to one user (binding another
// empties it, so a user switch never shows one user's objects to the next)
// and bounded to `capacity` entries, the oldest going first.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

namespace tolvan {

template <class Key, class Value>
class KWUserBoundCache {
 public:
  KWUserBoundCache(uint64_t userID, size_t capacity)
      : userID_(userID), capacity_(capacity == 0 ? 1 : capacity) {}

  uint64_t userID() const { return userID_; }
  void bindToUser(uint64_t userID) {
    if (userID == userID_) return;
    userID_ = userID;
    entries_.clear();
    order_.clear();
  }

  std::shared_ptr<Value> find(const Key& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second;
  }

  void insert(const Key& key, std::shared_ptr<Value> value) {
    auto [it, inserted] = entries_.insert_or_assign(key, std::move(value));
    if (!inserted) return;
    order_.push_back(key);
    while (entries_.size() > capacity_ && !order_.empty()) {
      entries_.erase(order_.front());
      order_.pop_front();
    }
    // Keys of erased entries linger in the order list; drop them when it grows.
    if (order_.size() > 2 * capacity_) {
      std::deque<Key> live;
      for (const auto& k : order_)
        if (entries_.count(k)) live.push_back(k);
      order_.swap(live);
    }
  }

  void erase(const Key& key) { entries_.erase(key); }

  size_t size() const { return entries_.size(); }
  size_t capacity() const { return capacity_; }

 private:
  uint64_t userID_;
  size_t capacity_;
  std::unordered_map<Key, std::shared_ptr<Value>> entries_;
  std::deque<Key> order_;  // insertion order, for eviction
};

}  // namespace tolvan
