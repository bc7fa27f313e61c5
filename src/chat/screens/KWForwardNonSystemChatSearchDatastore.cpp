/*
 * Filters an ordered list of chats by text against names looked up beforehand. setChatStore fixes
 * the order and the permitted types, then reloadRecords fills one map per chat type from the
 * context's ports, and filter only reads those maps. Names that change later therefore need a
 * reloadRecords before the next filter. The two update sets tell the caller whose changes matter.
 */
#include "chat/screens/KWForwardNonSystemChatSearchDatastore.h"

#include <algorithm>
#include <cctype>

#include "chat/KWChatVM.h"
#include "chat/screens/KWChatGroupInfo.h"
#include "chat/screens/KWMessageListReads.h"
#include "store/KWUserVM.h"

namespace tolvan {

namespace {
constexpr uint32_t kBuddy = 1;
constexpr uint32_t kDiscussion = 3;
constexpr uint32_t kClan = KWChatVM::kTypeClan;

// A list of permitted types, so a type added later stays out until it is named here.
bool pickable(const KWChatVM& chat) {
  const uint32_t type = chat.chatID().chatType();
  return type == kBuddy || type == kDiscussion || type == kClan;
}
// Whether `haystack` contains `needle`, ignoring ASCII case.
bool containsIgnoringCase(const std::string& haystack, const std::string& needle) {
  // Needed for an empty haystack, where std::search returns the end and would read as no match.
  if (needle.empty()) return true;
  auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), [](char a, char b) {
    // tolower is undefined for negative values, which plain char can hold for bytes of non-ASCII
    // text, hence the casts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it != haystack.end();
}

}  // namespace

void KWForwardNonSystemChatSearchDatastore::setChatStore(const std::vector<ChatPtr>& chats) {
  order_.clear();
  for (const auto& chat : chats) {
    if (chat && pickable(*chat)) order_.push_back(chat);
  }
  // The maps must follow every change of order_, or a search would miss new chats.
  reloadRecords();
}

void KWForwardNonSystemChatSearchDatastore::removeChats(const std::vector<KWChatObjectID>& ids) {
  std::erase_if(order_, [&](const ChatPtr& chat) {
    return std::find(ids.begin(), ids.end(), chat->chatID()) != ids.end();
  });
  reloadRecords();
}

void KWForwardNonSystemChatSearchDatastore::reloadRecords() {
  // Everything is rebuilt from nothing, so a record that has gone leaves no old name behind.
  userMap_.clear();
  discussionMap_.clear();
  clanMap_.clear();
  userForUpdate_.clear();
  discussionForUpdate_.clear();
  auto discussions = list_.port<KWChatDiscussionInfo>();
  // The clans are the clans feature's, which a hub may be built without.
  auto clans = list_.findPort<KWChatClanInfo>();
  for (const auto& chat : order_) {
    const uint64_t id = chat->chatID().chatID();
    switch (chat->chatID().chatType()) {
      case kBuddy:
        // Noted even when the lookup below finds no user, so a user stored later still counts as
        // one to watch.
        userForUpdate_.insert(id);
        if (auto user = kwListUser(list_, id)) userMap_[id] = std::move(user);
        break;
      case kDiscussion:
        discussionForUpdate_.insert(id);
        if (discussions) {
          if (auto d = discussions->discussion(id)) discussionMap_[id] = d->shownName;
        }
        break;
      // Only clans get here, since setChatStore let in just the three types.
      default:
        if (clans) {
          if (auto c = clans->clan(id)) clanMap_[id] = c->shownName;
        }
        break;
    }
  }
}

std::vector<KWForwardNonSystemChatSearchDatastore::ChatPtr> KWForwardNonSystemChatSearchDatastore::filter(
    const std::string& text) {
  std::vector<ChatPtr> results;
  if (text.empty()) return results;
  for (const auto& chat : order_) {
    const uint64_t id = chat->chatID().chatID();
    const std::string digits = std::to_string(id);
    bool match = false;
    switch (chat->chatID().chatType()) {
      case kBuddy: {
        auto it = userMap_.find(id);
        // Leaves the switch with `match` false: without a record even the id digits do not count.
        if (it == userMap_.end()) break;
        const auto& u = *it->second;
        // Unset names are skipped; one matching name of the three is enough.
        for (const auto* name : {&u.rename, &u.nickname, &u.username}) {
          if (*name && containsIgnoringCase(**name, text)) match = true;
        }
        // Digits match anywhere in the id: "7000" finds 70001.
        match = match || containsIgnoringCase(digits, text);
        break;
      }
      case kDiscussion: {
        auto it = discussionMap_.find(id);
        match = it != discussionMap_.end() &&
                (containsIgnoringCase(it->second, text) || containsIgnoringCase(digits, text));
        break;
      }
      default: {
        auto it = clanMap_.find(id);
        match = it != clanMap_.end() &&
                (containsIgnoringCase(it->second, text) || containsIgnoringCase(digits, text));
        break;
      }
    }
    if (match) results.push_back(chat);
  }
  return results;
}

}  // namespace tolvan
