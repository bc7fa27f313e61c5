#pragma once
// The chat list of the chats tab: every chat the user can see (buddy chats,
// discussions, the system chat and clan chats), newest first, one
// KWChatElement each. The list is read at creation and again at every
// chat-level change (stored chats, deleted chats, clan chats), except that a
// change that only updates a few chats already listed, which stay listed,
// moves their rows to their new places (the common case: a message arrives
// and its chat goes to the top) without reading 2,000 chats, and the table
// updates those rows alone, not all 2,000 of them; finer changes
// (a shown message, a listed buddy or discussion) only redraw it, and only
// when the changed record is one the rows show. A swipe hides a chat after a
// confirmation; marking all read goes to the chat manager. Taps and scrolling
// go to the delegate, the chats screen.

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "chat/screens/chats/KWChatElement.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "store/KWMessageObjectID.h"
#include "store/KWStoreObserver.h"
#include "ui/elements/RZElementsDatasource.h"

namespace tolvan {

class KWChatVM;
class KWMessageVM;

class KWChatDatasourceDelegate {
 public:
  virtual ~KWChatDatasourceDelegate() = default;
  virtual void chatDatasourceDidSelectChat(const std::shared_ptr<KWChatVM>& /*chat*/) {}
  virtual void chatDatasourceDidEndScoll(RZElementsDatasource& /*datasource*/) {}
  virtual void chatDatasourceDidScroll(RZElementsDatasource& /*datasource*/) {}
  virtual void chatDatasourceDidRefresh(RZElementsDatasource& /*datasource*/) {}
  virtual void chatDatasourceDidUpdateChat(const std::shared_ptr<KWChatVM>& /*chat*/) {}
};

class KWChatDatasource : public RZElementsDatasource, public KWChatElementDelegate {
 public:
  using ChatPtr = std::shared_ptr<KWChatVM>;
  // The platform's standard swipe-to-delete button.
  static constexpr const char* kDeleteActionTitle = "Delete";

  // Reads the chats and follows their changes; the table is not reloaded
  // until refresh.
  static std::shared_ptr<KWChatDatasource> create(const std::shared_ptr<platform::ui::TableView>& tableView,
                                                  std::weak_ptr<KWChatDatasourceDelegate> delegate,
                                                  KWScreenContext context);
  KWChatDatasource();
  ~KWChatDatasource() override;

  void fetch();
  void buildElements() override;
  // The base refresh, then the delegate's chatDatasourceDidRefresh.
  void refresh();
  bool isEmpty() const { return chatVMArr_.empty(); }
  void clearUnreadChats();
  void didSelectChat(const ChatPtr& chat);
  // Asks to confirm, then hides the chat at `row` of the list.
  void hideChatAtRow(int64_t row);

  const std::vector<ChatPtr>& chatVMArr() const { return chatVMArr_; }
  void setChatVMArr(std::vector<ChatPtr> chats);
  const std::unordered_map<KWMessageObjectID, std::shared_ptr<KWMessageVM>>& messageForUpdate() const {
    return messageForUpdate_;
  }
  const std::unordered_set<uint64_t>& userForUpdate() const { return userForUpdate_; }
  const std::unordered_set<uint64_t>& discussionForUpdate() const { return discussionForUpdate_; }
  // How many times the rows were rebuilt (each refresh).
  uint64_t refreshCount() const { return refreshCount_; }
  // How many times the whole list was read (creation and each refetch).
  uint64_t fetchCount() const { return fetchCount_; }

  // --- the table ---
  std::optional<platform::ui::SwipeActionsConfiguration> trailingSwipeActions(
      platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;
  void scrollViewDidScroll(platform::ui::ScrollView&) override;
  void scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;
  void chatElementDidUpdateChat(KWChatElement& element, const ChatPtr& chat) override;

 private:
  void subscribeToChanges();
  // A listed chat's row before and after a change moved it (the same when
  // it stayed).
  struct RowMove {
    int64_t from;
    int64_t to;
  };
  // Takes a chat change set in place of a refetch when every chat it names
  // is listed and stays listed, with the rows it moved in `moves`; false
  // (nothing touched) otherwise.
  bool moveUpdatedChats(const KWChatChangeSet& changes, std::vector<RowMove>& moves);
  // The rows' new order in the tree, and in the table only the rows that
  // moved or changed: each leaves its old place and comes in at its new one
  // with a new cell, the rows between shift with the cells they have.
  void showMovedRows(const std::vector<RowMove>& moves);
  void watchLatestMessage(const ChatPtr& chat);

  std::weak_ptr<KWChatDatasourceDelegate> delegate_;
  KWScreenContext listContext_;
  std::vector<ChatPtr> chatVMArr_;
  // One row per chat, in chatVMArr_'s order, while it matches it; empty
  // when the rows must be made anew.
  RZElement::Elements rows_;
  std::unordered_map<KWMessageObjectID, std::shared_ptr<KWMessageVM>> messageForUpdate_;
  std::unordered_set<uint64_t> userForUpdate_;
  std::unordered_set<uint64_t> discussionForUpdate_;
  // Which entry of messageForUpdate_ each chat put there.
  std::unordered_map<KWChatObjectID, KWMessageObjectID> watchedLatest_;
  uint64_t refreshCount_ = 0;
  uint64_t fetchCount_ = 0;
  std::vector<platform::Subscription> subscriptions_;
};

// The chats newest first; a chat without a latest message time (a clan chat
// whose first message has not come) goes after every dated one, and chats of
// one time keep their order.
void kwSortChatsByLatestMessageTime(std::vector<std::shared_ptr<KWChatVM>>& chats);

// The shown latest messages whose records the store updated take them in;
// true when at least one did.
bool kwApplyShownMessageChanges(std::unordered_map<KWMessageObjectID, std::shared_ptr<KWMessageVM>>& shown,
                                const KWMessageChangeSet& changes);

}  // namespace tolvan
