#pragma once
// The messenger's clans and their chats between signed-in test users:
//  - 502 the asker's clan ids, 503 the clans' details (members with roles);
//  - 505 a clan message: its send form (tag text with its pictures, or an
//    app message) is turned into the received form (a 76-byte font header,
//    the body with attachment markers, attachment lines), stored under a
//    message id (day number << 32 | record number of the day's table) and
//    notified (504) to every member's connections, the sender's included;
//    a sender who is no member is refused with 6;
//  - 4346 answers and then notifies (4347) the latest message of each of
//    the asker's clans;
//  - 511 issues an IM token for the asker;
//  - the history server (GET kHistoryPath on the https listener): the
//    records of one clan from a day's table on, newest first, "MinLen"
//    long at most, only with a token this relay issued to "Uid".
// Thread-safe: handlers run on the server's I/O threads.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class DevServer;
class Messenger;

class ClanRelay {
 public:
  static constexpr const char* kHistoryPath = "/clan/history";

  struct Member {
    std::uint64_t uid = 0;
    std::uint32_t role = 0;  // 1 owner
  };
  struct Clan {
    std::uint32_t id = 0;
    std::string name;
    std::string description;
    std::uint32_t createTime = 0;
    std::vector<Member> members;
  };
  struct Message {
    std::uint32_t clanID = 0;
    std::uint64_t messageID = 0;
    std::uint64_t fromUID = 0;
    std::string text;        // received form: font header and body
    std::string attachment;  // attachment lines
    std::uint32_t createTime = 0;
    std::int32_t sequenceID = 0;
  };

  // Installs 502, 503, 505, 4346 and 511 on `messenger` and the history
  // route on `server` (when given); both must outlive the relay's use.
  void install(Messenger& messenger, DevServer* server = nullptr);
  void setClan(Clan clan);
  // While set, 503 leaves the clan out (502 still lists it): the asker
  // knows the clan by its id alone, as when its details have not come.
  void setDetailsWithheld(std::uint32_t clanID, bool withheld);

  // The received form of a body: the font header ("Tahoma", 14) and `body`.
  static std::string receivedText(const std::string& body);
  // An attachment marker of the body: a zero byte and the md5.
  static std::string marker(const std::string& md5);

  // A message of `fromUID` without a client, stored and notified as a send is.
  Message post(std::uint64_t fromUID, std::uint32_t clanID, const std::string& body,
               const std::string& attachment = {});
  // The same, written at `createTime` (seconds since 1970; the day's table
  // of that time numbers it): history from before the server started. Posted
  // oldest first, the messages keep their ids in time order.
  Message postAt(std::uint32_t createTime, std::uint64_t fromUID, std::uint32_t clanID,
                 const std::string& body);

  std::vector<Message> messages(std::uint32_t clanID) const;
  std::size_t historyRequests() const;
  std::size_t refusedHistoryRequests() const;

 private:
  struct State;
  friend struct ClanRelayHandlers;
  std::shared_ptr<State> state_;
  Messenger* messenger_ = nullptr;

 public:
  ClanRelay();
  ~ClanRelay();
};

}  // namespace devserver
