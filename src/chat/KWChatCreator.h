#pragma once
// Getting or creating chats for the screens that open one: a chat by id, the
// one-to-one chat with a user, or a new discussion with several users. The
// store work runs on the private context through the store's private
// scheduler (which drops it once the user has changed, so such a signal then
// sends nothing); the view model is built back on the main thread from the
// chat cache.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "rx/Signal.h"
#include "store/KWChatObjectID.h"

namespace tolvan {

class KWChatVM;
class KWChatVMCache;
class KWMessageTextContext;
class MoxCoreDataStack;

class KWChatCreator {
 public:
  using ChatVMPtr = std::shared_ptr<KWChatVM>;
  // Creates a discussion on the server and sends its id.
  using CreateDiscussion =
      std::function<rx::Signal<uint64_t>(const std::string& name, const std::vector<uint64_t>& memberIDs)>;

  static constexpr size_t kDefaultNameLimit = 40;

  KWChatCreator(std::weak_ptr<MoxCoreDataStack> stack, std::shared_ptr<KWChatVMCache> chats,
                std::shared_ptr<const KWMessageTextContext> names, CreateDiscussion createDiscussion,
                platform::Error nilParamError, size_t nameLimit = kDefaultNameLimit);

  // Sends the chat's view model and completes; absent when the store could
  // not hold the chat.
  rx::Signal<ChatVMPtr> getOrCreateChatWithChatID(KWChatObjectID id) const;
  rx::Signal<ChatVMPtr> getOrCreatePrivateChatVMWithUser(uint64_t userID) const;
  // No users fails with the nil-parameter error; one opens the private chat;
  // more create a discussion named after its members and fail with the chat
  // error 2 when its chat cannot be stored.
  rx::Signal<ChatVMPtr> getOrCreateChatVMWithUserIDSet(const std::set<uint64_t>& userIDs) const;

 private:
  rx::Signal<ChatVMPtr> createOnPrivate(KWChatObjectID id) const;

  std::weak_ptr<MoxCoreDataStack> stack_;
  std::shared_ptr<KWChatVMCache> chats_;
  std::shared_ptr<const KWMessageTextContext> names_;
  CreateDiscussion createDiscussion_;
  platform::Error nilParamError_;
  size_t nameLimit_;
};

}  // namespace tolvan
