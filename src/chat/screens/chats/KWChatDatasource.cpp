#include "chat/screens/chats/KWChatDatasource.h"

#include <algorithm>

#include "chat/KWChatVM.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/chats/KWChatAvatarSubjects.h"
#include "chat/screens/chats/KWChatListServices.h"
#include "clans/KWClanChatVM.h"
#include "platform/ui/ViewController.h"
#include "store/MoxMessage.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

namespace {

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
    if (!ta || !tb) return ta.has_value() && !tb.has_value();
    return *ta > *tb;
  });
}

bool kwApplyShownMessageChanges(std::unordered_map<KWMessageObjectID, std::shared_ptr<KWMessageVM>>& shown,
                                const KWMessageChangeSet& changes) {
  auto it = changes.find(KWStoreChangeKind::Updated);
  if (it == changes.end()) return false;
  bool matched = false;
  for (const auto& [id, object] : it->second) {
    auto found = shown.find(id);
    if (found == shown.end()) continue;
    found->second->updateWithMessage(MoxMessage(object));
    matched = true;
  }
  return matched;
}

std::shared_ptr<KWChatDatasource> KWChatDatasource::create(
    const std::shared_ptr<platform::ui::TableView>& tableView,
    std::weak_ptr<KWChatDatasourceDelegate> delegate) {
  auto ds = std::make_shared<KWChatDatasource>();
  ds->setUp(tableView, {}, false);
  ds->fetch();
  ds->delegate_ = std::move(delegate);
  ds->subscribeToChanges();
  return ds;
}

KWChatDatasource::KWChatDatasource() = default;
KWChatDatasource::~KWChatDatasource() = default;

void KWChatDatasource::fetch() {
  const auto& services = KWChatListServices::current();
  std::vector<ChatPtr> chats;
  if (services.chatListSortedByTime) chats = services.chatListSortedByTime();
  if (services.clanChatArr) {
    for (auto& clan : services.clanChatArr()) chats.push_back(clan);
  }
  std::erase(chats, nullptr);
  kwSortChatsByLatestMessageTime(chats);
  setChatVMArr(std::move(chats));
}

void KWChatDatasource::setChatVMArr(std::vector<ChatPtr> chats) {
  chatVMArr_ = std::move(chats);
  userForUpdate_.clear();
  discussionForUpdate_.clear();
  messageForUpdate_.clear();
  for (const auto& chat : chatVMArr_) {
    const uint32_t type = chat->chatID().chatType();
    if (type == KWChatVM::kTypeBuddy) userForUpdate_.insert(chat->chatID().chatID());
    if (type == KWChatVM::kTypeDiscussion) discussionForUpdate_.insert(chat->chatID().chatID());
    if (auto latest = kwLatestMessageOfChat(*chat)) {
      if (type == KWChatVM::kTypeDiscussion) userForUpdate_.insert(latest->fromUserID());
      messageForUpdate_[latest->messageID()] = latest;
    }
  }
}

void KWChatDatasource::buildElements() {
  std::weak_ptr<KWChatDatasource> weak = std::static_pointer_cast<KWChatDatasource>(shared_from_this());
  RZElement::Elements rows;
  rows.reserve(chatVMArr_.size());
  for (const auto& chat : chatVMArr_) {
    auto element = KWChatElement::create(chat);
    element->setDelegate(weak);
    element->setOnTap([weak, chat](RZElement&) {
      if (auto self = weak.lock()) self->didSelectChat(chat);
    });
    rows.push_back(std::move(element));
  }
  rootElement()->setSections({RZSectionElement::create(std::move(rows))});
}

void KWChatDatasource::refresh() {
  ++refreshCount_;
  RZElementsDatasource::refresh();
  if (auto d = delegate_.lock()) d->chatDatasourceDidRefresh(*this);
}

void KWChatDatasource::clearUnreadChats() {
  const auto& update = KWChatListServices::current().updateAllToLatest;
  // The rows redraw through the store's changes.
  if (update) kw_subscribeEmpty(update());
}

void KWChatDatasource::didSelectChat(const ChatPtr& chat) {
  if (auto d = delegate_.lock(); d && chat) d->chatDatasourceDidSelectChat(chat);
}

void KWChatDatasource::chatElementDidUpdateChat(KWChatElement&, const ChatPtr& chat) {
  if (auto d = delegate_.lock()) d->chatDatasourceDidUpdateChat(chat);
}

