/*
 * Keeps the chat list as two parallel arrays, chatVMArr_ and rows_, beside the ids whose changes
 * must redraw it. A full read goes through fetch and setChatVMArr, and buildElements then makes
 * the rows anew. A small chat update goes through moveUpdatedChats, which edits both arrays in
 * step, and showMovedRows, which carries the same moves into the element tree and the table.
 * subscribeToChanges chooses the path as each change comes. create must set the context first,
 * since reading and subscribing both take their ports from it.
 */
#include "chat/screens/chats/KWChatDatasource.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "chat/KWChatVM.h"
#include "chat/KWClanChatVM.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/chats/KWChatAvatarSubjects.h"
#include "chat/screens/chats/KWChatListChats.h"
#include "chat/screens/chats/KWChatListClans.h"
#include "chat/screens/chats/KWChatListDiscussions.h"
#include "chat/screens/chats/KWChatListNavigation.h"
#include "chat/screens/chats/KWChatListStoreChanges.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/ViewController.h"
#include "store/MoxChat.h"
#include "store/MoxMessage.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

namespace {

// The kind of change does not matter here: an inserted, updated or deleted record counts alike,
// and the first watched id ends the search.
template <class Set, class Changes>
bool anyChangedIn(const Set& watched, const Changes& changes) {
  for (const auto& [kind, objects] : changes) {
    for (const auto& [id, object] : objects) {
      if (watched.count(id)) return true;
    }
  }
  return false;
}

}  // namespace

void kwSortChatsByLatestMessageTime(std::vector<std::shared_ptr<KWChatVM>>& chats) {
  std::stable_sort(chats.begin(), chats.end(), [](const auto& a, const auto& b) {
    const auto& ta = a->latestMessageTime();
    const auto& tb = b->latestMessageTime();
    // Two undated chats compare as equal, which keeps the order strict as the sort requires. Times
    // 9:00, none, 11:00 come out as 11:00, 9:00, none.
    if (!ta || !tb) return ta.has_value() && !tb.has_value();
    return *ta > *tb;
  });
}

bool kwApplyShownMessageChanges(std::unordered_map<KWMessageObjectID, std::shared_ptr<KWMessageVM>>& shown,
                                const KWMessageChangeSet& changes) {
  // Records inserted or deleted are passed over; a new latest message reaches the list as a change
  // of its chat.
  auto it = changes.find(KWStoreChangeKind::Updated);
  if (it == changes.end()) return false;
  bool matched = false;
  for (const auto& [id, object] : it->second) {
    auto found = shown.find(id);
    if (found == shown.end()) continue;
    // The view model is changed in place, so its entry in the map stays under the same key.
    found->second->updateWithMessage(MoxMessage(object));
    matched = true;
  }
  return matched;
}

std::shared_ptr<KWChatDatasource> KWChatDatasource::create(
    const std::shared_ptr<platform::ui::TableView>& tableView,
    std::weak_ptr<KWChatDatasourceDelegate> delegate, KWScreenContext context) {
  auto ds = std::make_shared<KWChatDatasource>();
  ds->listContext_ = std::move(context);
  ds->setUp(tableView, {}, false);
  ds->fetch();
  ds->delegate_ = std::move(delegate);
  // Changes are followed after the first read, so a handler meets a filled list and its watched
  // ids.
  ds->subscribeToChanges();
  return ds;
}

KWChatDatasource::KWChatDatasource() = default;
KWChatDatasource::~KWChatDatasource() = default;

void KWChatDatasource::fetch() {
  ++fetchCount_;
  const auto& context = listContext_;
  std::vector<ChatPtr> chats;
  if (context.port<KWChatListChats>()) chats = context.port<KWChatListChats>()->chatListSortedByTime();
  if (context.findPort<KWChatListClans>()) {
    for (auto& clan : context.findPort<KWChatListClans>()->clanChatArr()) chats.push_back(clan);
  }
  // Nulls go before the sort, because its comparison and setChatVMArr both dereference each chat.
  std::erase(chats, nullptr);
  // Clan chats were appended last and the sort is stable, so a clan chat follows a stored chat of
  // the same time.
  kwSortChatsByLatestMessageTime(chats);
  setChatVMArr(std::move(chats));
}

