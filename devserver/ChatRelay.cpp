/*
 * Relays chat between users over one shared state: each conversation is a stream of messages
 * numbered from 1, and each user has a session record per conversation with read mark, flags and
 * change version. Requests enter through the handlers that install registers; a handler locks the
 * state, runs a ChatRelayHandlers function that parses, checks and changes it, and gathers packets
 * in an Outbox. The packets are sent after the mutex is released, so pushing cannot hold up or
 * re-enter the state. The post functions let the server act as a user along the same path, and
 * before install they store without pushing.
 */
#include "devserver/ChatRelay.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "devserver/Messenger.h"
#include "platform/foundation/Clock.h"
#include "protocol/MoxClientDataImageInfo.h"
#include "protocol/MoxClientDataRichTextInfo.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataMessageListGetReply.h"
#include "protocol/MoxDataMessageListGetRequest.h"
#include "protocol/MoxDataMessageNotifyRequest.h"
#include "protocol/MoxDataMessageRange.h"
#include "protocol/MoxDataMessageReadRequest.h"
#include "protocol/MoxDataMessageSendReply.h"
#include "protocol/MoxDataMessageSendRequest.h"
#include "protocol/MoxDataMessageSessionFlagUpdateReply.h"
#include "protocol/MoxDataMessageSessionFlagUpdateRequest.h"
#include "protocol/MoxDataMessageSessionInfo.h"
#include "protocol/MoxDataMessageSessionListGetReply.h"
#include "protocol/MoxDataMessageSessionListGetRequest.h"
#include "protocol/MoxDataMessageSessionNotifyRequest.h"
#include "protocol/MoxDataMessageTypeStatusNotify.h"
#include "protocol/MoxDataMessageTypeStatusSendRequest.h"
#include "protocol/MoxDataRequestInfo.h"
#include "protocol/MoxDataRequestProcessRequest.h"
#include "protocol/MoxDataRequestSyncRequest.h"

namespace devserver {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Session types as they stand on the wire. The session id that goes with them is the other user's
// uid, the discussion's id, or the id of a system session.
constexpr std::uint32_t kSessionUser = 1;
constexpr std::uint32_t kSessionDiscussion = 3;
constexpr std::uint32_t kSessionSystem = 4;
constexpr std::uint32_t kMessageTypeRequest = 12;
// Both flags are made of two bits. Blocking and muting through flag() set or clear both bits
// together, while blocks() is satisfied by either bit of kFlagBlocked, which matters for values
// stored whole by setSessionFlag.
constexpr std::uint32_t kFlagBlocked = 0x101;
constexpr std::uint32_t kFlagMuted = 0x600;
// The two statuses a verifier may give a request. A request can be answered while its status is 1,
// so both of these close it.
constexpr std::uint64_t kRequestAccept = 3;
constexpr std::uint64_t kRequestReject = 4;

// Results a handler returns through fail(); 0 means success and is what ok() gives.
constexpr std::uint32_t kErrorParams = 2;
constexpr std::uint32_t kErrorForbidden = 6;
constexpr std::uint32_t kErrorDataNotExist = 7;
constexpr std::uint32_t kErrorDataLimit = 9;
constexpr std::uint32_t kErrorNotSupport = 11;
constexpr std::uint32_t kErrorRequestNotExist = 117;
constexpr std::uint32_t kErrorRequestStatusInvalid = 119;
constexpr std::uint32_t kErrorSessionBlocked = 120;
constexpr std::uint32_t kErrorDiscussionNotExist = 123;

constexpr std::uint32_t kCommandTypeRequest = 2;
constexpr std::uint32_t kCommandTypeReply = 3;

Bytes chatRelayBytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}
std::string chatRelayStringOf(const Bytes& b) {
  return {b.begin(), b.end()};
}
// The optional overloads keep an absent field apart from an empty one, so a message without data
// is stored and sent back without data.
std::optional<std::string> chatRelayStringOf(const std::optional<Bytes>& b) {
  return b ? std::optional<std::string>(chatRelayStringOf(*b)) : std::nullopt;
}
std::optional<Bytes> chatRelayBytesOf(const std::optional<std::string>& s) {
  return s ? std::optional<Bytes>(chatRelayBytesOf(*s)) : std::nullopt;
}