void KWChatDatasource::hideChatAtRow(int64_t row) {
  if (row < 0 || row >= static_cast<int64_t>(chatVMArr_.size())) return;
  // The chat is taken now: the hide acts on the row that was swiped, even
  // when the list changes while the question is up.
  const KWChatObjectID chatID = chatVMArr_[static_cast<size_t>(row)]->chatID();
  const auto& services = KWChatListServices::current();
  auto alert = KWAlertViewController::alertWithMessage(localizedPhraseForKey("ky_delete_confirm_msg"));
  alert->addButtonTitleWithTitle(localizedPhraseForKey("ky_chat_hide"), [chatID] {
    const auto& remove = KWChatListServices::current().removeChatFromChatList;
    if (remove) kw_subscribeEmpty(remove(chatID));
  });
  alert->addCancelButtonOnTap({});
  if (services.presentOnFrontMost) services.presentOnFrontMost(alert);
}

std::optional<platform::ui::SwipeActionsConfiguration> KWChatDatasource::trailingSwipeActions(
    platform::ui::TableView&, const platform::ui::IndexPath& ip) {
  std::weak_ptr<KWChatDatasource> weak = std::static_pointer_cast<KWChatDatasource>(shared_from_this());
  const int64_t row = ip.row;
  auto hide = std::make_shared<platform::ui::ContextualAction>(
      platform::ui::ContextualAction::Style::Destructive, kDeleteActionTitle,
      [weak, row](platform::ui::ContextualAction&, platform::ui::View&, std::function<void(bool)> done) {
        if (auto self = weak.lock()) self->hideChatAtRow(row);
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
  if (willDecelerate) return;
  if (auto d = delegate_.lock()) d->chatDatasourceDidEndScoll(*this);
}

void KWChatDatasource::scrollViewDidEndDecelerating(platform::ui::ScrollView&) {
  if (auto d = delegate_.lock()) d->chatDatasourceDidEndScoll(*this);
}

void KWChatDatasource::subscribeToChanges() {
  const auto& services = KWChatListServices::current();
  std::weak_ptr<KWChatDatasource> weak = std::static_pointer_cast<KWChatDatasource>(shared_from_this());
  auto refetch = [weak] {
    if (auto self = weak.lock()) {
      self->fetch();
      self->refresh();
    }
  };
  if (services.notifMessage) {
    subscriptions_.push_back(services.notifMessage().subscribeNext([weak](const KWMessageChangeSet& changes) {
      auto self = weak.lock();
      if (self && kwApplyShownMessageChanges(self->messageForUpdate_, changes)) self->refresh();
    }));
  }
  if (services.notifChat)
    subscriptions_.push_back(
        services.notifChat().subscribeNext([refetch](const KWChatChangeSet&) { refetch(); }));
  if (services.didDeleteChat) {
    subscriptions_.push_back(
        services.didDeleteChat().subscribeNext([refetch](const std::vector<KWChatObjectID>&) { refetch(); }));
  }
  if (services.notifUser) {
    subscriptions_.push_back(services.notifUser().subscribeNext([weak](const KWIDChangeSet& changes) {
      auto self = weak.lock();
      if (self && !self->userForUpdate_.empty() && anyChangedIn(self->userForUpdate_, changes))
        self->refresh();
    }));
  }
  if (services.notifDiscussion) {
    subscriptions_.push_back(services.notifDiscussion().subscribeNext([weak](const KWIDChangeSet& changes) {
      auto self = weak.lock();
      if (self && anyChangedIn(self->discussionForUpdate_, changes)) self->refresh();
    }));
  }
  if (services.didUpdateDiscussionMembership) {
    subscriptions_.push_back(
        services.didUpdateDiscussionMembership().subscribeNext([weak](const std::vector<uint64_t>& ids) {
          auto self = weak.lock();
          if (!self) return;
          if (std::any_of(ids.begin(), ids.end(),
                          [&](uint64_t id) { return self->discussionForUpdate_.count(id); }))
            self->refresh();
        }));
  }
  if (services.clanChatsDidChange)
    subscriptions_.push_back(
        services.clanChatsDidChange().subscribeNext([refetch](const rx::Unit&) { refetch(); }));
}

}  // namespace tolvan
