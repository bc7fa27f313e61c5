/*
 * Makes chats findable in the system search and turns an opened search result back into a
 * navigation event. Each supported chat gets a JSON identifier, which is also the payload that
 * comes back when the result is opened. A full rebuild clears the chats domain and fills it again,
 * while updateChats adds or replaces single items. Index, session checks, chat source and
 * navigation are reached through env_, and most steps quietly stop when one is unavailable.
 */
#include "chat/KWSearchManager.h"

#include <nlohmann/json.hpp>

#include "chat/KWChatVM.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/spotlight/SearchableIndex.h"
#include "platform/spotlight/UserActivity.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using platform::spotlight::SearchableIndex;
using platform::spotlight::SearchableItem;
using platform::spotlight::UserActivity;

struct ChatKind {
  const char* type;
  const char* idKey;
};

std::optional<ChatKind> kindOfChatType(uint32_t chatType) {
  switch (chatType) {
    case KWChatVM::kTypeBuddy:
      return ChatKind{"p2p_message", "from_uid"};
    case KWChatVM::kTypeDiscussion:
      return ChatKind{"discussion_message", "discussion_id"};
    case KWChatVM::kTypeClan:
      return ChatKind{"clan_message", "clan_id"};
    default:
      return std::nullopt;
  }
}

// The letters of the older identifier form map to the same types and keys as kindOfChatType, so
// both forms lead to the same navigation data.
std::optional<ChatKind> kindOfLetter(std::string_view letter) {
  if (letter == "s") return ChatKind{"p2p_message", "from_uid"};
  if (letter == "d") return ChatKind{"discussion_message", "discussion_id"};
  if (letter == "c") return ChatKind{"clan_message", "clan_id"};
  return std::nullopt;
}

