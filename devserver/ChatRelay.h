#pragma once
// The messenger's chat relay between signed-in test users. It answers the
// chat commands from an in-memory store:
//  - 355 send: stored with a server message id (per conversation, from 1 up)
//    and a create time (the platform clock, so tests' manual clock dates
//    messages), pushed as a 356 notify to the other members' connections and
//    as a 496 sync of the request and reply to the sender's other
//    connections. A send that repeats a unique id of the same sender in the
//    same conversation with the same content is answered with the stored
//    message and goes nowhere; other content under a used unique id is a
//    message of its own (ids collide, content decides).
//  - 353 session list: the sessions changed after the version asked for (all
//    of them for 0), with the user's list version.
//  - 354 message list: the messages of each range (bounds inclusive, an end
//    of 0 open); more ranges than the list limit are refused.
//  - 357 read mark (forward only; synced), 360 flags (block, unblock, mute,
//    unmute; synced), 363 typing (a 364 notify to the other members), 400
//    request answers (synced).
// One-to-one conversations are named by the other user's id on each side;
// discussions by their id, for the members a test sets; system sessions hold
// what tests post. Thread-safe: handlers run on the server's I/O thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace devserver {

class Messenger;

class ChatRelay {
 public:
  struct Message {
    std::uint32_t sessionType = 0;
    std::uint64_t messageID = 0;
    std::uint64_t fromUID = 0;
    std::uint32_t messageType = 0;
    std::optional<std::string> message;
    std::optional<std::string> data;
    std::uint32_t flag = 0;
    std::uint32_t createTime = 0;
    std::uint64_t uniqueID = 0;
  };
  struct Session {
    std::uint32_t sessionType = 0;
    std::uint64_t sessionID = 0;  // as the user sees it
    std::uint64_t readMessageID = 0;
    std::uint64_t latestMessageID = 0;
    std::uint32_t flag = 0;
    std::uint32_t updateTime = 0;
    std::uint32_t latestMessageTime = 0;
  };
  struct Typing {
    std::uint64_t fromUID = 0;
    std::uint32_t sessionType = 0;
    std::uint64_t sessionID = 0;
    bool typing = false;
  };
  struct RequestAnswer {
    std::uint64_t uid = 0;  // who answered (the request's verifier)
    std::uint64_t requestID = 0;
    std::uint64_t status = 0;
    std::uint32_t requestType = 0;  // 257: a buddy request
    std::uint64_t requesterUID = 0;
  };

  // Installs the handlers of 353, 354, 355, 357, 360, 363 and 400 on
  // `messenger`, which must outlive the relay's use.
  void install(Messenger& messenger);

  // Most ranges one 354 may carry (50 by default); more is ERROR_DATA_LIMIT.
  void setListRangeLimit(std::uint32_t limit);
  // Syncs of a request go to the connection that made it as well (as when
  // the server cannot tell devices apart); off by default.
  void setSyncsToRequester(bool on);
  void setDiscussionMembers(std::uint64_t discussionID, std::set<std::uint64_t> members);
  // A message sent by `fromUID` without a client, relayed as a send is.
  // `data` is the message's side data (the pictures a rich text names).
  Message post(std::uint64_t fromUID, std::uint32_t sessionType, std::uint64_t sessionID,
               std::uint32_t messageType, const std::string& message,
               std::optional<std::string> data = std::nullopt);
  // A picture on the file server (its file name and MD5 text), posted as a
  // rich-text message whose side data describes it.
  Message postPicture(std::uint64_t fromUID, std::uint32_t sessionType, std::uint64_t sessionID,
                      const std::string& fileName, const std::string& md5, std::uint32_t width,
                      std::uint32_t height);
  // `fromUID` starts or stops typing in its conversation (sessionType,
  // sessionID) as a 363 from a client would: a 364 notify to the other members.
  void postTyping(std::uint64_t fromUID, std::uint32_t sessionType, std::uint64_t sessionID, bool typing);
  // A message of the system session `sessionID` of `uid`, notified to it.
  Message postSystem(std::uint64_t uid, std::uint64_t sessionID, std::uint32_t messageType,
                     const std::string& message);
  // Sets the flag of a stored message (say, removed); later list replies
  // carry it. False when there is no such message.
  bool setMessageFlag(std::uint64_t uid, std::uint32_t sessionType, std::uint64_t sessionID,
                      std::uint64_t messageID, std::uint32_t flag);
  // Sets the flag `uid` keeps on the session (0x101 blocked, 0x600 muted):
  // a new list version for the user, as a flag request would. False when the
  // user has no part in it.
  bool setSessionFlag(std::uint64_t uid, std::uint32_t sessionType, std::uint64_t sessionID,
                      std::uint32_t flag);
  // Sends to these users' one-to-one conversations are refused (the user is
  // offline), so the sender's message fails.
  void setUnreachableUsers(std::set<std::uint64_t> uids);
  // Called after each stored one-to-one send (outside the relay's lock, on
  // the server's I/O thread) with the message and the receiving user.
  void setSendListener(std::function<void(const Message& message, std::uint64_t toUID)> listener);
  // Called after each accepted answer to a request (400), outside the
  // relay's lock, on the server's I/O thread: what the request asked for
  // (a buddy request's two buddies) happens there.
  void setRequestAnswerListener(std::function<void(const RequestAnswer& answer)> listener);

