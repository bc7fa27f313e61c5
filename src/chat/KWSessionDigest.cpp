// The server's sessions (one per chat: read mark, latest message, flags,
// times) brought into the stored chats; the session list sync with its
// version; the replies to chat flag updates.
#include "chat/KWChatManager.h"
#include "chat/KWChatStoreSteps.h"
#include "chat/KWMessageGaps.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "protocol/MoxDataMessageRange.h"
#include "protocol/MoxDataMessageSessionFlagUpdateReply.h"
#include "protocol/MoxDataMessageSessionInfo.h"
#include "protocol/MoxDataMessageSessionListGetReply.h"
#include "store/KWUserManager.h"
#include "store/MoxUser.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using platform::store::ObjectContext;
using platform::store::ObjectID;
using Nil = KWChatManager::Nil;

// How far below a chat's newest stored messages the session-list sync looks
// for holes, and the most ids of one chat it asks for.
constexpr size_t kHoleScanWindow = 200;
constexpr size_t kMaxHoleFetch = 1000;

// What the store work passes on to the finishing step. It carries plain ids and no stored objects,
// since those belong to the context they were loaded in.
struct SessionOutcome {
  std::vector<uint64_t> users;
  std::vector<KWChatObjectID> flagChanged;
};

}  // namespace

// Works in two passes: the first gathers the chat and message ids so that each kind is loaded with
// one call, the second applies the sessions to the chats. A read or latest message that is not in
// the store is skipped and its mark stays as it was, which is why syncSessionList fetches missing
// messages before it calls this.
Nil KWChatManager::digestMoxDataMessageSessionInfoArr(SessionList sessions) {
  // Both passes dereference every entry without a check, so the nulls have to go first.
  std::erase(sessions, nullptr);
  const uint64_t me = stream().currentUserID();
  auto weak = platform::weakSelf(this);
  auto work = [sessions, me](MoxCoreDataStack&, ObjectContext& priv) {
    SessionOutcome out;
    std::vector<KWChatObjectID> chatIDs;
    std::vector<KWMessageObjectID> toLoad;
    for (const auto& s : sessions) {
      const auto chatID = chatIDFromMoxDataMessageSessionInfo(*s);
      chatIDs.push_back(chatID);
      if (chatID.chatType() == MoxChat::kTypeBuddy && chatID.chatID() != me)
        out.users.push_back(chatID.chatID());
      // A session without either message id only has nothing to load; the second pass still
      // applies its flag and times.
      if (!s->readMessageId() && !s->latestMessageId()) continue;
      if (s->readMessageId().value_or(0) != 0) toLoad.emplace_back(chatID, *s->readMessageId(), 0);
      if (s->latestMessageId().value_or(0) != 0) toLoad.emplace_back(chatID, *s->latestMessageId(), 0);
    }
    auto chats = MoxChat::getOrCreateChatMapWithChatObjectIDArr(chatIDs, priv);
    std::unordered_map<KWMessageObjectID, MoxMessage> messages;
    for (auto& m : MoxMessage::fetchMessageArrWithMessageIDArr(toLoad, priv))
      messages.emplace(m.messageObjectID(), m);
    for (const auto& s : sessions) {
      const auto chatID = chatIDFromMoxDataMessageSessionInfo(*s);
      auto found = chats.find(chatID);
      MoxChat chat = found == chats.end() ? MoxChat() : found->second;
      // Compared before setFlagValue below overwrites the old value, or no change would ever be
      // seen. A chat that could not be had counts as flag 0.
      if (s->flag() && static_cast<int32_t>(*s->flag()) != (chat ? chat.flagValue() : 0))
        out.flagChanged.push_back(chatID);
      if (!chat) continue;
      // A missing read id becomes 0 for the lookup, and the second condition keeps that 0 from
      // counting as a message.
      if (auto read = messages.find(KWMessageObjectID(chatID, s->readMessageId().value_or(0), 0));
          s->readMessageId().value_or(0) != 0 && read != messages.end()) {
        // The verified mark follows the server in either direction, while the local mark only
        // moves forward. With a local mark at 120, a server mark of 100 leaves it at 120, and one
        // of 150 moves it to 150.
        chat.setLastVerifiedReadMessage(read->second);
        auto local = chat.lastReadMessage();
        if (!local || local.messageIDValue() <= read->second.messageIDValue())
          chat.setLastReadMessage(read->second);
      }
      if (auto latest = messages.find(KWMessageObjectID(chatID, s->latestMessageId().value_or(0), 0));
          s->latestMessageId().value_or(0) != 0 && latest != messages.end()) {
        MoxMessage m = latest->second;
        chat.setLatestVerifiedMessage(m);
        auto current = chat.latestMessage();
        const auto created = m.createTimeValue();
        // A local message newer than the server's latest one stays the chat's latest message. If
        // either creation time is unknown the two can't be compared, and the server's message is
        // taken.
        const bool currentIsLater =
            current && current.createTimeValue() && created && *current.createTimeValue() > *created;
        if (!currentIsLater) {
          chat.setLatestMessage(m);
          auto time = chat.latestMessageTimeValue();
          // Here the chat's time only moves forward, so an older message doesn't pull the chat
          // down in time.
          if (created && (!time || *time < *created)) chat.setLatestMessageTimeValue(created);
        }
      }
      if (s->flag()) chat.setFlagValue(static_cast<int32_t>(*s->flag()));
      if (s->updateTime())
        chat.setUpdateTimeValue(platform::WallTime(std::chrono::seconds(*s->updateTime())));
      // Runs last on purpose of precedence: a time sent with the session replaces the one taken
      // from the message above, even if it is earlier.
      if (s->latestMessageTime())
        chat.setLatestMessageTimeValue(platform::WallTime(std::chrono::seconds(*s->latestMessageTime())));
    }
    return out;
  };
  auto finish = [weak](ObjectContext&, SessionOutcome& out) {
    if (auto self = weak.lock()) {
      self->refreshUsers(out.users);
      if (!out.flagChanged.empty()) self->didUpdateChatFlag_.sendNext(out.flagChanged);
    }
    return rx::Unit();
  };
  return kwStoreStep<SessionOutcome, rx::Unit>(stream().moxStorage(), work, finish);
}

