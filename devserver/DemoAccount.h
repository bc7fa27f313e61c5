#pragma once
// The demo account `make run` signs in with ("demo", 10001) and its world:
// buddies (the first is the "demo2" account, one is blocked), a stranger to
// find and a blacklisted user, two tags, two discussions, and a chat with
// demo2 that holds a picture on the file server
// and a message with a link and a phone number, so that a first login has
// something to sync and to show. Whole-app tests sign in to the same world.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class ChatRelay;
class ClanRelay;
class FileServer;
class UserDirectory;

inline constexpr std::uint64_t kDemoUID = 10001;
inline constexpr std::uint64_t kDemo2UID = 10002;
// The demo account's mobile number (Singapore), for the login by number.
inline constexpr const char* kDemoCountry = "SG";
inline constexpr const char* kDemoCallingCode = "65";
inline constexpr const char* kDemoMobileNumber = "91234567";

// Not buddies: one to be found (by id, user name "farida" or e-mail
// "farida@tolvan.test") and one on the blacklist.
inline constexpr std::uint64_t kDemoStrangerUID = 10007;
inline constexpr std::uint64_t kDemoBlacklistedUID = 10008;

// The forum's administrator (its special user), a messenger user too.
inline constexpr std::uint64_t kDemoForumAdminUID = 10020;
// The viewer who sends gifts in the demo channel's room.
inline constexpr std::uint64_t kDemoGifterUID = 10031;

// The demo world's people, one record each. The user directory is filled from
// it (addDemoAccount) and every service that names a demo person (comments,
// both forums, game profiles, the live site, the lucky draw, the system chat)
// takes the name from here, so a person is called alike on every screen.
struct DemoPerson {
  std::uint64_t uid;
  const char* username;  // the account's sign-in name
  const char* nickname;  // the name shown for the person
};
const std::vector<DemoPerson>& demoPeople();
// The name a demo person is shown by; nullopt for anyone else.
std::optional<std::string> demoPersonName(std::uint64_t uid);
// The name a service gives a user: a demo person's, else "user<uid>".
std::string demoUserName(std::uint64_t uid);

void addDemoAccount(UserDirectory& directory);
// The demo people's faces: photographs (DemoPhotos) as the avatars of
// Aino, Chidi, Dagny and Farida, put on the file server; Bastian and Emeka
// keep none, so their avatars show their initials.
void addDemoAvatars(UserDirectory& directory, FileServer& files);
// The blacklist's side in the chat relay: the demo account's chat with the
// blacklisted user is blocked.
void addDemoBlacklist(ChatRelay& relay);

// What the demo chat holds, for tests to check against.
struct DemoChat {
  std::string pictureFileName;  // on the file server
  std::string linkText;         // the message with the link
  std::string linkURL;
};
// The link of Aino's message: the bridge's test page, which the web page
// walkthroughs walk to, or, in `make run`, Puzzle Night's news.
inline constexpr const char* kDemoChatBridgePageURL = "https://www.tolvan.test/news";
inline constexpr const char* kDemoChatNewsURL = "https://www.tolvan.test/news/7";
// Posts demo2's messages to demo on the relay and puts the picture (a
// photograph of DemoPhotos) on the file server.
DemoChat addDemoChat(ChatRelay& relay, FileServer& files,
                     const std::string& linkURL = kDemoChatBridgePageURL);

// The demo account's two clans (demo2 is in the first) and what their members
// said: text, an emoticon, a screenshot and a game share, and in the first
// clan thirty messages of yesterday's history before that.
inline constexpr std::uint32_t kDemoClanID = 80001;
inline constexpr std::uint32_t kDemoSecondClanID = 80002;
// With `files`, the second clan's screenshot is a photograph on the file
// server (at files.tolvan.test, the file server's host in the deployment
// configuration); without, it names a file nobody serves.
void addDemoClans(ClanRelay& clans, FileServer* files = nullptr);

}  // namespace devserver