void KWChatDatasource::setChatVMArr(std::vector<ChatPtr> chats) {
  chatVMArr_ = std::move(chats);
  // Empty rows no longer match the count of a non-empty list, which is how buildElements knows to
  // make new ones.
  rows_.clear();
  userForUpdate_.clear();
  discussionForUpdate_.clear();
  messageForUpdate_.clear();
  watchedLatest_.clear();
  for (const auto& chat : chatVMArr_) {
    const uint32_t type = chat->chatID().chatType();
    // For a buddy chat the chat's id is also the buddy's user id, so it goes among the watched
    // users.
    if (type == KWChatVM::kTypeBuddy) userForUpdate_.insert(chat->chatID().chatID());
    if (type == KWChatVM::kTypeDiscussion) discussionForUpdate_.insert(chat->chatID().chatID());
    watchLatestMessage(chat);
  }
}

void KWChatDatasource::watchLatestMessage(const ChatPtr& chat) {
  // The chat's previous message is dropped first; otherwise an update to a message no longer shown
  // would still redraw the list.
  if (auto it = watchedLatest_.find(chat->chatID()); it != watchedLatest_.end()) {
    messageForUpdate_.erase(it->second);
    watchedLatest_.erase(it);
  }
  if (auto latest = kwLatestMessageOfChat(listContext_, *chat)) {
    watchedLatest_[chat->chatID()] = latest->messageID();
    // A discussion's row depends on its latest sender too. Earlier senders stay watched until the
    // next full read, since the same id may be there for a buddy or another discussion.
    if (chat->chatID().chatType() == KWChatVM::kTypeDiscussion) userForUpdate_.insert(latest->fromUserID());
    messageForUpdate_[latest->messageID()] = latest;
  }
}