// Leading decimal digits as a 64-bit integer; 0 when there are none (or too many).
int64_t leadingInteger(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    int digit = text[i] - '0';
    // Tests before multiplying, because signed overflow is undefined. With 922337203685477580 read
    // so far, a next digit of 7 still fits and gives INT64_MAX, but 8 returns 0.
    if (value > (INT64_MAX - digit) / 10) return 0;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace

// The session closures hold the stream by reference, so it must outlive this manager.
KWSearchManager::KWSearchManager(KWClientStream& stream) : KWManager(stream, "KWSearchManager") {
  env_.index = []() -> SearchableIndex* {
    return SearchableIndex::isIndexingAvailable() ? &SearchableIndex::defaultSearchableIndex() : nullptr;
  };
  env_.isUserSession = [&stream] { return stream.sessionType() == KWSessionTypeUser; };
  env_.hasStore = [&stream] { return stream.moxStorage() != nullptr; };
}

// Deletes the items of all domains, where indexChats clears just the chats domain.
KWSearchManager::~KWSearchManager() {
  // The session ends: nothing of it stays findable.
  if (supportsIndexing()) index()->deleteAllSearchableItems();
}

// Buddy chat 42 gives {"from_uid":42,"type":"p2p_message"}. The same chat yields the same text
// each time, so indexing it again replaces its item.
std::optional<std::string> KWSearchManager::identifierForChat(const KWChatObjectID& chatID) {
  auto kind = kindOfChatType(chatID.chatType());
  if (!kind) return std::nullopt;
  nlohmann::json object = {{"type", kind->type}, {kind->idKey, chatID.chatID()}};
  return object.dump();
}

SearchableItem KWSearchManager::searchableItemForChat(const KWSearchChat& chat) {
  SearchableItem item;
  // A chat without a name (the system chat) gets one from the index.
  item.uniqueIdentifier = identifierForChat(chat.chatID).value_or("");
  item.domainIdentifier = kKWSearchChatsDomain;
  item.attributeSet.title = chat.chatName;
  if (!item.uniqueIdentifier.empty()) item.attributeSet.relatedUniqueIdentifier = item.uniqueIdentifier;
  item.attributeSet.contentDescription = chat.latestMessagePreview;
  return item;
}

bool KWSearchManager::hasUserStore() const {
  return env_.isUserSession && env_.isUserSession() && env_.hasStore && env_.hasStore();
}

SearchableIndex* KWSearchManager::index() const {
  return env_.index ? env_.index() : nullptr;
}

bool KWSearchManager::supportsIndexing() const {
  auto* i = index();
  return i != nullptr && i->isAvailable();
}

// Runs as a chain: delete the domain, collect the chats on the main queue, then index them.
// Deleting first removes chats that have left the list.
void KWSearchManager::indexChats() {
  if (!supportsIndexing()) return;
  const auto source = KWLogSource::instance(className(), this);
  KWLog::KWLogInfoSelf(source, "indexChats", KWLogLevelInfo, "[Indexing]: Start indexing");
  auto weak = platform::weakSelf(this);
  SearchableIndex* index = this->index();
  index->deleteSearchableItemsWithDomainIdentifiers({kKWSearchChatsDomain}, [weak, index,
                                                                             source](const auto&) {
    // On the index's queue: the rest runs on the main context's queue.
    platform::dispatchMain([weak, index, source] {
      auto self = weak.lock();
      // The session may have ended while the deletion ran, so the manager and its store are
      // checked again.
      if (!self || !self->hasUserStore()) return;
      std::vector<SearchableItem> items;
      if (auto chats = self->env_.chats.lock()) {
        // Chats without an identifier can be included here, since the deletion has just removed
        // their earlier items.
        for (const auto& chat : chats->searchChatsSortedByTime())
          items.push_back(searchableItemForChat(chat));
      }
      // Counted before the move below empties the vector.
      const size_t count = items.size();
      index->indexSearchableItems(std::move(items), [source, count](const auto&) {
        KWLog::KWLogInfoSelf(source, "indexChats", KWLogLevelInfo, "[Indexing]: Indexed %lu items", count);
      });
    });
  });
}

void KWSearchManager::updateChats(const std::vector<KWSearchChat>& chats) {
  if (chats.empty() || !supportsIndexing() || !hasUserStore()) return;
  std::vector<SearchableItem> items;
  for (const auto& chat : chats) {
    // Chats without a name would get a new item each time.
    if (identifierForChat(chat.chatID)) items.push_back(searchableItemForChat(chat));
  }
  if (!items.empty()) index()->indexSearchableItems(std::move(items));
}

// Offers an opened chat to search as a user activity. It does nothing for a chat the source
// doesn't know or one without an identifier.
void KWSearchManager::addActivityForNonSystemChatID(const std::optional<KWChatObjectID>& chatID) {
  if (!chatID || !supportsIndexing()) return;
  auto chats = env_.chats.lock();
  auto chat = chats ? chats->searchChatForChatID(*chatID) : std::nullopt;
  if (!chat) return;
  auto identifier = identifierForChat(chat->chatID);
  if (!identifier) return;
  auto activity = std::make_shared<UserActivity>(*identifier);
  activity->title = chat->chatName;
  activity->userInfo = {{"id", *identifier}, {"data", *identifier}};
  activity->eligibleForHandoff = false;
  activity->eligibleForSearch = true;
  activity->contentAttributeSet = platform::spotlight::SearchableItemAttributeSet{};
  addActivity(activity);
}

void KWSearchManager::addActivity(const std::shared_ptr<UserActivity>& activity) {
  if (!activity) return;
  // The list holds a reference because an activity has to be kept alive by its owner to stay
  // current.
  activities_.push_back(activity);
  activity->becomeCurrent();
}

// Returns whether the identifier was recognised. "d/42" queues
// {"data":{"type":"discussion_message","discussion_id":42}}; the JSON form is queued under "data"
// as parsed.
bool KWSearchManager::appLaunchHandleAppContinueUserActivity(const KWUserActivity& activity) {
  if (!index()) return false;
  const std::string& identifier = activity.identifier;
  if (identifier.empty()) return false;
  auto queue = [this](nlohmann::json data) {
    if (env_.queueNavigationEvent) env_.queueNavigationEvent(nlohmann::json{{"data", std::move(data)}});
  };
  // The older form: a kind letter, "/" and the id.
  if (auto slash = identifier.find('/'); slash != std::string::npos) {
    // An unknown prefix falls through to the JSON form, whose text may itself contain a slash.
    if (auto kind = kindOfLetter(std::string_view(identifier).substr(0, slash))) {
      int64_t id = leadingInteger(std::string_view(identifier).substr(identifier.rfind('/') + 1));
      // An id that reads as 0 queues no navigation, yet the activity still counts as handled.
      if (id != 0) queue({{"type", kind->type}, {kind->idKey, id}});
      return true;
    }
  }
  // Failed parsing becomes JSON null, which the next check refuses together with bare strings and
  // numbers.
  auto value = platform::parseBoundedJSON(identifier).value_or(nullptr);
  if (!(value.is_object() || value.is_array())) return false;
  queue(std::move(value));
  return true;
}

void KWSearchManager::didEnterBackground(platform::ui::Application*) {
  if (env_.isUserSession && env_.isUserSession()) indexChats();
}

}  // namespace tolvan
