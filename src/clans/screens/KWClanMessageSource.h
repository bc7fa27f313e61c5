#pragma once
// The clan chat manager as one open clan chat's list sees it: the chat's
// stored first batch and handing it back, the chat's current view model, the
// manager's live signals (they carry every clan chat's messages, so the list
// filters), the history server's pages, the store's user changes and the
// network monitor a failed gap page waits on. The app implements it over the
// hub; tests script one. Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "chat/KWClanRecords.h"
#include "platform/foundation/Clock.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"
#include "store/KWMessageObjectID.h"

namespace platform::net {
class Reachability;
}

namespace tolvan {

class KWClanChatVM;
class KWMessageVM;

class KWClanMessageSource {
 public:
  using MessagePtr = std::shared_ptr<KWMessageVM>;
  using MessageList = std::vector<MessagePtr>;

  virtual ~KWClanMessageSource() = default;

  // The chat's stored newest messages, oldest first (empty when none).
  virtual MessageList fetchFirstBatchFromMemory(const KWChatObjectID& chat) = 0;
  // At most 20, oldest first; the last becomes the chat's latest message.
  virtual void saveFirstBatch(const MessageList& messages, const KWChatObjectID& chat) = 0;
  // The chat's view model, made when the chat is first met.
  virtual std::shared_ptr<KWClanChatVM> clanChatVMForChatID(const KWChatObjectID& chat) = 0;

  virtual rx::Signal<MessagePtr> didReceiveNewClanMessage() = 0;
  virtual rx::Signal<std::vector<KWMessageObjectID>> didDeleteMessages() = 0;
  virtual rx::Signal<KWClanMessageSendStatusBuilder> didUpdateMessageStatus() = 0;
  virtual rx::Signal<rx::Unit> didUpdateChatList() = 0;
  // Ids of users stored or updated in the store.
  virtual rx::Signal<std::vector<uint64_t>> didUpdateUsers() = 0;

  // One page (up to 20) of the messages before the start (a message id, 0
  // for the newest, and its date) and after the end (an id and date, or 0
  // and none for no bound), oldest first; fails without a start date.
  virtual rx::Signal<MessageList> fetchWithStartID(uint64_t startID,
                                                   std::optional<platform::WallTime> startDate,
                                                   std::optional<platform::WallTime> endDate, uint64_t endID,
                                                   const KWChatObjectID& chat) = 0;
  // What a gap page that failed for want of a network waits on (null: the
  // process's own monitor).
  virtual std::shared_ptr<platform::net::Reachability> reachability() { return nullptr; }
};

}  // namespace tolvan