// Takes the time from the platform clock, so message and session times follow whatever clock is in
// force there. Fractions of a second are cut off.
std::uint32_t nowSeconds() {
  const auto since = platform::clock().now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

// Reads a request body into its protocol type. Fields come back as optionals, so a handler has to
// check or default each one before using it.
template <class T>
T parsed(const std::string& body) {
  T message;
  message.parseFromData(chatRelayBytesOf(body));
  return message;
}

Messenger::Reply ok(const tolvan::MoxProtobufObject& body) {
  return {0, chatRelayStringOf(body.convertToData())};
}
// A failed reply carries the result code and an empty body.
Messenger::Reply fail(std::uint32_t result) {
  return {result, {}};
}

// Packets to send once the relay's lock is released.
struct Outbox {
  // The body is serialized when the item is added, so later changes to the state do not alter a
  // queued packet. exceptConnection is the key of a connection to leave out, empty when there is
  // none.
  struct Item {
    std::uint64_t uid;
    std::uint32_t command;
    std::string body;
    std::string exceptConnection;
  };
  std::vector<Item> items;
  void add(std::uint64_t uid, std::uint32_t command, const tolvan::MoxProtobufObject& body,
           const std::string& except = {}) {
    items.push_back({uid, command, chatRelayStringOf(body.convertToData()), except});
  }
  // Pushes in the order the items were queued and does not empty the list, so call it once for
  // each Outbox, after the mutex is released.
  void send(Messenger& messenger) {
    for (const auto& i : items) messenger.pushToUser(i.uid, i.command, i.body, i.exceptConnection);
  }
};

// The envelope that tells a user's other connections about a request made
// on one of them, with the reply it got.
tolvan::MoxDataRequestSyncRequest syncOf(const Messenger::Request& request, const std::string& replyBody) {
  // Both headers carry the id and command of the original request and differ in the command type.
  // The reply's result is fixed at 0 because the handlers sync after success, not after a refusal.
  auto requestHeader = std::make_shared<tolvan::MoxDataClientPacketHeader>();
  requestHeader->setAnId(request.id);
  requestHeader->setCommand(request.command);
  requestHeader->setCommandType(kCommandTypeRequest);
  auto replyHeader = std::make_shared<tolvan::MoxDataClientPacketHeader>();
  replyHeader->setAnId(request.id);
  replyHeader->setCommand(request.command);
  replyHeader->setCommandType(kCommandTypeReply);
  replyHeader->setResult(0);
  tolvan::MoxDataRequestSyncRequest sync;
  sync.setRequestHeader(std::move(requestHeader));
  sync.setRequestBody(chatRelayBytesOf(request.body));
  sync.setReplyHeader(std::move(replyHeader));
  sync.setReplyBody(chatRelayBytesOf(replyBody));
  return sync;
}

}  // namespace

// The handlers' work, on the shared state; every function here runs with
// the state's mutex held.
struct ChatRelayHandlers {
  using State = ChatRelay::State;
  using Conversation = ChatRelay::Conversation;
  using Message = ChatRelay::Message;

  // The conversation has meaning only while error is 0; callers test error first.
  struct Target {
    Conversation conversation;
    std::uint32_t error = 0;
  };

  // The conversation `uid` names with (type, id), or why it may not.
  static Target conversationOf(const State& st, std::uint64_t uid, std::optional<std::uint32_t> type,
                               std::optional<std::uint64_t> id) {
    // A missing type, a missing id and an id of 0 are all refused here, so code after a successful
    // call may dereference the session id.
    if (!type || !id || !*id) return {{}, kErrorParams};
    switch (*type) {
      case kSessionUser:
        if (*id == uid) return {{}, kErrorParams};
        // The two uids are put in order so that both sides reach the same stream: user 7 naming 3
        // and user 3 naming 7 both get {1, 3, 7}. Naming oneself is refused above.
        return {{kSessionUser, std::min(uid, *id), std::max(uid, *id)}, 0};
      case kSessionDiscussion: {
        auto d = st.discussions.find(*id);
        if (d == st.discussions.end()) return {{}, kErrorDiscussionNotExist};
        // Membership is checked at each use, so a user taken out of a discussion loses access to
        // its messages at once, though the stream stays.
        if (!d->second.count(uid)) return {{}, kErrorForbidden};
        return {{kSessionDiscussion, *id, 0}, 0};
      }
      case kSessionSystem:
        // The user's uid is part of the key, so two users with the same system session id have
        // separate streams. The id itself is not checked against any list.
        return {{kSessionSystem, *id, uid}, 0};
      default:
        return {{}, kErrorNotSupport};
    }
  }

  // Who takes part in the conversation now. A discussion's members are read from the current set,
  // and an unknown discussion has none.
  static std::vector<std::uint64_t> membersOf(const State& st, const Conversation& c) {
    const auto& [type, a, b] = c;
    if (type == kSessionUser) return {a, b};
    if (type == kSessionSystem) return {b};
    auto d = st.discussions.find(a);
    return d == st.discussions.end() ? std::vector<std::uint64_t>{}
                                     : std::vector<std::uint64_t>(d->second.begin(), d->second.end());
  }

  // The session id `uid` knows the conversation by.
  static std::uint64_t sessionIDFor(const Conversation& c, std::uint64_t uid) {
    // Undoes the ordering of conversationOf for one viewer: in {1, 3, 7} user 3 sees session 7 and
    // user 7 sees session 3. Other types have the same id for everyone.
    const auto& [type, a, b] = c;
    if (type == kSessionUser) return a == uid ? b : a;
    return a;
  }