  // A session notify (366) to `uid` with its current sessions.
  void pushSessionNotify(std::uint64_t uid);

  // What is stored, in id order, for the conversation `uid` sees as
  // (sessionType, sessionID).
  std::vector<Message> messages(std::uint64_t uid, std::uint32_t sessionType, std::uint64_t sessionID) const;
  std::vector<Session> sessions(std::uint64_t uid) const;
  std::uint32_t sessionListVersion(std::uint64_t uid) const;
  std::vector<Typing> typingEvents() const;
  std::vector<RequestAnswer> requestAnswers() const;
  // Sends answered with an already stored message.
  std::size_t repeatedSends() const;

 private:
  // A conversation: (type, first id, second id). One-to-one: the two uids,
  // lower first; discussion: (3, id, 0); system: (4, session id, owner).
  using Conversation = std::tuple<std::uint32_t, std::uint64_t, std::uint64_t>;
  struct UserSession {
    std::uint64_t readMessageID = 0;
    std::uint32_t flag = 0;
    std::uint32_t updateTime = 0;
    std::uint32_t changedAt = 0;  // the user's list version of its last change
  };
  struct Stream {
    std::vector<Message> messages;  // index = id - 1
    std::multimap<std::tuple<std::uint64_t, std::uint64_t>, std::uint64_t>
        byUniqueID;  // (sender, unique id) -> ids
  };
  struct PendingRequest {
    std::uint64_t verifier = 0;  // who may answer it
    std::uint64_t status = 1;    // REQUEST_STATUS_PENDING until answered
    std::uint32_t type = 0;
    std::uint64_t requester = 0;
  };
  struct State {
    mutable std::mutex mutex;
    // Held through a send and its listeners' turn: a reader of the stored
    // messages sees a sent message only with what its listeners scheduled
    // (a buddy's typing and answer), never in between.
    mutable std::mutex sendPass;
    std::uint32_t rangeLimit = 50;
    bool syncsToRequester = false;
    std::map<Conversation, Stream> streams;
    std::map<std::uint64_t, std::set<std::uint64_t>> discussions;
    std::map<std::uint64_t, std::map<Conversation, UserSession>> userSessions;
    std::map<std::uint64_t, std::uint32_t> listVersions;
    std::vector<Typing> typing;
    std::vector<RequestAnswer> requestAnswers;
    std::map<std::uint64_t, PendingRequest> pendingRequests;  // by request id
    std::size_t repeatedSends = 0;
    std::set<std::uint64_t> unreachable;
    std::function<void(const Message&, std::uint64_t)> sendListener;
    std::function<void(const RequestAnswer&)> answerListener;
    std::vector<RequestAnswer> answersToTell;                    // handed to the answer listener
    std::vector<std::pair<Message, std::uint64_t>> sentToUsers;  // handed to the listener
  };
  friend struct ChatRelayHandlers;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  Messenger* messenger_ = nullptr;
};

}  // namespace devserver
