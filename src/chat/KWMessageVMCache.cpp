#include "chat/KWMessageVMCache.h"

#include "chat/KWMessageVM.h"
#include "store/MoxMessage.h"

namespace tolvan {

KWMessageVMCache::KWMessageVMCache(uint64_t userID, size_t capacity)
    : userID_(userID), capacity_(capacity == 0 ? 1 : capacity) {}

void KWMessageVMCache::bindToUser(uint64_t userID) {
  if (userID == userID_) return;
  userID_ = userID;
  entries_.clear();
  order_.clear();
}

std::shared_ptr<KWMessageVM> KWMessageVMCache::find(const KWMessageObjectID& id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second;
}

std::shared_ptr<KWMessageVM> KWMessageVMCache::messageVMWithMoxMessage(const MoxMessage& message) {
  if (!message) return nullptr;
  if (auto vm = find(message.messageObjectID())) return vm;
  auto vm = std::make_shared<KWMessageVM>(message);
  insert(vm);
  return vm;
}

std::vector<std::shared_ptr<KWMessageVM>> KWMessageVMCache::messageVMArrWithMoxMessageArr(
    const std::vector<MoxMessage>& messages) {
  std::vector<std::shared_ptr<KWMessageVM>> out;
  out.reserve(messages.size());
  for (const auto& m : messages) {
    if (auto vm = messageVMWithMoxMessage(m)) out.push_back(std::move(vm));
  }
  return out;
}

void KWMessageVMCache::insert(std::shared_ptr<KWMessageVM> vm) {
  const KWMessageObjectID id = vm->messageID();
  auto [it, inserted] = entries_.insert_or_assign(id, std::move(vm));
  if (!inserted) return;
  order_.push_back(id);
  evictIfFull();
}

void KWMessageVMCache::evictIfFull() {
  while (entries_.size() > capacity_ && !order_.empty()) {
    entries_.erase(order_.front());
    order_.pop_front();
  }
  // Keys of deleted entries linger in the order list; drop them when it grows.
  if (order_.size() > 2 * capacity_) {
    std::deque<KWMessageObjectID> live;
    for (const auto& id : order_) {
      if (entries_.count(id)) live.push_back(id);
    }
    order_.swap(live);
  }
}

void KWMessageVMCache::processMessageChanges(const std::vector<MoxMessage>& updated) {
  for (const auto& m : updated) {
    if (!m) continue;
    if (auto vm = find(m.messageObjectID())) vm->updateWithMessage(m);
  }
}

void KWMessageVMCache::processDeletedMessage(const std::vector<KWMessageObjectID>& ids) {
  for (const auto& id : ids) entries_.erase(id);
}

}  // namespace tolvan
