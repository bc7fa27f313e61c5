#pragma once
// The messenger's directory of test users: answers the user information
// requests (basic, messenger, full and platform info lists, and the user
// query by id, username or e-mail) and pushes user information notifies on
// demand. A list request names a version per user; only users whose stored
// version is newer are answered, so tests bump a version to force a refresh.
// Each account also holds what the login info versions (UserDirectoryAccounts.cpp):
// buddies, tags and their assignments, settings, balance, account quotas,
// the Facebook link and the discussions it is in; the login info (276)
// carries their versions, and the commands of the account's own data answer
// for the user of the connection that asks.
// Thread-safe: handlers run on the server's I/O thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver {

class Messenger;

class UserDirectory {
 public:
  struct User {
    std::uint64_t uid = 0;
    std::string username{};
    std::string nickname{};
    std::string email{};
    std::string signature{};
    // The avatar's id as the messenger hands it out (32 bytes: a file
    // server name in binary); empty for a user without a picture.
    std::string avatarID{};
    std::uint32_t basicVersion = 1;
    std::uint32_t moxVersion = 1;
    std::uint32_t status = 0;
    std::uint32_t energy = 0;
    std::uint32_t energyLimit = 0;
  };

  struct Buddy {
    std::uint64_t uid = 0;
    std::uint32_t relation = 1;
    std::string rename{};
  };
  struct Tag {
    std::uint64_t id = 0;
    std::string name{};
    std::vector<std::uint64_t> buddyUids{};
  };
  struct Discussion {
    std::uint64_t id = 0;
    std::uint32_t infoVersion = 1;
    std::uint32_t listVersion = 1;
    std::string name{};
    std::uint64_t ownerUid = 0;
    std::vector<std::uint64_t> memberUids{};
    std::uint32_t maxMemberCount = 200;
  };
  struct Facebook {
    std::string appID{};  // decimal, as the client names its app
    std::uint32_t version = 1;
    std::uint64_t fbUid = 0;
    std::string accessToken{};
    std::uint32_t expireTime = 0;
  };
  // A device's push token (365): kept while its status is valid.
  struct PushToken {
    std::string deviceID;
    std::uint32_t tokenType = 0;
    std::string token;  // the bytes as sent
    std::string language;
  };
  // One account's own data. Raising a version makes the client's next login
  // fetch that part again.
  struct Account {
    std::vector<Buddy> buddies;
    std::vector<Tag> tags;
    std::map<std::uint32_t, std::uint32_t> settings;
    std::vector<Discussion> discussions;
    // Users the account blacklisted (325): no longer buddies.
    std::vector<std::uint64_t> blacklist;
    std::uint32_t buddyListVersion = 1;
    std::uint32_t buddyAttributeVersion = 1;
    std::uint32_t tagVersion = 1;
    std::uint32_t tagBuddyVersion = 1;
    std::uint32_t settingVersion = 1;
    std::uint32_t vorns = 0;
    std::uint32_t usernameQuota = 0;
    std::uint32_t passwordQuota = 0;
    std::optional<Facebook> facebook;
    // One per device id, in the order they were registered.
    std::vector<PushToken> pushTokens;
  };

  // Installs the handlers of 289, 290, 291, 292 and 337, and of the account
  // commands (293, 295, 298, 299, 302, 305, 309, 321, 322, 325, 342, 365, 369,
  // 371, 467), and extends
  // the login info (276), on `messenger`, which must outlive the directory's
  // use; and the discussion commands (368, 370, 372-374;
  // UserDirectoryDiscussions.cpp).
  void install(Messenger& messenger);

