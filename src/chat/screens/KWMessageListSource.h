#pragma once
// The chat engine as one chat's message list sees it: the message signals,
// the store's user updates and buddy-list changes, and the history pages
// (store first, then the server). The app implements it over the hub's chat
// manager and history pager; tests give a scripted one. Main loop only.
// `KWMessageListSources` makes one for a screen: a port the chat feature's
// module implements over its hub.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "chat/KWChatFetchResult.h"
#include "chat/KWChatIdentifiers.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWMessageObjectID.h"

namespace tolvan {

class KWChatVM;
class KWMessageVM;

class KWMessageListSource {
 public:
  using MessageVMPtr = std::shared_ptr<KWMessageVM>;
  using MessageVMList = std::vector<MessageVMPtr>;

  virtual ~KWMessageListSource() = default;

  // Gaps in a chat's server ids are the engine's to find and fill: what it
  // fetches comes here as new messages.
  virtual rx::Signal<MessageVMList> didReceiveNewMessages() = 0;
  virtual rx::Signal<KWMessageUpdateInfo> didUpdateMessages() = 0;
  virtual rx::Signal<std::vector<KWMessageObjectID>> didDeleteMessages() = 0;
  // Ids of stored users whose record was updated.
  virtual rx::Signal<std::vector<uint64_t>> didUpdateUsers() = 0;
  virtual rx::Signal<rx::Unit> didUpdateBuddyList() = 0;

  // The chat's latest message, or null.
  virtual MessageVMPtr latestMessageVM(KWChatVM& chat) = 0;
  // Up to `limit` stored messages before the offset, with the request for their holes.
  virtual KWChatFetchResult fetchSortedBeforeOffsetMessage(const MessageVMPtr& offset, uint64_t limit) = 0;
  // Older messages from the server into the store; sends how many visible ones came.
  virtual rx::Signal<uint64_t> fetchToCoreDataBeforeOffsetMessage(const MessageVMPtr& offset,
                                                                  uint64_t limit) = 0;
  // The messenger's logins (one value at once while logged in, then one per
  // login), after which a failed request is asked again; none: no retry.
  virtual std::optional<rx::Signal<rx::Unit>> onTCPLogin() { return std::nullopt; }
};

class KWMessageListSources {
 public:
  virtual ~KWMessageListSources() = default;
  // The engine side of one chat's message list.
  virtual std::shared_ptr<KWMessageListSource> makeSource() const = 0;
};

}  // namespace tolvan