// Finds which messages the sessions refer to but the store lacks, fetches them, digests the
// sessions, and stores the list version at the end. The digest can only set marks to stored
// messages, so the fetch has to come first.
Nil KWChatManager::syncSessionList(std::shared_ptr<MoxDataMessageSessionListGetReply> reply) {
  if (!reply) reply = std::make_shared<MoxDataMessageSessionListGetReply>();
  auto stack = stream().moxStorage();
  if (!stack) return Nil::empty();
  const auto perRange = static_cast<uint64_t>(messageQueryPerRangeLimit());
  std::vector<KWMessageObjectID> candidates;
  std::vector<std::pair<KWChatObjectID, KWMessageIDRange>> holes;
  auto& main = *stack->mainContext();
  // The block has finished when this call returns, so it can fill candidates and holes by
  // reference and the code below can read them.
  main.performAndWait([&] {
    auto chats = MoxChat::allChatMapContext(main);
    for (const auto& s : reply->sessions()) {
      if (!s) continue;
      const auto chatID = chatIDFromMoxDataMessageSessionInfo(*s);
      auto found = chats.find(chatID);
      const MoxChat chat = found == chats.end() ? MoxChat() : found->second;
      const auto latest = s->latestMessageId().value_or(0);
      // 0 stands for a chat that is unknown or has no verified message yet; it selects the
      // single-message branch below.
      const auto verified =
          chat && chat.latestVerifiedMessage() ? chat.latestVerifiedMessage().messageIDValue() : 0;
      if (latest != 0 && verified > 0) {
        // A chat this device has followed: everything between its newest
        // stored messages and the session's latest one is asked for, not
        // only the latest (what was pushed while the link was down, and
        // what an earlier fetch of skipped messages failed to bring).
        std::vector<uint64_t> wanted;
        for (const auto& hole :
             kwGapRanges(latest + 1, MoxMessage::fetchNewestMessageIDs(chatID, kHoleScanWindow, main)))
          for (uint64_t id = hole.end; id >= hole.start && id != 0 && wanted.size() < kMaxHoleFetch; --id)
            wanted.push_back(id);
        for (const auto& range : kwRangesOfIDs(std::move(wanted), perRange))
          holes.emplace_back(chatID, range);
      } else if (latest != 0 && !(chat && static_cast<uint64_t>(verified) == latest)) {
        // With no verified message to measure from, only the latest message is asked for and not
        // the whole history before it.
        candidates.emplace_back(chatID, latest, 0);
      }
      const auto read = s->readMessageId().value_or(0);
      // The read message is asked for only when the server's mark differs from the verified one
      // already stored.
      if (read != 0 && !(chat && static_cast<uint64_t>(chat.lastVerifiedReadMessage()
                                                           ? chat.lastVerifiedReadMessage().messageIDValue()
                                                           : 0) == read))
        candidates.emplace_back(chatID, read, 0);
    }
    // Drops the candidates that are stored after all. The holes need no such filter, as they were
    // worked out from the stored ids.
    candidates = MoxMessage::missingMessageObjects(candidates, main);
  });
  // Ends here with a value, so the caller's chain goes on, but the stored list version is not
  // touched.
  if (reply->sessions().empty()) return Nil::just(rx::Unit());
  RangeList ranges;
  // Each candidate becomes a range of one message, with the same id as start and end.
  for (const auto& id : candidates) {
    auto range = std::make_shared<MoxDataMessageRange>();
    range->setSessionType(id.chatID().chatType());
    range->setSessionId(id.chatID().chatID());
    range->setStartMessageId(id.messageID());
    range->setEndMessageId(id.messageID());
    ranges.push_back(range);
  }
  for (const auto& [chatID, hole] : holes) {
    auto range = std::make_shared<MoxDataMessageRange>();
    range->setSessionType(chatID.chatType());
    range->setSessionId(chatID.chatID());
    range->setStartMessageId(hole.start);
    range->setEndMessageId(hole.end);
    ranges.push_back(range);
  }
  if (!ranges.empty())
    KWLog::KWLogInfoSelf(KWLogSource::instance("KWChatManager", this), "syncSessionList", 2,
                         "missing messages: %d ranges", ranges.size());
  auto weak = platform::weakSelf(this);
  // Fetched messages are announced before the sessions are digested. The step yields a value even
  // when nothing was stored, because the digest waits for one.
  auto fetch = requestMessageList(ranges).map([weak](const MessageList& stored) {
    auto me = weak.lock();
    if (me && !stored.empty()) me->didReceiveNewMessages_.sendNext(me->messageVMArrWithMoxMessageArr(stored));
    return rx::Unit();
  });
  auto sessions = reply->sessions();
  // Each step starts on the first value of the one before, and take(1) keeps a step that yields
  // more from starting the next one twice. The version goes last, so a fetch or digest that ends
  // in an error leaves the old version in place.
  return fetch.take(1).flattenMap([weak, sessions, reply](const rx::Unit&) -> Nil {
    auto me = weak.lock();
    if (!me) return Nil::empty();
    return me->digestMoxDataMessageSessionInfoArr(sessions).take(1).flattenMap(
        [weak, reply](const rx::Unit&) -> Nil {
          // The digest finishes later, so the manager may have gone since the check above and is
          // looked up again.
          auto me = weak.lock();
          if (!me) return Nil::empty();
          return me->updateUserWithMoxDataMessageSessionListGetReply(reply);
        });
  });
}

