/*
 * Turns a chat id, a user or a set of users into a chat view model. A chat already in the main
 * context is answered from the cache at once; otherwise the record is made on the private context
 * and looked up again on the main one. Several users first go through the discussion request,
 * whose id then takes the same private path.
 */
#include "chat/KWChatCreator.h"

#include <optional>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWChatLists.h"
#include "chat/KWChatVM.h"
#include "chat/KWChatVMCache.h"
#include "chat/KWMessageElementTexts.h"
#include "store/KWStoreWrite.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"

namespace tolvan {

KWChatCreator::KWChatCreator(std::weak_ptr<MoxCoreDataStack> stack, std::shared_ptr<KWChatVMCache> chats,
                             std::shared_ptr<const KWMessageTextContext> names,
                             CreateDiscussion createDiscussion, platform::Error nilParamError,
                             size_t nameLimit)
    : stack_(std::move(stack)),
      chats_(std::move(chats)),
      names_(std::move(names)),
      createDiscussion_(std::move(createDiscussion)),
      nilParamError_(std::move(nilParamError)),
      nameLimit_(nameLimit) {}

// The lookup runs during the call, not on subscription, and reads the main context, so call it on
// the main thread.
rx::Signal<KWChatCreator::ChatVMPtr> KWChatCreator::getOrCreateChatWithChatID(KWChatObjectID id) const {
  if (auto stack = stack_.lock()) {
    if (auto chat = MoxChat::fetchChat(id, *stack->mainContext())) {
      return rx::Signal<ChatVMPtr>::just(chats_->chatVMWithMoxChat(chat));
    }
  }
  return createOnPrivate(id);
}

rx::Signal<KWChatCreator::ChatVMPtr> KWChatCreator::getOrCreatePrivateChatVMWithUser(uint64_t userID) const {
  return getOrCreateChatWithChatID(KWChatObjectID(userID, KWChatVM::kTypeBuddy));
}

rx::Signal<KWChatCreator::ChatVMPtr> KWChatCreator::createOnPrivate(KWChatObjectID id) const {
  using Created = std::optional<platform::store::ObjectID>;
  // Weak copies, so a pending signal keeps neither the store nor the cache alive.
  std::weak_ptr<MoxCoreDataStack> weakStack = stack_;
  std::weak_ptr<KWChatVMCache> weakChats = chats_;
  return kwStoreWrite<Created>(weakStack,
                               [id](MoxCoreDataStack& stack) -> Created {
                                 auto chat = MoxChat::getOrCreateChat(id, *stack.privateContext());
                                 // A record belongs to its context, so only its object id crosses
                                 // to the main one.
                                 return chat ? Created(chat.object()->objectID()) : std::nullopt;
                               })
      .map([weakStack, weakChats](const Created& objectID) {
        auto stack = weakStack.lock();
        auto chats = weakChats.lock();
        ChatVMPtr vm;
        // A store or cache that is gone, an absent id and a failed lookup all leave the view model
        // null, and that null is still sent as a value.
        if (stack && chats && objectID) {
          auto object = stack->mainContext()->existingObjectWithID(*objectID);
          if (object.ok() && *object) vm = chats->chatVMWithMoxChat(MoxChat(*object));
        }
        return vm;
      });
}

rx::Signal<KWChatCreator::ChatVMPtr> KWChatCreator::getOrCreateChatVMWithUserIDSet(
    const std::set<uint64_t>& userIDs) const {
  if (userIDs.empty()) return rx::Signal<ChatVMPtr>::error(nilParamError_);
  if (userIDs.size() == 1) return getOrCreatePrivateChatVMWithUser(*userIDs.begin());

  // The set yields each id once in ascending order, so 3 and 2 are sent as 2, 3.
  const std::vector<uint64_t> ids(userIDs.begin(), userIDs.end());
  const std::string name = kwDiscussionName(names_->phrase("ky_label_group_name_prefix"),
                                            names_->userName(names_->currentUserID()).value_or(std::string()),
                                            names_->userNames(ids), nameLimit_);
  // The continuation runs when the request answers, perhaps after this object is gone, so it holds
  // a copy instead of `this`.
  KWChatCreator self = *this;
  return createDiscussion_(name, ids).flattenMap([self](uint64_t discussionID) {
    return self.createOnPrivate(KWChatObjectID(discussionID, KWChatVM::kTypeDiscussion))
        .flattenMap([](const ChatVMPtr& vm) {
          // Turns the null into an error here; the one-user path above passes it on as a value.
          return vm ? rx::Signal<ChatVMPtr>::just(vm) : rx::Signal<ChatVMPtr>::error(chatErrorOfCode(2));
        });
  });
}

}  // namespace tolvan
