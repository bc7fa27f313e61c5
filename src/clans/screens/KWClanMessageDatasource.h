#pragma once
// The message list of an open clan chat. Clan messages stay outside the
// messenger store, so the list gathers them itself:
//  - the chat's first batch (the newest 20 the clan chat manager keeps) shows
//    at once when the screen opens;
//  - older history comes from the history server a page of 20 at a time,
//    always one page ahead of the user: the next page waits in a buffer and
//    shows when the user reaches the top;
//  - when the chat's latest message is newer than the batch, it shows at the
//    bottom at once and the messages between are fetched page by page and
//    placed by their times (a page that fails for want of a network is asked
//    again when the network comes back);
//  - new, withdrawn and restated messages and chat list changes follow from
//    the manager's signals, senders' new names and pictures from the store.
// Placing, sections, rows, scrolling and the rows' taps are the chat list's
// (KWNonSystemMessageDatasource). Leaving the chat hands the newest 20 shown
// back as the chat's first batch. Main loop only.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "chat/screens/KWNonSystemMessageDatasource.h"
#include "platform/foundation/WeakSelf.h"
#include "rx/Subject.h"

namespace tolvan {

class KWClanChatVM;
class KWClanMessageSource;
struct KWClanMessageSendStatusBuilder;

class KWClanMessageDatasource : public KWNonSystemMessageDatasource {
 public:
  using KWNonSystemMessageDatasource::KWNonSystemMessageDatasource;
  static constexpr uint64_t kNoPageRequest = std::numeric_limits<uint64_t>::max();

  static std::shared_ptr<KWClanMessageDatasource> create(
      std::shared_ptr<KWChatVM> chat, const std::shared_ptr<platform::ui::TableView>& tableView,
      std::weak_ptr<KWMessageProtocol> delegate, std::weak_ptr<KWMessageBaseDatasourceDelegate> listDelegate,
      std::shared_ptr<KWClanMessageSource> source, KWScreenContext context,
      std::weak_ptr<KWOverrideNextResponderProtocol> responder = {});
  ~KWClanMessageDatasource() override;

  const std::shared_ptr<KWClanChatVM>& clanChat() const { return clanChat_; }
  const MessageVMList& fetchedMessage() const { return fetchedMessage_; }
  // The start id of the page request in flight, kNoPageRequest while none is.
  uint64_t currentRequestingMsgID() const { return currentRequestingMsgID_; }
  bool addFetchedMessageToCurrentList() const { return addFetchedMessageToCurrentList_; }
  bool fetchingGap() const { return fetchingGap_; }

  // --- Loading ---
  void fetchMoreMessageFromServer();
  void fetchMoreMessagesIfNeeded() override;

  // --- For the screen ---
  // The newest 20 shown become the chat's first batch (nothing when empty).
  void saveLatestBatch();
  void listWillDisappear() override { saveLatestBatch(); }
  // Every picture of the list, oldest first: images and picture app messages.
  std::optional<std::vector<std::shared_ptr<KWMessageElementVM>>> imageMessageVMArr() const override;
  std::shared_ptr<KWMessageDatasourceElementBase> datasourceElementForMessageElement(
      const KWMessageElementVM& element) override;

  // --- The manager's signals (public for tests) ---
  void didReceiveNewClanMessage(const MessageVMPtr& message);
  void didUpdateMessageStatus(const KWClanMessageSendStatusBuilder& status);
  void didUpdateChatList();

 private:
  void showFirstBatch();
  void subscribeToSource();
  void didReceivePage(const MessageVMList& page);
  // When the chat's latest message is newer than the newest shown, shows it
  // and fetches the messages between; true when it did.
  bool checkGap();
  void fetchGap(MessageVMPtr newer, MessageVMPtr older);
  void didReceiveGapPage(const MessageVMList& page, const MessageVMPtr& newer, const MessageVMPtr& older);
  MessageVMPtr newestVerifiedMessage() const;
  MessageVMPtr oldestVerifiedMessage() const;
  std::shared_ptr<RZElement> topRow() const;

  std::shared_ptr<KWClanMessageSource> source_;
  std::shared_ptr<KWClanChatVM> clanChat_;
  MessageVMList fetchedMessage_;
  uint64_t currentRequestingMsgID_ = kNoPageRequest;
  bool addFetchedMessageToCurrentList_ = false;
  bool scrollToBottomWhenAddFetch_ = false;
  bool fetchingGap_ = false;
  // A gap whose fetch gave up (newer and older bound): asked for again at
  // the next chat list change.
  std::optional<std::pair<MessageVMPtr, MessageVMPtr>> unfilledGap_;
  // Fires when the list goes: it ends a gap fetch's retries.
  rx::Subject<rx::Unit> released_;
};

}  // namespace tolvan
