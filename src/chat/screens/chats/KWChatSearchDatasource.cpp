/*
 * Finds chats by name: stored and clan chats are gathered into a map by chat id, the users,
 * discussions and clans behind them are looked up, and the search text picks the results that
 * become tappable rows. reload() filters and sorts again, while refresh() leaves the results as
 * they are. Filtering also notes which discussions, users and messages the results depend on, and
 * the store subscriptions consult those notes to decide whether a change calls for a refresh.
 */
#include "chat/screens/chats/KWChatSearchDatasource.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <limits>

#include "chat/KWChatVM.h"
#include "chat/KWClanChatVM.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/chats/KWChatAvatarSubjects.h"
#include "chat/screens/chats/KWChatDatasource.h"
#include "chat/screens/chats/KWChatElement.h"
#include "chat/screens/chats/KWChatListChats.h"
#include "chat/screens/chats/KWChatListClans.h"
#include "chat/screens/chats/KWChatListDiscussions.h"
#include "chat/screens/chats/KWChatListStoreChanges.h"
#include "chat/screens/chats/KWChatListUsers.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/TableView.h"
#include "store/KWClanVM.h"
#include "store/KWDiscussionVM.h"
#include "store/KWUserVM.h"
#include "store/MoxChat.h"
#include "store/MoxMessage.h"
#include "store/MoxUser.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<KWChatSearchDatasource> KWChatSearchDatasource::create(
    const std::shared_ptr<platform::ui::TableView>& tableView,
    std::weak_ptr<KWChatDatasourceDelegate> delegate, KWScreenContext context) {
  // Set up in a second step and not in the constructor, because the weak references taken by the
  // rows and subscriptions need an object that a shared_ptr already owns.
  auto ds = std::make_shared<KWChatSearchDatasource>();
  // Comes first: fetching, subscribing and the background colour all read their ports or theme
  // from this context.
  ds->listContext_ = std::move(context);
  ds->setUp(tableView, {}, false);
  ds->fetch();
  ds->delegate_ = std::move(delegate);
  ds->subscribeToChanges();
  ds->updateTableBackgroundColor();
  kwRegisterThemeable(ds->listContext_, ds);
  return ds;
}

KWChatSearchDatasource::KWChatSearchDatasource() = default;
KWChatSearchDatasource::~KWChatSearchDatasource() = default;

void KWChatSearchDatasource::fetch() {
  const auto& context = listContext_;
  std::vector<ChatPtr> chats;
  // Without this port the stored part is empty, and clan chats can still be searched.
  if (context.port<KWChatListChats>()) chats = context.port<KWChatListChats>()->chatListSortedByTime();
  if (context.findPort<KWChatListClans>()) {
    for (auto& clan : context.findPort<KWChatListClans>()->clanChatArr()) chats.push_back(clan);
  }
  // A later chat of one id replaces an earlier one.
  std::unordered_map<KWChatObjectID, ChatPtr> byID;
  for (auto& chat : chats) {
    // The key is read before the pointer is moved, since the move happens in the assignment
    // itself. Clan chats were appended last, so they win over a stored chat with the same id.
    if (chat) byID[chat->chatID()] = std::move(chat);
  }
  setDatasource(std::move(byID));
}

void KWChatSearchDatasource::setDatasource(std::unordered_map<KWChatObjectID, ChatPtr> chats) {
  datasource_ = std::move(chats);
  // Has to precede reload(), because matches() looks names up in these maps and rejects a chat
  // whose entry is missing.
  rebuildNameMaps();
  reload();
}

void KWChatSearchDatasource::reload() {
  filterResults();
  refresh();
  updateTableBackgroundColor();
}

void KWChatSearchDatasource::rebuildNameMaps() {
  userMap_.clear();
  discussionMap_.clear();
  clanMap_.clear();
  const auto& context = listContext_;
  // Ids are collected first so that users and discussions are each asked for in one call; clans
  // are looked up one by one.
  std::vector<uint64_t> userIDs, discussionIDs;
  for (const auto& [id, chat] : datasource_) {
    switch (id.chatType()) {
      case KWChatVM::kTypeBuddy:
        userIDs.push_back(id.chatID());
        break;
      case KWChatVM::kTypeDiscussion:
        discussionIDs.push_back(id.chatID());
        break;
      case KWChatVM::kTypeClan:
        // Clan ids have 32 bits and chat ids 64. The check keeps a large id from being cut down to
        // another clan's: 4294967297 would become 1.
        if (context.findPort<KWChatListClans>() && id.chatID() <= std::numeric_limits<uint32_t>::max()) {
          if (auto clan =
                  context.findPort<KWChatListClans>()->clanForClanID(static_cast<uint32_t>(id.chatID())))
            clanMap_[clan->clanID()] = clan;
        }
        break;
      default:
        break;
    }
  }
  fetchPeople(userIDs, discussionIDs);
}