  // The message as one viewer sees it. The session id depends on the viewer, so an info built for
  // one member must not be reused for another.
  static std::shared_ptr<tolvan::MoxDataMessageInfo> infoOf(const Message& m, const Conversation& c,
                                                            std::uint64_t viewer) {
    auto info = std::make_shared<tolvan::MoxDataMessageInfo>();
    info->setSessionType(m.sessionType);
    info->setSessionId(sessionIDFor(c, viewer));
    info->setMessageId(m.messageID);
    info->setFromUid(m.fromUID);
    info->setMessageType(m.messageType);
    info->setMessage(chatRelayBytesOf(m.message));
    info->setData(chatRelayBytesOf(m.data));
    info->setFlag(m.flag);
    info->setCreateTime(m.createTime);
    // A unique id of 0 means the sender gave none, so the field is left out.
    if (m.uniqueID) info->setUniqueId(m.uniqueID);
    return info;
  }

  // Marks the user's session changed: a new list version for the user.
  static void touch(State& st, std::uint64_t uid, const Conversation& c) {
    // Creates the session record on first use. If the user's list version was 4, it becomes 5 and
    // the session is stamped 5, so a client that last saw version 4 is given this session by
    // sessionList.
    auto& s = st.userSessions[uid][c];
    s.changedAt = ++st.listVersions[uid];
    s.updateTime = nowSeconds();
  }

  // Whether uid has blocked the conversation. Looks up with find so that asking does not create a
  // session record.
  static bool blocks(const State& st, std::uint64_t uid, const Conversation& c) {
    auto u = st.userSessions.find(uid);
    if (u == st.userSessions.end()) return false;
    auto s = u->second.find(c);
    return s != u->second.end() && (s->second.flag & kFlagBlocked);
  }

  // The latest message is read from the end of the stream instead of being kept in the user's
  // record, so it cannot fall behind. It stays unset when the conversation has no messages.
  static ChatRelay::Session sessionOf(const State& st, std::uint64_t uid, const Conversation& c,
                                      const ChatRelay::UserSession& us) {
    ChatRelay::Session s;
    s.sessionType = std::get<0>(c);
    s.sessionID = sessionIDFor(c, uid);
    s.readMessageID = us.readMessageID;
    s.flag = us.flag;
    s.updateTime = us.updateTime;
    if (auto stream = st.streams.find(c); stream != st.streams.end() && !stream->second.messages.empty()) {
      s.latestMessageID = stream->second.messages.back().messageID;
      s.latestMessageTime = stream->second.messages.back().createTime;
    }
    return s;
  }

  // Zero values are left out of the packet as not known, except the flag, where 0 is a real state:
  // neither blocked nor muted.
  static std::shared_ptr<tolvan::MoxDataMessageSessionInfo> sessionInfoOf(const ChatRelay::Session& s) {
    auto info = std::make_shared<tolvan::MoxDataMessageSessionInfo>();
    info->setSessionType(s.sessionType);
    info->setSessionId(s.sessionID);
    if (s.readMessageID) info->setReadMessageId(s.readMessageID);
    if (s.latestMessageID) info->setLatestMessageId(s.latestMessageID);
    info->setFlag(s.flag);
    if (s.updateTime) info->setUpdateTime(s.updateTime);
    if (s.latestMessageTime) info->setLatestMessageTime(s.latestMessageTime);
    return info;
  }

  // Stores a new message of `from` and queues its notifies to the other
  // members (those who blocked a one-to-one sender get nothing).
  static const Message& store(State& st, const Conversation& c, Message m, Outbox& out) {
    // The conversation must have been checked by the caller. Ids run on from the stream's size, so
    // message n lies at index n - 1; taking messages out of the vector would break every lookup by
    // id. The returned reference points into that vector and holds until the next message is
    // stored there.
    auto& stream = st.streams[c];
    m.sessionType = std::get<0>(c);
    m.messageID = stream.messages.size() + 1;
    m.createTime = nowSeconds();
    stream.messages.push_back(m);
    // Lets send() recognise a resend. The key includes the sender, so equal unique ids from two
    // users do not clash, and messages without one are not indexed.
    if (m.uniqueID) stream.byUniqueID.emplace(std::tuple{m.fromUID, m.uniqueID}, m.messageID);
    for (auto member : membersOf(st, c)) {
      // Comes before the skips below: the sender and a member who blocked the conversation get no
      // notify here, yet their session lists still change.
      touch(st, member, c);
      if (member == m.fromUID) continue;
      if (std::get<0>(c) == kSessionUser && blocks(st, member, c)) continue;
      tolvan::MoxDataMessageNotifyRequest notify;
      notify.setMessages({infoOf(m, c, member)});
      out.add(member, 356, notify);
    }
    return stream.messages.back();
  }