bool KWChatDatasource::moveUpdatedChats(const KWChatChangeSet& changes, std::vector<RowMove>& moves) {
  // Past a few chats (marking all read) one read of the list costs less
  // than moving rows one by one.
  constexpr size_t kMostMoved = 16;
  auto isListed = listContext_.port<KWChatListChats>();
  // Rows and chats are edited below by the same index, so they must match one to one before
  // anything moves.
  if (!isListed || rows_.size() != chatVMArr_.size()) return false;
  for (const auto& [kind, objects] : changes) {
    // An inserted or deleted chat needs the full read; a kind present with no objects does not.
    if (kind != KWStoreChangeKind::Updated && !objects.empty()) return false;
  }
  moves.clear();
  auto updated = changes.find(KWStoreChangeKind::Updated);
  // Nothing to move still counts as handled: showMovedRows then leaves the tree and table alone
  // but tells the delegate.
  if (updated == changes.end() || updated->second.empty()) return true;
  if (updated->second.size() > kMostMoved) return false;

  struct Moved {
    size_t row;
    MoxChat record;
  };
  std::vector<Moved> moved;
  for (const auto& [id, object] : updated->second) {
    MoxChat record(object);
    // A chat that the update takes out of the list, such as one just hidden, cannot be handled as
    // a move.
    if (!isListed->isInChatList(record)) return false;
    auto it = std::find_if(chatVMArr_.begin(), chatVMArr_.end(),
                           [&id = id](const ChatPtr& chat) { return chat->chatID() == id; });
    if (it == chatVMArr_.end()) return false;
    // Up to here the list is untouched, so each false above leaves it whole for the refetch.
    moved.push_back({size_t(it - chatVMArr_.begin()), record});
  }

  // Out of the list last row first, so the rows still to take keep their
  // places; then each back where its time now puts it.
  std::sort(moved.begin(), moved.end(), [](const Moved& a, const Moved& b) { return a.row > b.row; });
  std::vector<std::pair<ChatPtr, std::shared_ptr<RZElement>>> taken;
  for (const auto& m : moved) {
    // Going from the last row up keeps m.row a row of the old list: with rows 1 and 3 changed, 3
    // is taken first and row 1 has not shifted. The 0 is filled in when the row goes back.
    moves.push_back({int64_t(m.row), 0});
    ChatPtr chat = chatVMArr_[m.row];
    // The chat engine's cache may not have taken the record yet.
    chat->updateWithChat(m.record);
    watchLatestMessage(chat);
    // The row's element is kept and put back later, so its delegate and tap handler need no new
    // setup.
    taken.emplace_back(std::move(chat), rows_[m.row]);
    chatVMArr_.erase(chatVMArr_.begin() + std::ptrdiff_t(m.row));
    rows_.erase(rows_.begin() + std::ptrdiff_t(m.row));
  }
  for (size_t k = 0; k < taken.size(); ++k) {
    auto& [chat, row] = taken[k];
    // Before the first chat that is not newer: a chat of the same time as
    // others is the one that changed last.
    const auto& time = chat->latestMessageTime();
    auto at = std::find_if(chatVMArr_.begin(), chatVMArr_.end(), [&](const ChatPtr& other) {
      const auto& t = other->latestMessageTime();
      // An undated chat goes before the first undated one. A chat of 10:00 put into 11:00, 10:00,
      // 9:00 lands at index 1, ahead of its equal.
      return !t || (time && *t <= *time);
    });
    // The index is taken before the insert, which invalidates the iterator.
    const auto index = at - chatVMArr_.begin();
    chatVMArr_.insert(at, std::move(chat));
    rows_.insert(rows_.begin() + index, std::move(row));
    // The rows put back before this one and at or below it shift down.
    for (size_t j = 0; j < k; ++j) {
      // This makes each `to` a row of the finished list. Say rows 0 and 1 change to 11:58 and
      // 11:55 above a chat of 11:00: row 1 goes back first, at 0; row 0 then also goes in at 0 and
      // pushes the earlier move's `to` from 0 to 1.
      if (moves[j].to >= index) ++moves[j].to;
    }
    moves[k].to = index;
  }
  return true;
}

// Expects chatVMArr_ and rows_ to be in their new order already, as moveUpdatedChats leaves them.
void KWChatDatasource::showMovedRows(const std::vector<RowMove>& moves) {
  ++refreshCount_;
  auto table = tableView();
  if (!moves.empty()) {
    const auto& sections = rootElement()->sections();
    // The tree's section takes the same moves: copying the whole list into
    // it again would cost a count change per row of a long list.
    std::vector<std::pair<size_t, size_t>> fromTo;
    for (const auto& m : moves) fromTo.emplace_back(size_t(m.from), size_t(m.to));
    auto inStep = [&](const RZSectionElement& section) {
      return std::all_of(moves.begin(), moves.end(), [&](const RowMove& m) {
        // Looks at the moved rows alone, which keeps the check short on a long list; the index is
        // in range only because the row counts are compared first.
        return section.rows()[size_t(m.to)] == rows_[size_t(m.to)];
      });
    };
    // With one section the moves are tried on it in place. A different row count, a refused move
    // or a moved row out of step falls back to copying rows_ whole.
    if (sections.size() != 1)
      rootElement()->setSections({RZSectionElement::create(rows_)});
    else if (auto& section = *sections.front();
             section.rows().size() != rows_.size() || !section.moveRows(fromTo) || !inStep(section))
      section.setRows(rows_);
  }
  if (table && !moves.empty()) {
    std::vector<platform::ui::IndexPath> from, to;
    for (const auto& m : moves) {
      from.push_back(platform::ui::IndexPath::forRow(m.from, 0));
      to.push_back(platform::ui::IndexPath::forRow(m.to, 0));
    }
    // One update holds both steps because `from` counts rows of the old list and `to` rows of the
    // new one. The tree is already in its new order by now.
    table->beginUpdates();
    table->deleteRows(from, platform::ui::TableViewRowAnimation::None);
    table->insertRows(to, platform::ui::TableViewRowAnimation::None);
    table->endUpdates();
  }
  if (auto d = delegate_.lock()) d->chatDatasourceDidRefresh(*this);
}

