#pragma once
// Paging a chat's history for the chat screens: older pages from the store
// with the request that fills their holes in the server's ids, older history
// from the server once the store is exhausted, and a chat's image messages
// for the image viewer. Works through the chat manager's message-list
// request, which stores what the server returns; holds the manager weakly
// and keeps no state of its own. Main loop only.

#include <cstdint>
#include <memory>
#include <vector>

#include "chat/KWChatFetchResult.h"
#include "rx/Signal.h"
#include "store/KWChatObjectID.h"
#include "store/MoxMessage.h"

namespace tolvan {

class KWChatManager;
class KWMessageElementVM;
class KWMessageVM;
class MoxDataMessageRange;

class KWMessageHistoryPager {
 public:
  using MessageVMPtr = std::shared_ptr<KWMessageVM>;

  explicit KWMessageHistoryPager(std::weak_ptr<KWChatManager> manager) : manager_(std::move(manager)) {}

  // Up to `limit` stored messages before the offset (newest first), with a
  // cold request for the holes between them and the offset, or none.
  KWChatFetchResult fetchSortedBeforeOffsetMessage(const MessageVMPtr& offset, uint64_t limit) const;
  // The number of visible older messages the server sent; 0 without offset.
  rx::Signal<uint64_t> fetchToCoreDataBeforeOffsetMessage(const MessageVMPtr& offset, uint64_t limit) const;
  // The chat's oldest confirmed message up to the offset's time, else its
  // first confirmed one after it: where older history starts on the server.
  MoxMessage nearestVerifiedMessage(const MessageVMPtr& offset) const;
  // Asks the server range after range further back from `from` until
  // `limit` visible messages arrived or the chat's history ends; sends their
  // number. Cold; each subscription asks again.
  rx::Signal<uint64_t> fetchFromServerBeforeMessage(const MoxMessage& from, uint64_t limit) const;
  // The image elements (and image app messages) of a chat, oldest first.
  std::vector<std::shared_ptr<KWMessageElementVM>> fetchImageMessageForChatID(
      const KWChatObjectID& chat) const;
  // The stored messages of a range (bounds inclusive), in no order.
  std::vector<MoxMessage> fetchMessageArrWithRange(const MoxDataMessageRange& range) const;

 private:
  rx::Signal<uint64_t> fetchFromServerBefore(KWMessageObjectID from, uint64_t limit) const;

  std::weak_ptr<KWChatManager> manager_;
};

}  // namespace tolvan