  // A request message the server posted: its request can be answered.
  // (Users cannot make requests answerable by sending request messages.)
  static void noteRequest(State& st, const Conversation& c, const Message& m) {
    // Takes the request out of the message body. Messages of another type, without a body or
    // without a request id leave the pending requests as they are.
    if (m.messageType != kMessageTypeRequest || !m.message) return;
    auto info = parsed<tolvan::MoxDataRequestInfo>(*m.message);
    if (!info.requestId()) return;
    ChatRelay::PendingRequest r;
    // With no verifier named, the owner of a system conversation becomes the one who may answer.
    // In other conversations the verifier falls back to 0.
    r.verifier = info.verifierUid().value_or(std::get<0>(c) == kSessionSystem ? std::get<2>(c) : 0);
    r.status = info.status().value_or(1);
    r.type = info.requestType().value_or(0);
    r.requester = info.requesterUid().value_or(0);
    // A request id posted again replaces the earlier entry, along with its status.
    st.pendingRequests[*info.requestId()] = r;
  }

  // The request and its reply to the user's other connections.
  static void sync(const State& st, const Messenger::Request& r, Outbox& out, const std::string& replyBody) {
    // The connection that made the request already gets the reply, so its key is left out unless
    // syncsToRequester is on.
    out.add(r.uid, 496, syncOf(r, replyBody), st.syncsToRequester ? std::string() : r.connectionKey);
  }

  // Handles a client's message. The refusals come before the resend check, so a message sent again
  // after the receiver has blocked the sender gets the block error, even if its first copy was
  // stored.
  static std::optional<Messenger::Reply> send(State& st, const Messenger::Request& r, Outbox& out) {
    auto ask = parsed<tolvan::MoxDataMessageSendRequest>(r.body);
    auto target = conversationOf(st, r.uid, ask.sessionType(), ask.sessionId());
    if (target.error) return fail(target.error);
    const Conversation& c = target.conversation;
    if (std::get<0>(c) == kSessionSystem) return fail(kErrorForbidden);
    // The flag that counts is the receiver's: sessionIDFor turns the conversation into the other
    // user's uid. A sender who has blocked the receiver can still write.
    if (std::get<0>(c) == kSessionUser && blocks(st, sessionIDFor(c, r.uid), c))
      return fail(kErrorSessionBlocked);
    if (std::get<0>(c) == kSessionUser && st.unreachable.count(sessionIDFor(c, r.uid)))
      return fail(kErrorForbidden);
    tolvan::MoxDataMessageSendReply reply;
    const std::uint64_t unique = ask.uniqueId().value_or(0);
    auto& stream = st.streams[c];
    Message m;
    m.fromUID = r.uid;
    m.messageType = ask.messageType().value_or(0);
    m.message = chatRelayStringOf(ask.message());
    m.data = chatRelayStringOf(ask.data());
    m.uniqueID = unique;
    if (unique) {
      // Looks at each stored message with this sender and unique id. Type, text and data must
      // match too, so a unique id used again for different content is stored as a new message.
      auto [from, to] = stream.byUniqueID.equal_range({r.uid, unique});
      for (auto known = from; known != to; ++known) {
        const Message& stored = stream.messages[known->second - 1];
        if (stored.messageType != m.messageType || stored.message != m.message || stored.data != m.data)
          continue;
        // A resend of a message that was stored: the same answer, no copy.
        ++st.repeatedSends;
        // Returns the first copy's id and time, before anything is stored, notified, synced or
        // told to the listener a second time.
        reply.setMessageId(stored.messageID);
        reply.setCreateTime(stored.createTime);
        return ok(reply);
      }
    }
    // Moves m away; from here on use stored, and before another message goes into this stream.
    const Message& stored = store(st, c, std::move(m), out);
    reply.setMessageId(stored.messageID);
    reply.setCreateTime(stored.createTime);
    // Queued here and not called, since the mutex is held; the handler takes the queue and runs
    // the listener after unlocking.
    if (std::get<0>(c) == kSessionUser && st.sendListener)
      st.sentToUsers.emplace_back(stored, sessionIDFor(c, r.uid));
    const auto answer = ok(reply);
    // store() does not notify the sender, so this is how the sender's other connections learn of
    // the message.
    sync(st, r, out, answer.body);
    return answer;
  }

  static std::optional<Messenger::Reply> sessionList(State& st, const Messenger::Request& r) {
    auto ask = parsed<tolvan::MoxDataMessageSessionListGetRequest>(r.body);
    // A user not seen before starts at version 0 with an empty list.
    const std::uint32_t current = st.listVersions[r.uid];
    const std::uint32_t since = ask.sessionInfoVersion().value_or(0);
    // A version the relay never gave (from another server's life) asks for all.
    const bool all = since == 0 || since > current;
    std::vector<std::shared_ptr<tolvan::MoxDataMessageSessionInfo>> sessions;
    for (const auto& [c, us] : st.userSessions[r.uid]) {
      // With current version 5, a client at 3 gets the sessions stamped 4 or 5, a client at 5 gets
      // none, and one claiming 9 gets them all.
      if (all || us.changedAt > since) sessions.push_back(sessionInfoOf(sessionOf(st, r.uid, c, us)));
    }
    tolvan::MoxDataMessageSessionListGetReply reply;
    reply.setSessionInfoVersion(current);
    reply.setSessions(std::move(sessions));
    return ok(reply);
  }