// Adds to the maps without clearing them, so applyChatChanges() can use it for new chats alone. An
// id without a stored record gets no entry, and an empty list makes no call.
void KWChatSearchDatasource::fetchPeople(const std::vector<uint64_t>& userIDs,
                                         const std::vector<uint64_t>& discussionIDs) {
  const auto& context = listContext_;
  if (!userIDs.empty() && context.port<KWChatListUsers>()) {
    for (auto& user : context.port<KWChatListUsers>()->userVMsForUserIDs(userIDs)) {
      if (user) userMap_[user->userId] = user;
    }
  }
  if (!discussionIDs.empty() && context.port<KWChatListDiscussions>()) {
    for (auto& discussion :
         context.port<KWChatListDiscussions>()->discussionVMArrWithDiscussionIDArr(discussionIDs)) {
      if (discussion) discussionMap_[discussion->discussionID()] = discussion;
    }
  }
}

void KWChatSearchDatasource::setSearchStr(const std::string& text) {
  searchStr_ = text;
  reload();
}

void KWChatSearchDatasource::watchLatestMessage(KWChatVM& chat) {
  auto latest = kwLatestMessageOfChat(listContext_, chat);
  if (!latest) return;
  // The sender of a discussion's latest message is watched too, so that a change to that user
  // refreshes the list even when there is no buddy chat with them.
  if (chat.chatID().chatType() == KWChatVM::kTypeDiscussion) userForUpdate_.insert(latest->fromUserID());
  messageForUpdate_[latest->messageID()] = latest;
}

// A buddy, discussion or clan chat whose name record was not found does not match, whatever the
// text. The caller has already dealt with the empty text.
bool KWChatSearchDatasource::matches(const KWChatVM& chat) {
  const uint64_t id = chat.chatID().chatID();
  switch (chat.chatID().chatType()) {
    case KWChatVM::kTypeSystem:
      // As written: the system chat's name matches with the same case only.
      return kwPhraseOf(listContext_, "ky_label_system_message").find(searchStr_) != std::string::npos;
    case KWChatVM::kTypeClan: {
      if (id > std::numeric_limits<uint32_t>::max()) return false;
      auto it = clanMap_.find(static_cast<uint32_t>(id));
      return it != clanMap_.end() && it->second->filterWithSearchString(searchStr_);
    }
    case KWChatVM::kTypeDiscussion: {
      auto it = discussionMap_.find(id);
      return it != discussionMap_.end() && it->second->filterWithSearchString(searchStr_);
    }
    case KWChatVM::kTypeBuddy: {
      auto it = userMap_.find(id);
      return it != userMap_.end() && it->second->filterWithSearchString(searchStr_);
    }
    default:
      return false;
  }
}

void KWChatSearchDatasource::filterResults() {
  // The watch lists are emptied together with the results, so that nothing from the last search
  // keeps causing refreshes.
  searchResults_.clear();
  discussionForUpdate_.clear();
  messageForUpdate_.clear();
  userForUpdate_.clear();
  // An empty text gives no results, not the whole list, and leaves nothing watched.
  if (searchStr_.empty()) return;
  for (const auto& [id, chat] : datasource_) {
    if (!matches(*chat)) continue;
    if (id.chatType() == KWChatVM::kTypeDiscussion) {
      watchLatestMessage(*chat);
      discussionForUpdate_.insert(id.chatID());
    } else if (id.chatType() == KWChatVM::kTypeBuddy) {
      userForUpdate_.insert(id.chatID());
    }
    searchResults_.push_back(chat);
  }
  // Newest first; the map's order must not show through among equal times.
  std::sort(searchResults_.begin(), searchResults_.end(), [](const ChatPtr& a, const ChatPtr& b) {
    const auto& ta = a->latestMessageTime();
    const auto& tb = b->latestMessageTime();
    if (ta != tb) {
      // Chats without a time go last: if only a has one, a comes first. When both lack it the two
      // are equal, and type and id below decide.
      if (!ta || !tb) return ta.has_value();
      return *ta > *tb;
    }
    const auto& ia = a->chatID();
    const auto& ib = b->chatID();
    // Each id occurs once in the map, so type and then id settle every tie, and equal times give
    // the same order on each run.
    return ia.chatType() != ib.chatType() ? ia.chatType() < ib.chatType() : ia.chatID() < ib.chatID();
  });
}

