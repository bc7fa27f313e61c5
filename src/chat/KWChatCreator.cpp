#include "chat/KWChatCreator.h"

#include <optional>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWChatLists.h"
#include "chat/KWChatVM.h"
#include "chat/KWChatVMCache.h"
#include "chat/KWMessageElementTexts.h"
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
  std::weak_ptr<MoxCoreDataStack> weakStack = stack_;
  std::weak_ptr<KWChatVMCache> weakChats = chats_;
  return rx::Signal<ChatVMPtr>::create([weakStack, weakChats, id](const rx::Subscriber<ChatVMPtr>& s) {
    auto stack = weakStack.lock();
    if (!stack) {
      s.sendCompleted();
      return rx::Disposable();
    }
    return stack->privateScheduler().schedule([weakStack, weakChats, id, s] {
      auto stack = weakStack.lock();
      if (!stack) return;
      auto& priv = *stack->privateContext();
      std::optional<platform::store::ObjectID> objectID;
      if (auto chat = MoxChat::getOrCreateChat(id, priv)) {
        if (stack->savePrivateContext().ok()) objectID = chat.object()->objectID();
      }
      stack->mainScheduler().schedule([weakStack, weakChats, objectID, s] {
        auto stack = weakStack.lock();
        auto chats = weakChats.lock();
        ChatVMPtr vm;
        if (stack && chats && objectID) {
          auto object = stack->mainContext()->existingObjectWithID(*objectID);
          if (object.ok() && *object) vm = chats->chatVMWithMoxChat(MoxChat(*object));
        }
        s.sendNext(vm);
        s.sendCompleted();
      });
    });
  });
}

rx::Signal<KWChatCreator::ChatVMPtr> KWChatCreator::getOrCreateChatVMWithUserIDSet(
    const std::set<uint64_t>& userIDs) const {
  if (userIDs.empty()) return rx::Signal<ChatVMPtr>::error(nilParamError_);
  if (userIDs.size() == 1) return getOrCreatePrivateChatVMWithUser(*userIDs.begin());

  const std::vector<uint64_t> ids(userIDs.begin(), userIDs.end());
  const std::string name = kwDiscussionName(names_->phrase("ky_label_group_name_prefix"),
                                            names_->userName(names_->currentUserID()).value_or(std::string()),
                                            names_->userNames(ids), nameLimit_);
  KWChatCreator self = *this;
  return createDiscussion_(name, ids).flattenMap([self](uint64_t discussionID) {
    return self.createOnPrivate(KWChatObjectID(discussionID, KWChatVM::kTypeDiscussion))
        .flattenMap([](const ChatVMPtr& vm) {
          return vm ? rx::Signal<ChatVMPtr>::just(vm) : rx::Signal<ChatVMPtr>::error(chatErrorOfCode(2));
        });
  });
}

}  // namespace tolvan