Nil KWChatManager::updateUserWithMoxDataMessageSessionListGetReply(
    std::shared_ptr<MoxDataMessageSessionListGetReply> reply) {
  const uint32_t version = reply ? reply->sessionInfoVersion().value_or(0) : 0;
  // Only the object's id crosses over to the store work, which loads its own copy in its private
  // context.
  std::optional<ObjectID> userID;
  if (auto users = stream().manager<KWUserManager>())
    if (auto user = users->currentMoxUser()) userID = user.object()->objectID();
  // Without a current user there is nowhere to keep the version; the chain still completes with a
  // value.
  if (!userID) return Nil::just(rx::Unit());
  const ObjectID id = *userID;
  return kwStoreStep<bool, rx::Unit>(
      stream().moxStorage(),
      [id, version](MoxCoreDataStack&, ObjectContext& priv) {
        auto object = priv.existingObjectWithID(id);
        // The user may have been deleted since its id was read; then nothing is written and the
        // step still ends normally.
        if (!object.ok() || !*object) return false;
        MoxUser(*object).setChatListVersion(version);
        return true;
      },
      [](ObjectContext&, bool&) { return rx::Unit(); });
}

Nil KWChatManager::digestMoxDataMessageSessionFlagUpdateReply(
    std::shared_ptr<MoxDataMessageSessionFlagUpdateReply> reply) {
  if (!reply) reply = std::make_shared<MoxDataMessageSessionFlagUpdateReply>();
  // Fields the reply leaves out count as 0, the flag included, so a reply without a flag clears
  // the stored one.
  const KWChatObjectID chatID(reply->sessionId().value_or(0), reply->sessionType().value_or(0));
  const int32_t flag = static_cast<int32_t>(reply->flag().value_or(0));
  auto weak = platform::weakSelf(this);
  return kwStoreStep<bool, rx::Unit>(
      stream().moxStorage(),
      [chatID, flag](MoxCoreDataStack&, ObjectContext& priv) {
        auto chat = MoxChat::getOrCreateChat(chatID, priv);
        if (!chat) return false;
        // Taken before the write, as the old value is gone afterwards. A reply that repeats the
        // stored flag, say 2 over 2, yields false and sends no signal.
        const bool changed = chat.flagValue() != flag;
        chat.setFlagValue(flag);
        return changed;
      },
      [weak, chatID](ObjectContext&, bool& changed) {
        auto me = weak.lock();
        if (me && changed) me->didUpdateChatFlag_.sendNext({chatID});
        return rx::Unit();
      });
}

}  // namespace tolvan