void KWChatSearchDatasource::buildElements() {
  auto weak = platform::weakSelf(this);
  RZElement::Elements rows;
  rows.reserve(searchResults_.size());
  for (const auto& chat : searchResults_) {
    auto element = KWChatElement::create(chat, listContext_);
    // The closure holds the chat strongly but the datasource weakly: the datasource owns its rows,
    // and a strong reference back would keep both alive for good.
    element->setOnTap([weak, chat](RZElement&) {
      if (auto self = weak.lock()) self->didSelectChat(chat);
    });
    rows.push_back(std::move(element));
  }
  rootElement()->setSections({RZSectionElement::create(std::move(rows))});
}

void KWChatSearchDatasource::refresh() {
  ++refreshCount_;
  RZElementsDatasource::refresh();
}

void KWChatSearchDatasource::didSelectChat(const ChatPtr& chat) {
  // A tap does nothing once the delegate has gone.
  if (auto d = delegate_.lock(); d && chat) d->chatDatasourceDidSelectChat(chat);
}

void KWChatSearchDatasource::updateTableBackgroundColor() {
  auto table = tableView();
  if (!table) return;
  // With results the table gets the theme's background. Without them it turns into translucent
  // black, and the background view is hidden so that it does not cover what should show through.
  // The choice depends on the results, so reload() calls this after filtering.
  if (hasResults()) {
    if (const auto& background = table->backgroundView()) background->setHidden(false);
    table->setBackgroundColor(kwAppThemeOf(listContext_)->common()->bgColor());
  } else {
    if (const auto& background = table->backgroundView()) background->setHidden(true);
    table->setBackgroundColor(platform::ui::Color::black().withAlpha(kDimmingAlpha));
  }
}

void KWChatSearchDatasource::configureTheme() {
  updateTableBackgroundColor();
}

void KWChatSearchDatasource::applyChatChanges(const KWChatChangeSet& changes) {
  bool knownUpdated = false;
  if (auto it = changes.find(KWStoreChangeKind::Updated); it != changes.end()) {
    for (const auto& [id, object] : it->second) {
      auto found = datasource_.find(id);
      if (found == datasource_.end()) continue;
      // The view model is changed in place, so the row's data is new at the next refresh. Updates
      // alone do not filter or sort again: the results keep their order until the next reload().
      found->second->updateWithChat(MoxChat(object));
      watchLatestMessage(*found->second);
      knownUpdated = true;
    }
  }
  auto inserted = changes.find(KWStoreChangeKind::Inserted);
  auto toVMs = listContext_.port<KWChatListChats>();
  // An insert needs more than an update: the new chats need view models, names and a fresh
  // filtering. Without the chats port, inserts are passed over and known updates still refresh.
  if (inserted != changes.end() && !inserted->second.empty() && toVMs) {
    std::vector<MoxChat> rows;
    for (const auto& [id, object] : inserted->second) rows.emplace_back(object);
    std::vector<uint64_t> userIDs, discussionIDs;
    for (auto& chat : toVMs->chatVMArrWithMoxChatArr(rows)) {
      if (!chat) continue;
      const auto& id = chat->chatID();
      if (id.chatType() == KWChatVM::kTypeBuddy) {
        userIDs.push_back(id.chatID());
        userForUpdate_.insert(id.chatID());
      } else if (id.chatType() == KWChatVM::kTypeDiscussion) {
        discussionIDs.push_back(id.chatID());
        discussionForUpdate_.insert(id.chatID());
      }
      datasource_[id] = chat;
      watchLatestMessage(*chat);
    }
    // The new names must be in the maps before reload() compares them with the search text.
    fetchPeople(userIDs, discussionIDs);
    reload();
    // reload() has already refreshed, which covers the updates applied above as well.
    return;
  }
  if (knownUpdated) refresh();
}