void KWChatDatasource::buildElements() {
  // When the counts match, the existing elements are used again, so a plain redraw or a move makes
  // no new ones.
  if (rows_.size() != chatVMArr_.size()) {
    auto weak = platform::weakSelf(this);
    rows_.clear();
    rows_.reserve(chatVMArr_.size());
    for (const auto& chat : chatVMArr_) {
      auto element = KWChatElement::create(chat, listContext_);
      element->setDelegate(weak);
      // The tap holds the chat and not a row number, so it still opens the right chat after the
      // row has moved. The datasource is held weakly because it owns the rows that hold this
      // handler.
      element->setOnTap([weak, chat](RZElement&) {
        if (auto self = weak.lock()) self->didSelectChat(chat);
      });
      rows_.push_back(std::move(element));
    }
  }
  rootElement()->setSections({RZSectionElement::create(rows_)});
}

void KWChatDatasource::refresh() {
  ++refreshCount_;
  // The base refresh runs first, so the delegate is told after it has finished.
  RZElementsDatasource::refresh();
  if (auto d = delegate_.lock()) d->chatDatasourceDidRefresh(*this);
}

void KWChatDatasource::clearUnreadChats() {
  auto update = listContext_.port<KWChatListChats>();
  // The rows redraw through the store's changes.
  if (update) kw_subscribeEmpty(update->updateAllToLatest());
}

void KWChatDatasource::didSelectChat(const ChatPtr& chat) {
  if (auto d = delegate_.lock(); d && chat) d->chatDatasourceDidSelectChat(chat);
}

void KWChatDatasource::chatElementDidUpdateChat(KWChatElement&, const ChatPtr& chat) {
  if (auto d = delegate_.lock()) d->chatDatasourceDidUpdateChat(chat);
}

void KWChatDatasource::hideChatAtRow(int64_t row) {
  // The row number comes from a swipe button made earlier, and the list may have become shorter
  // since.
  if (row < 0 || row >= static_cast<int64_t>(chatVMArr_.size())) return;
  // The chat is taken now: the hide acts on the row that was swiped, even
  // when the list changes while the question is up.
  const KWChatObjectID chatID = chatVMArr_[static_cast<size_t>(row)]->chatID();
  const auto& context = listContext_;
  auto alert = KWAlertViewController::alertWithMessage(kwPhraseOf(listContext_, "ky_delete_confirm_msg"));
  // The button holds the chat's id and the port, so hiding needs neither this datasource nor a row
  // number.
  alert->addButtonTitleWithTitle(kwPhraseOf(listContext_, "ky_chat_hide"),
                                 [chatID, remove = context.port<KWChatListChats>()] {
                                   if (remove) kw_subscribeEmpty(remove->removeChatFromChatList(chatID));
                                 });
  alert->addCancelButtonOnTap({});
  // Without the navigation port the question is not shown and nothing is hidden.
  if (auto port = context.port<KWChatListNavigation>()) port->presentOnFrontMost(alert);
}

std::optional<platform::ui::SwipeActionsConfiguration> KWChatDatasource::trailingSwipeActions(
    platform::ui::TableView&, const platform::ui::IndexPath& ip) {
  auto weak = platform::weakSelf(this);
  const int64_t row = ip.row;
  auto hide = std::make_shared<platform::ui::ContextualAction>(
      platform::ui::ContextualAction::Style::Destructive, kDeleteActionTitle,
      [weak, row](platform::ui::ContextualAction&, platform::ui::View&, std::function<void(bool)> done) {
        if (auto self = weak.lock()) self->hideChatAtRow(row);
        // Reports the action done once the question has been put, whatever the user then answers.
        if (done) done(true);
      });
  platform::ui::SwipeActionsConfiguration config;
  config.actions.push_back(hide);
  // A full swipe still asks first.
  config.performsFirstActionWithFullSwipe = false;
  return config;
}

