/*
 * Keeps one shared view model per message id, building it from the record on the first request.
 * Later store changes are written into that same object, and deletion drops just the cache's
 * reference, so screens still holding the object keep it.
 */
#include "chat/KWMessageVMCache.h"

#include "chat/KWMessageVM.h"
#include "store/MoxMessage.h"

namespace tolvan {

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
    // Null records are dropped, so the result can be shorter than the input.
    if (auto vm = messageVMWithMoxMessage(m)) out.push_back(std::move(vm));
  }
  return out;
}

void KWMessageVMCache::insert(std::shared_ptr<KWMessageVM> vm) {
  // Copied first, because the move below may empty vm before its id is read.
  const KWMessageObjectID id = vm->messageID();
  entries_.insert(id, std::move(vm));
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