  static std::optional<Messenger::Reply> messageList(State& st, const Messenger::Request& r) {
    auto ask = parsed<tolvan::MoxDataMessageListGetRequest>(r.body);
    // The limit is on the number of ranges, not on the messages they bring.
    if (ask.ranges().size() > st.rangeLimit) return fail(kErrorDataLimit);
    std::vector<std::shared_ptr<tolvan::MoxDataMessageInfo>> messages;
    for (const auto& range : ask.ranges()) {
      auto target = conversationOf(st, r.uid, range->sessionType(), range->sessionId());
      if (target.error) continue;  // nothing to show in a session the user has no part in
      auto stream = st.streams.find(target.conversation);
      if (stream == st.streams.end()) continue;
      // Ids start at 1, so a missing or zero start means the first message, and a missing or zero
      // end means the last. In a stream of 3, range 0 to 0 gives 1 to 3, range 2 to 10 gives 2 and
      // 3, and range 5 to 9 gives nothing. Overlapping ranges repeat their messages.
      const std::uint64_t start = std::max<std::uint64_t>(1, range->startMessageId().value_or(0));
      const std::uint64_t end =
          range->endMessageId().value_or(0) ? *range->endMessageId() : stream->second.messages.size();
      for (std::uint64_t id = start; id <= end && id <= stream->second.messages.size(); ++id)
        messages.push_back(infoOf(stream->second.messages[id - 1], target.conversation, r.uid));
    }
    tolvan::MoxDataMessageListGetReply reply;
    reply.setMessages(std::move(messages));
    return ok(reply);
  }

  static std::optional<Messenger::Reply> read(State& st, const Messenger::Request& r, Outbox& out) {
    auto ask = parsed<tolvan::MoxDataMessageReadRequest>(r.body);
    auto target = conversationOf(st, r.uid, ask.sessionType(), ask.sessionId());
    if (target.error) return fail(target.error);
    auto stream = st.streams.find(target.conversation);
    const std::uint64_t id = ask.messageId().value_or(0);
    // The mark has to name a stored message, so a client cannot mark as read something that has
    // not arrived yet.
    if (stream == st.streams.end() || id == 0 || id > stream->second.messages.size())
      return fail(kErrorDataNotExist);
    auto& us = st.userSessions[r.uid][target.conversation];
    if (id > us.readMessageID) {  // read marks only move forward
      us.readMessageID = id;
      touch(st, r.uid, target.conversation);
    }
    // Sent even when the mark did not move; the reply it carries has an empty body.
    sync(st, r, out, {});
    return Messenger::Reply{0, {}};
  }

  static std::optional<Messenger::Reply> flag(State& st, const Messenger::Request& r, Outbox& out) {
    auto ask = parsed<tolvan::MoxDataMessageSessionFlagUpdateRequest>(r.body);
    auto target = conversationOf(st, r.uid, ask.sessionType(), ask.sessionId());
    if (target.error) return fail(target.error);
    auto& us = st.userSessions[r.uid][target.conversation];
    std::uint32_t flag = us.flag;
    // Actions 1 and 2 block and unblock, 3 and 4 mute and unmute, each leaving the other flag
    // alone: muting a session at 0x101 gives 0x701. A missing action counts as 0 and is refused.
    switch (ask.action().value_or(0)) {
      case 1:
        flag |= kFlagBlocked;
        break;
      case 2:
        flag &= ~kFlagBlocked;
        break;
      case 3:
        flag |= kFlagMuted;
        break;
      case 4:
        flag &= ~kFlagMuted;
        break;
      default:
        return fail(kErrorParams);
    }
    // Repeating an action changes nothing, so the list version stays and clients do not fetch the
    // session again. The reply and the sync still go out.
    if (flag != us.flag) {
      us.flag = flag;
      touch(st, r.uid, target.conversation);
    }
    tolvan::MoxDataMessageSessionFlagUpdateReply reply;
    reply.setSessionType(std::get<0>(target.conversation));
    reply.setSessionId(*ask.sessionId());
    reply.setFlag(flag);
    const auto answer = ok(reply);
    sync(st, r, out, answer.body);
    return answer;
  }

  // Typing is passing news: the user's own other connections get no sync, and no session version
  // changes.
  static std::optional<Messenger::Reply> typing(State& st, const Messenger::Request& r, Outbox& out) {
    auto ask = parsed<tolvan::MoxDataMessageTypeStatusSendRequest>(r.body);
    const auto error =
        typingOf(st, r.uid, ask.sessionType(), ask.sessionId(), ask.typing().value_or(false), out);
    if (error) return fail(error);
    return Messenger::Reply{0, {}};
  }

