/*
 * Answers the avatar view's questions from a discussion or clan view model, a null model giving 0,
 * no owner or an empty list, and finds a chat's latest message.
 */
#include "chat/screens/chats/KWChatAvatarSubjects.h"

#include "chat/KWClanChatVM.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/chats/KWChatListChats.h"
#include "hub/KWScreenContext.h"
#include "store/KWClanVM.h"
#include "store/KWDiscussionVM.h"

namespace tolvan {

uint64_t KWChatAvatarDiscussion::discussionId() const {
  return vm_ ? vm_->discussionID() : 0;
}

uint64_t KWChatAvatarDiscussion::ownerID() const {
  return vm_ ? vm_->ownerID() : 0;
}

std::vector<uint64_t> KWChatAvatarDiscussion::memberIDArr() const {
  return vm_ ? vm_->memberIDArr() : std::vector<uint64_t>{};
}

uint64_t KWChatAvatarClan::clanId() const {
  return vm_ ? vm_->clanID() : 0;
}

std::optional<uint64_t> KWChatAvatarClan::ownerMemberID() const {
  // A clan without an owner answers none, not 0.
  if (!vm_ || !vm_->owner()) return std::nullopt;
  return vm_->owner()->memberID();
}

std::vector<uint64_t> KWChatAvatarClan::memberIDs() const {
  return vm_ ? vm_->memberIDArr() : std::vector<uint64_t>{};
}

std::shared_ptr<KWMessageVM> kwLatestMessageOfChat(const KWScreenContext& context, KWChatVM& chat) {
  // A clan chat is told by its dynamic type, and the port is not asked for it.
  if (auto* clan = dynamic_cast<KWClanChatVM*>(&chat)) return clan->latestMsg();
  auto latest = context.port<KWChatListChats>();
  // Without the port a stored chat counts as having no latest message.
  return latest ? latest->latestMessageVM(chat) : nullptr;
}

}  // namespace tolvan