void KWChatDatasource::scrollViewDidScroll(platform::ui::ScrollView&) {
  if (auto d = delegate_.lock()) d->chatDatasourceDidScroll(*this);
}

void KWChatDatasource::scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) {
  // A drag that goes on gliding is reported by scrollViewDidEndDecelerating instead, so one scroll
  // gives one end notice.
  if (willDecelerate) return;
  if (auto d = delegate_.lock()) d->chatDatasourceDidEndScoll(*this);
}

void KWChatDatasource::scrollViewDidEndDecelerating(platform::ui::ScrollView&) {
  if (auto d = delegate_.lock()) d->chatDatasourceDidEndScoll(*this);
}

void KWChatDatasource::subscribeToChanges() {
  const auto& context = listContext_;
  // The subscriptions belong to this object, so their handlers hold it weakly and do nothing once
  // it is gone.
  auto weak = platform::weakSelf(this);
  auto refetch = [weak] {
    if (auto self = weak.lock()) {
      self->fetch();
      self->refresh();
    }
  };
  if (context.port<KWChatListStoreChanges>()) {
    subscriptions_.push_back(context.port<KWChatListStoreChanges>()->notifMessage().subscribeNext(
        [weak](const KWMessageChangeSet& changes) {
          auto self = weak.lock();
          // The changed records are taken in before the redraw, and a change to messages not shown
          // costs no redraw.
          if (self && kwApplyShownMessageChanges(self->messageForUpdate_, changes)) self->refresh();
        }));
  }
  if (context.port<KWChatListStoreChanges>()) {
    subscriptions_.push_back(context.port<KWChatListStoreChanges>()->notifChat().subscribeNext(
        [weak, refetch](const KWChatChangeSet& changes) {
          auto self = weak.lock();
          if (!self) return;
          std::vector<RowMove> moves;
          // The cheap path is tried first; false means the list must be read again.
          if (self->moveUpdatedChats(changes, moves))
            self->showMovedRows(moves);
          else
            refetch();
        }));
  }
  if (context.port<KWChatListChats>()) {
    // The deleted ids are not looked at: the new read leaves those chats out by itself.
    subscriptions_.push_back(context.port<KWChatListChats>()->didDeleteChat().subscribeNext(
        [refetch](const std::vector<KWChatObjectID>&) { refetch(); }));
  }
  if (context.port<KWChatListStoreChanges>()) {
    subscriptions_.push_back(context.port<KWChatListStoreChanges>()->notifUser().subscribeNext(
        [weak](const KWIDChangeSet& changes) {
          auto self = weak.lock();
          // A changed user redraws the list when it is a listed buddy or a watched discussion
          // sender.
          if (self && !self->userForUpdate_.empty() && anyChangedIn(self->userForUpdate_, changes))
            self->refresh();
        }));
  }
  if (context.port<KWChatListStoreChanges>()) {
    subscriptions_.push_back(context.port<KWChatListStoreChanges>()->notifDiscussion().subscribeNext(
        [weak](const KWIDChangeSet& changes) {
          auto self = weak.lock();
          if (self && anyChangedIn(self->discussionForUpdate_, changes)) self->refresh();
        }));
  }
  if (context.port<KWChatListDiscussions>()) {
    subscriptions_.push_back(
        context.port<KWChatListDiscussions>()->didUpdateDiscussionMembership().subscribeNext(
            [weak](const std::vector<uint64_t>& ids) {
              auto self = weak.lock();
              if (!self) return;
              // Membership changes come as plain ids, so they are checked one by one against the
              // listed discussions, and several matches still give one redraw.
              if (std::any_of(ids.begin(), ids.end(),
                              [&](uint64_t id) { return self->discussionForUpdate_.count(id); }))
                self->refresh();
            }));
  }
  if (context.findPort<KWChatListClans>())
    subscriptions_.push_back(context.findPort<KWChatListClans>()->clanChatsDidChange().subscribeNext(
        [refetch](const rx::Unit&) { refetch(); }));
}

}  // namespace tolvan