  // Records a typing change of `uid` and notifies the conversation's other
  // members; the error of an unknown conversation, else 0.
  static std::uint32_t typingOf(State& st, std::uint64_t uid, std::optional<std::uint32_t> sessionType,
                                std::optional<std::uint64_t> sessionID, bool typing, Outbox& out) {
    auto target = conversationOf(st, uid, sessionType, sessionID);
    if (target.error) return target.error;
    const Conversation& c = target.conversation;
    // Recorded under the session id the typing user gave, and before the block check, so the event
    // is kept even when nobody is notified.
    st.typing.push_back({uid, std::get<0>(c), *sessionID, typing});
    for (auto member : membersOf(st, c)) {
      if (member == uid || (std::get<0>(c) == kSessionUser && blocks(st, member, c))) continue;
      tolvan::MoxDataMessageTypeStatusNotify notify;
      notify.setSessionType(std::get<0>(c));
      notify.setSessionId(sessionIDFor(c, member));
      notify.setFromUid(uid);
      notify.setTyping(typing);
      out.add(member, 364, notify);
    }
    return 0;
  }

  static std::optional<Messenger::Reply> processRequest(State& st, const Messenger::Request& r, Outbox& out) {
    auto ask = parsed<tolvan::MoxDataRequestProcessRequest>(r.body);
    auto found = st.pendingRequests.find(ask.requestId().value_or(0));
    if (!ask.requestId() || found == st.pendingRequests.end()) return fail(kErrorRequestNotExist);
    // Knowing a request's id is not enough: the user must be its verifier.
    if (found->second.verifier != r.uid) return fail(kErrorForbidden);
    const std::uint64_t status = ask.status().value_or(0);
    // The first answer stands. Once the status has moved from 1 to 3 or 4, another answer gets
    // this error, whichever status it asks for.
    if ((status != kRequestAccept && status != kRequestReject) || found->second.status != 1)
      return fail(kErrorRequestStatusInvalid);
    found->second.status = status;
    const ChatRelay::RequestAnswer answer{r.uid, *ask.requestId(), status, found->second.type,
                                          found->second.requester};
    // Two lists with different lives: requestAnswers keeps the whole history for the accessor,
    // while answersToTell is emptied by the handler when it calls the listener.
    st.requestAnswers.push_back(answer);
    st.answersToTell.push_back(answer);
    sync(st, r, out, {});
    return Messenger::Reply{0, {}};
  }
};

// Registers the relay's commands. The handlers hold the state and the messenger's pointer but not
// this object; the messenger is not owned and has to outlive the posts made through it.
void ChatRelay::install(Messenger& messenger) {
  messenger_ = &messenger;
  Messenger* m = &messenger;
  auto st = state_;
  using Work = std::function<std::optional<Messenger::Reply>(State&, const Messenger::Request&, Outbox&)>;
  // Wraps a handler function with what most commands share: run under the lock, unlock, push the
  // packets, return the reply. The pushes thus go out before the reply is returned.
  auto handler = [m, st](Work work) {
    return [m, st, work](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
      Outbox out;
      std::optional<Messenger::Reply> reply;
      {
        std::lock_guard lock(st->mutex);
        reply = work(*st, r, out);
      }
      out.send(*m);
      return reply;
    };
  };
  // Sending has its own handler because of the listener. sendPass is held until the listener has
  // returned, so sends go one at a time and messages(), which takes it too, sees the listener's
  // posts as well. Where both locks are needed, sendPass comes first, then mutex.
  messenger.setHandler(355, [m, st](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    std::lock_guard pass(st->sendPass);
    Outbox out;
    std::optional<Messenger::Reply> reply;
    std::vector<std::pair<Message, std::uint64_t>> sent;
    std::function<void(const Message&, std::uint64_t)> listener;
    {
      std::lock_guard lock(st->mutex);
      reply = ChatRelayHandlers::send(*st, r, out);
      sent.swap(st->sentToUsers);
      // Copied under the same lock that filled the queue. Messages are queued only while a
      // listener is set, so a non-empty sent implies a callable listener and the loop below needs
      // no check.
      listener = st->sendListener;
    }
    out.send(*m);
    // Outside the lock: a listener may post through the relay.
    for (const auto& [message, to] : sent) listener(message, to);
    return reply;
  });
  // The two list commands change nothing others must hear of, so small lambdas drop the Outbox
  // argument.
  messenger.setHandler(353, handler([](State& s, const Messenger::Request& r, Outbox&) {
                         return ChatRelayHandlers::sessionList(s, r);
                       }));
  messenger.setHandler(354, handler([](State& s, const Messenger::Request& r, Outbox&) {
                         return ChatRelayHandlers::messageList(s, r);
                       }));
  messenger.setHandler(357, handler(&ChatRelayHandlers::read));
  messenger.setHandler(360, handler(&ChatRelayHandlers::flag));
  messenger.setHandler(363, handler(&ChatRelayHandlers::typing));
  messenger.setHandler(400, [m, st](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    Outbox out;
    std::optional<Messenger::Reply> reply;
    std::vector<RequestAnswer> answers;
    std::function<void(const RequestAnswer&)> listener;
    {
      std::lock_guard lock(st->mutex);
      reply = ChatRelayHandlers::processRequest(*st, r, out);
      // Emptied whether or not a listener is set, so answers given before one is set are not told
      // later; they stay in requestAnswers.
      answers.swap(st->answersToTell);
      listener = st->answerListener;
    }
    out.send(*m);
    // Outside the lock: the listener may reach other parts of the server.
    if (listener)
      for (const auto& a : answers) listener(a);
    return reply;
  });
}

