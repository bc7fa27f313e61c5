#pragma once
// The messenger's directory of test users: answers the user information
// requests (basic, messenger, full and platform info lists, and the user
// query by id, username or e-mail) and pushes user information notifies on
// demand. A list request names a version per user; only users whose stored
// version is newer are answered, so tests bump a version to force a refresh.
// Thread-safe: handlers run on the server's I/O thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class Messenger;

class UserDirectory {
 public:
  struct User {
    std::uint64_t uid = 0;
    std::string username;
    std::string nickname;
    std::string email;
    std::string signature;
    std::uint32_t basicVersion = 1;
    std::uint32_t moxVersion = 1;
    std::uint32_t status = 0;
    std::uint32_t energy = 0;
    std::uint32_t energyLimit = 0;
  };

  // Installs the handlers of 289, 290, 291, 292 and 337 on `messenger`,
  // which must outlive the directory's use.
  void install(Messenger& messenger);

  void setUser(User user);
  std::optional<User> user(std::uint64_t uid) const;
  // Changes the nickname and raises the basic version by one.
  void renameUser(std::uint64_t uid, const std::string& nickname);
  // Pushes a user info notify (296) with the full info of each user.
  void pushUserInfoNotify(const std::vector<std::uint64_t>& uids);
  // The uid lists of the list requests received, by command.
  std::vector<std::vector<std::uint64_t>> requestedUsers(std::uint32_t command) const;

 private:
  // Shared with the installed handlers, which may outlive the directory.
  struct State {
    std::mutex mutex;
    std::map<std::uint64_t, User> users;
    std::map<std::uint32_t, std::vector<std::vector<std::uint64_t>>> requests;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
  Messenger* messenger_ = nullptr;
};

}  // namespace devserver
