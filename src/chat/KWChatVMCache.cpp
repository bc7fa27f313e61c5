#include "chat/KWChatVMCache.h"

#include "chat/KWChatVM.h"
#include "store/MoxChat.h"

namespace tolvan {

KWChatVMCache::KWChatVMCache(uint64_t userID, size_t capacity)
    : userID_(userID), capacity_(capacity == 0 ? 1 : capacity) {}

void KWChatVMCache::bindToUser(uint64_t userID) {
  if (userID == userID_) return;
  userID_ = userID;
  entries_.clear();
  order_.clear();
}

std::shared_ptr<KWChatVM> KWChatVMCache::find(const KWChatObjectID& id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second;
}

std::shared_ptr<KWChatVM> KWChatVMCache::chatVMWithMoxChat(const MoxChat& chat) {
  if (!chat) return nullptr;
  if (auto vm = find(chat.chatObjectID())) return vm;
  auto vm = std::make_shared<KWChatVM>(chat);
  insert(vm);
  return vm;
}

std::vector<std::shared_ptr<KWChatVM>> KWChatVMCache::chatVMArrWithMoxChatArr(const std::vector<MoxChat>& chats) {
  std::vector<std::shared_ptr<KWChatVM>> out;
  out.reserve(chats.size());
  for (const auto& c : chats) {
    if (auto vm = chatVMWithMoxChat(c)) out.push_back(std::move(vm));
  }
  return out;
}

void KWChatVMCache::insert(std::shared_ptr<KWChatVM> vm) {
  const KWChatObjectID id = vm->chatID();
  auto [it, inserted] = entries_.insert_or_assign(id, std::move(vm));
  if (!inserted) return;
  order_.push_back(id);
  while (entries_.size() > capacity_ && !order_.empty()) {
    entries_.erase(order_.front());
    order_.pop_front();
  }
  // Keys of deleted entries linger in the order list; drop them when it grows.
  if (order_.size() > 2 * capacity_) {
    std::deque<KWChatObjectID> live;
    for (const auto& key : order_) {
      if (entries_.count(key)) live.push_back(key);
    }
    order_.swap(live);
  }
}

void KWChatVMCache::processChatChanges(const std::vector<MoxChat>& updated) {
  for (const auto& c : updated) {
    if (!c) continue;
    if (auto vm = find(c.chatObjectID())) vm->updateWithChat(c);
  }
}

void KWChatVMCache::processDeletedChats(const std::vector<KWChatObjectID>& ids) {
  for (const auto& id : ids) entries_.erase(id);
}

}  // namespace tolvan