// Replaces the whole set. Clients writing one-to-one to these users are refused; posts made by the
// server are not checked against it.
void ChatRelay::setUnreachableUsers(std::set<std::uint64_t> uids) {
  std::lock_guard lock(state_->mutex);
  state_->unreachable = std::move(uids);
}

// An empty function turns the listener off, and send() then stops queuing messages for it.
void ChatRelay::setSendListener(std::function<void(const Message&, std::uint64_t)> listener) {
  std::lock_guard lock(state_->mutex);
  state_->sendListener = std::move(listener);
}

void ChatRelay::setRequestAnswerListener(std::function<void(const RequestAnswer&)> listener) {
  std::lock_guard lock(state_->mutex);
  state_->answerListener = std::move(listener);
}

void ChatRelay::setListRangeLimit(std::uint32_t limit) {
  std::lock_guard lock(state_->mutex);
  state_->rangeLimit = limit;
}

void ChatRelay::setSyncsToRequester(bool on) {
  std::lock_guard lock(state_->mutex);
  state_->syncsToRequester = on;
}

// Makes the discussion known, or replaces its members entirely. Messages already in its stream
// stay, and new members can read them.
void ChatRelay::setDiscussionMembers(std::uint64_t discussionID, std::set<std::uint64_t> members) {
  std::lock_guard lock(state_->mutex);
  state_->discussions[discussionID] = std::move(members);
}

// Posts as if fromUID had written it. The conversation must be valid for that user, but the block
// and unreachable refusals of send() do not apply; a receiver who blocked the conversation has the
// message stored without a notify.
ChatRelay::Message ChatRelay::post(std::uint64_t fromUID, std::uint32_t sessionType, std::uint64_t sessionID,
                                   std::uint32_t messageType, const std::string& message,
                                   std::optional<std::string> data) {
  Outbox out;
  Message stored;
  {
    std::lock_guard lock(state_->mutex);
    auto target = ChatRelayHandlers::conversationOf(*state_, fromUID, sessionType, sessionID);
    // An invalid conversation gives back a default Message, and nothing is stored or pushed.
    if (target.error) return {};
    Message m;
    m.fromUID = fromUID;
    m.messageType = messageType;
    m.message = message;
    m.data = std::move(data);
    stored = ChatRelayHandlers::store(*state_, target.conversation, std::move(m), out);
    ChatRelayHandlers::noteRequest(*state_, target.conversation, stored);
    // The sender's own connections learn it as a message of another device.
    tolvan::MoxDataMessageNotifyRequest notify;
    notify.setMessages({ChatRelayHandlers::infoOf(stored, target.conversation, fromUID)});
    // store() leaves the sender out, and there is no client request to sync, so the sender's
    // notify is added by hand.
    out.add(fromUID, 356, notify);
  }
  // Without a messenger the packets are dropped, but the message is stored and clients can fetch
  // it later through the lists.
  if (messenger_) out.send(*messenger_);
  return stored;
}

// Builds a picture message in two parts: the text refers to the image by md5, and the side data
// carries the md5, file name and size. The md5 is copied character by character, so both parts
// hold the same text.
ChatRelay::Message ChatRelay::postPicture(std::uint64_t fromUID, std::uint32_t sessionType,
                                          std::uint64_t sessionID, const std::string& fileName,
                                          const std::string& md5, std::uint32_t width, std::uint32_t height) {
  auto image = std::make_shared<tolvan::MoxClientDataImageInfo>();
  image->setMd5(std::vector<std::uint8_t>(md5.begin(), md5.end()));
  image->setFileId(std::vector<std::uint8_t>(fileName.begin(), fileName.end()));
  image->setImageType(2);  // a picture on the file server
  image->setWidth(width);
  image->setHeight(height);
  tolvan::MoxClientDataRichTextInfo side;
  side.setImages({image});
  const auto data = side.convertToData();
  return post(fromUID, sessionType, sessionID, 1, "<img type=\"2\" md5=\"" + md5 + "\" />",
              std::string(data.begin(), data.end()));
}

void ChatRelay::postTyping(std::uint64_t fromUID, std::uint32_t sessionType, std::uint64_t sessionID,
                           bool typing) {
  Outbox out;
  {
    std::lock_guard lock(state_->mutex);
    // The error is ignored: for an invalid conversation nothing is recorded and the Outbox stays
    // empty.
    ChatRelayHandlers::typingOf(*state_, fromUID, sessionType, sessionID, typing, out);
  }
  if (messenger_) out.send(*messenger_);
}

