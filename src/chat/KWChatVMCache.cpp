/*
 * Finds or builds the view model for a chat record and keeps cached ones in step with updated and
 * deleted records. Updates touch only chats already cached, since a chat enters the cache through
 * chatVMWithMoxChat alone.
 */
#include "chat/KWChatVMCache.h"

#include "chat/KWChatVM.h"
#include "store/MoxChat.h"

namespace tolvan {

std::shared_ptr<KWChatVM> KWChatVMCache::chatVMWithMoxChat(const MoxChat& chat) {
  if (!chat) return nullptr;
  if (auto vm = find(chat.chatObjectID())) return vm;
  auto vm = std::make_shared<KWChatVM>(chat);
  entries_.insert(vm->chatID(), vm);
  return vm;
}

std::vector<std::shared_ptr<KWChatVM>> KWChatVMCache::chatVMArrWithMoxChatArr(
    const std::vector<MoxChat>& chats) {
  std::vector<std::shared_ptr<KWChatVM>> out;
  out.reserve(chats.size());
  for (const auto& c : chats) {
    // Null records are dropped, so the result can be shorter than the input and positions need not
    // match.
    if (auto vm = chatVMWithMoxChat(c)) out.push_back(std::move(vm));
  }
  return out;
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