void KWChatSearchDatasource::removeChats(const std::vector<KWChatObjectID>& ids) {
  // An id that is not listed erases nothing. The reload() after the loop drops the removed chats
  // from the results and builds the watch lists anew, once for the whole batch.
  for (const auto& id : ids) {
    datasource_.erase(id);
    if (id.chatType() == KWChatVM::kTypeBuddy) userMap_.erase(id.chatID());
    if (id.chatType() == KWChatVM::kTypeDiscussion) {
      discussionMap_.erase(id.chatID());
      discussionForUpdate_.erase(id.chatID());
    }
  }
  reload();
}

void KWChatSearchDatasource::subscribeToChanges() {
  const auto& context = listContext_;
  // The callbacks lock this weak reference, so a signal that arrives after the datasource has gone
  // does nothing. A missing port just leaves its subscriptions out.
  auto weak = platform::weakSelf(this);
  if (context.port<KWChatListStoreChanges>()) {
    subscriptions_.push_back(context.port<KWChatListStoreChanges>()->notifChat().subscribeNext(
        [weak](const KWChatChangeSet& changes) {
          if (auto self = weak.lock()) self->applyChatChanges(changes);
        }));
  }
  if (context.port<KWChatListChats>()) {
    subscriptions_.push_back(context.port<KWChatListChats>()->didDeleteChat().subscribeNext(
        [weak](const std::vector<KWChatObjectID>& ids) {
          if (auto self = weak.lock()) self->removeChats(ids);
        }));
  }
  if (context.port<KWChatListStoreChanges>()) {
    subscriptions_.push_back(context.port<KWChatListStoreChanges>()->notifUser().subscribeNext(
        [weak](const KWIDChangeSet& changes) {
          auto self = weak.lock();
          if (!self || self->userForUpdate_.empty()) return;
          bool changed = false;
          if (auto it = changes.find(KWStoreChangeKind::Updated); it != changes.end()) {
            for (const auto& [id, object] : it->second) {
              if (auto user = self->userMap_.find(id); user != self->userMap_.end()) {
                user->second->updateWithUser(MoxUser(object));
                changed = true;
              } else if (self->userForUpdate_.count(id)) {
                // Reached for a discussion's sender without an entry in userMap_: there is no view
                // model to update here, but the row may depend on that user.
                changed = true;
              }
            }
          }
          if (changed) self->refresh();
        }));
  }
  // Shared by discussion updates and membership changes, which both come down to a list of ids. It
  // refreshes once however many of them are watched.
  auto discussionChanged = [weak](const std::vector<uint64_t>& ids) {
    auto self = weak.lock();
    if (!self) return;
    if (std::any_of(ids.begin(), ids.end(),
                    [&](uint64_t id) { return self->discussionForUpdate_.count(id); }))
      self->refresh();
  };
  if (context.port<KWChatListStoreChanges>()) {
    subscriptions_.push_back(context.port<KWChatListStoreChanges>()->notifDiscussion().subscribeNext(
        [discussionChanged](const KWIDChangeSet& c) {
          std::vector<uint64_t> ids;
          if (auto it = c.find(KWStoreChangeKind::Updated); it != c.end()) {
            for (const auto& [id, object] : it->second) ids.push_back(id);
          }
          discussionChanged(ids);
        }));
  }
  if (context.port<KWChatListDiscussions>())
    subscriptions_.push_back(
        context.port<KWChatListDiscussions>()->didUpdateDiscussionMembership().subscribeNext(
            discussionChanged));
  if (context.port<KWChatListStoreChanges>()) {
    subscriptions_.push_back(context.port<KWChatListStoreChanges>()->notifMessage().subscribeNext(
        [weak](const KWMessageChangeSet& changes) {
          auto self = weak.lock();
          if (self && kwApplyShownMessageChanges(self->messageForUpdate_, changes)) self->refresh();
        }));
  }
  if (context.findPort<KWChatListClans>()) {
    subscriptions_.push_back(
        context.findPort<KWChatListClans>()->clanChatsDidChange().subscribeNext([weak](const rx::Unit&) {
          // The signal carries no ids, so everything is read again, clan names included.
          if (auto self = weak.lock()) self->fetch();
        }));
  }
}

}  // namespace tolvan