// Posts into the user's own stream of a system session. The key is built directly, without
// conversationOf, so the caller answers for the ids being valid.
ChatRelay::Message ChatRelay::postSystem(std::uint64_t uid, std::uint64_t sessionID,
                                         std::uint32_t messageType, const std::string& message) {
  Outbox out;
  Message stored;
  {
    std::lock_guard lock(state_->mutex);
    Message m;
    m.messageType = messageType;
    m.message = message;
    stored = ChatRelayHandlers::store(*state_, {kSessionSystem, sessionID, uid}, std::move(m), out);
    // Has to follow store() under the same lock, so that the user cannot answer the request before
    // it is pending.
    ChatRelayHandlers::noteRequest(*state_, {kSessionSystem, sessionID, uid}, stored);
  }
  if (messenger_) out.send(*messenger_);
  return stored;
}

// Pushes the user's whole session list, not just what changed, and leaves the list version as it
// is. The packet is built under the lock and pushed after it.
void ChatRelay::pushSessionNotify(std::uint64_t uid) {
  tolvan::MoxDataMessageSessionNotifyRequest notify;
  {
    std::lock_guard lock(state_->mutex);
    std::vector<std::shared_ptr<tolvan::MoxDataMessageSessionInfo>> sessions;
    for (const auto& [c, us] : state_->userSessions[uid])
      sessions.push_back(ChatRelayHandlers::sessionInfoOf(ChatRelayHandlers::sessionOf(*state_, uid, c, us)));
    notify.setSessions(std::move(sessions));
  }
  if (messenger_) messenger_->pushToUser(uid, 366, chatRelayStringOf(notify.convertToData()));
}

// The flag belongs to the shared message, so all members see it. No notify goes out and no session
// version changes; clients see it when they next fetch the message.
bool ChatRelay::setMessageFlag(std::uint64_t uid, std::uint32_t sessionType, std::uint64_t sessionID,
                               std::uint64_t messageID, std::uint32_t flag) {
  std::lock_guard lock(state_->mutex);
  auto target = ChatRelayHandlers::conversationOf(*state_, uid, sessionType, sessionID);
  if (target.error) return false;
  auto stream = state_->streams.find(target.conversation);
  if (stream == state_->streams.end() || messageID == 0 || messageID > stream->second.messages.size())
    return false;
  stream->second.messages[messageID - 1].flag = flag;
  return true;
}

bool ChatRelay::setSessionFlag(std::uint64_t uid, std::uint32_t sessionType, std::uint64_t sessionID,
                               std::uint32_t flag) {
  std::lock_guard lock(state_->mutex);
  auto target = ChatRelayHandlers::conversationOf(*state_, uid, sessionType, sessionID);
  if (target.error) return false;
  // Stores the value whole, unlike flag(), which changes single flags. The version goes up even
  // when the value is the same, and the session record is created if the user had none.
  state_->userSessions[uid][target.conversation].flag = flag;
  ChatRelayHandlers::touch(*state_, uid, target.conversation);
  return true;
}

std::vector<ChatRelay::Message> ChatRelay::messages(std::uint64_t uid, std::uint32_t sessionType,
                                                    std::uint64_t sessionID) const {
  // Waits for a send in progress, including its listener, so a reply the listener posts is already
  // in the result. Taken before mutex, in the same order as the send handler.
  std::lock_guard pass(state_->sendPass);
  std::lock_guard lock(state_->mutex);
  auto target = ChatRelayHandlers::conversationOf(*state_, uid, sessionType, sessionID);
  if (target.error) return {};
  auto stream = state_->streams.find(target.conversation);
  return stream == state_->streams.end() ? std::vector<Message>{} : stream->second.messages;
}

// Reads through find, so asking about an unknown user gives an empty list and creates no record.
std::vector<ChatRelay::Session> ChatRelay::sessions(std::uint64_t uid) const {
  std::lock_guard lock(state_->mutex);
  std::vector<Session> out;
  auto u = state_->userSessions.find(uid);
  if (u == state_->userSessions.end()) return out;
  for (const auto& [c, us] : u->second) out.push_back(ChatRelayHandlers::sessionOf(*state_, uid, c, us));
  return out;
}

// The number of changes made to the user's sessions so far; 0 for a user with none.
std::uint32_t ChatRelay::sessionListVersion(std::uint64_t uid) const {
  std::lock_guard lock(state_->mutex);
  auto v = state_->listVersions.find(uid);
  return v == state_->listVersions.end() ? 0 : v->second;
}

std::vector<ChatRelay::Typing> ChatRelay::typingEvents() const {
  std::lock_guard lock(state_->mutex);
  return state_->typing;
}

// A copy of all answers accepted so far; reading does not clear them.
std::vector<ChatRelay::RequestAnswer> ChatRelay::requestAnswers() const {
  std::lock_guard lock(state_->mutex);
  return state_->requestAnswers;
}

// Counts sends answered from a stored copy instead of being stored again.
std::size_t ChatRelay::repeatedSends() const {
  std::lock_guard lock(state_->mutex);
  return state_->repeatedSends;
}

}  // namespace devserver