  // A discussion is one record that every member's account sees: setting an
  // account also hands its discussions to their other members' accounts.
  void setAccount(std::uint64_t uid, Account account);
  // The discussion as the server holds it; nullopt once it is gone.
  std::optional<Discussion> discussion(std::uint64_t id) const;
  // Disbands a discussion: every member gets the disband notify (375).
  void disbandDiscussion(std::uint64_t id);
  // Most members of a discussion (200 unless set); most ids in one request
  // is the list-size limit (50).
  void setDiscussionMemberLimit(std::uint32_t limit);
  // Told every discussion's members whenever they change (the chat relay
  // follows them, so members can talk in it).
  void setDiscussionMembersListener(
      std::function<void(std::uint64_t id, const std::vector<std::uint64_t>& members)> listener);
  // The account of a user (an empty one when none was set).
  Account account(std::uint64_t uid) const;
  // Pushes a user status notify (294): (uid, status) pairs.
  void pushUserStatusNotify(const std::vector<std::pair<std::uint64_t, std::uint32_t>>& statuses);
  // Pushes an accounting notify (340) with the account's balance.
  void pushAccountingNotify(std::uint64_t uid);
  // Credits `vorns` to the account's balance (held at 2^32-1) and pushes the
  // new balance (340) to that user's connections only; the new balance.
  std::uint32_t addVorns(std::uint64_t uid, std::uint32_t vorns);
  // Pushes the sync (496) of a request another device of the user sent:
  // the request's command, its body and the body of its successful reply.
  void pushSync(std::uint32_t command, const std::string& requestBody, const std::string& replyBody);

  // Another device of the account changes its settings (299): the flags and
  // the setting version change, and every connection of the account gets the
  // sync of that request.
  void changeSettingsFromOtherDevice(std::uint64_t uid,
                                     const std::map<std::uint32_t, std::uint32_t>& settings);

  // A buddy request (401) `from` sent to `to` is accepted: each becomes the
  // other's buddy (new list versions) and both get the buddy notify (326).
  // False when no such request is pending.
  bool acceptBuddyRequest(std::uint64_t from, std::uint64_t to);
  // `a` and `b` become each other's buddies (new list versions where one was
  // missing) and both get the buddy notify (326): an accepted request of
  // the system chat ends here.
  void makeBuddies(std::uint64_t a, std::uint64_t b);
  // The buddy requests (401) waiting for an answer: (from, to, greeting).
  struct BuddyRequest {
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    std::string message;
  };
  std::vector<BuddyRequest> pendingBuddyRequests() const;
  // The user refuses buddy requests from anyone not yet a buddy: result 128.
  void setRefusesStrangers(std::uint64_t uid);

  void setUser(User user);
  std::optional<User> user(std::uint64_t uid) const;
  // Changes the nickname and raises the basic version by one.
  void renameUser(std::uint64_t uid, const std::string& nickname);
  // Pushes a user info notify (296) with the full info of each user.
  void pushUserInfoNotify(const std::vector<std::uint64_t>& uids);
  // The uid lists of the list requests received, by command.
  std::vector<std::vector<std::uint64_t>> requestedUsers(std::uint32_t command) const;
  // A connection of `uid` has asked for the account's own data (any of the
  // account commands above): its client is past the login and its login info.
  bool accountDataAskedBy(std::uint64_t uid) const;

 private:
  // Shared with the installed handlers, which may outlive the directory.
  struct State {
    std::mutex mutex;
    std::map<std::uint64_t, User> users;
    std::map<std::uint64_t, Account> accounts;
    std::map<std::uint32_t, std::vector<std::vector<std::uint64_t>>> requests;
    std::set<std::uint64_t> accountDataAskers;
    std::vector<BuddyRequest> buddyRequests;
    std::set<std::uint64_t> refusesStrangers;
    std::map<std::uint64_t, Discussion> discussions;  // by id, what every member's copy follows
    std::uint64_t nextDiscussionID = 90001;
    std::uint32_t discussionMemberLimit = 200;
    std::function<void(std::uint64_t, const std::vector<std::uint64_t>&)> membersListener;
  };
  void installAccountHandlers(Messenger& messenger);
  void installBuddyHandlers(Messenger& messenger);
  void installDiscussionHandlers(Messenger& messenger);
  void installSettingHandlers(Messenger& messenger);
  std::shared_ptr<State> state_ = std::make_shared<State>();
  Messenger* messenger_ = nullptr;
};

}  // namespace devserver
