#include "devserver/DemoAccount.h"

#include <cctype>
#include <chrono>
#include <utility>
#include <vector>

#include "devserver/ChatRelay.h"
#include "devserver/ClanRelay.h"
#include "devserver/FileServer.h"
#include "devserver/UserDirectory.h"
#include "platform/foundation/Clock.h"

namespace devserver {
namespace {

// A 16 x 16 blue PNG.
constexpr unsigned char kDemoPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x91, 0x68,
    0x36, 0x00, 0x00, 0x00, 0x16, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xd0, 0x6b, 0xbb, 0x47,
    0x12, 0x62, 0x18, 0xd5, 0x30, 0xaa, 0x61, 0xf8, 0x6a, 0x00, 0x00, 0x07, 0x19, 0x92, 0x10, 0x3a,
    0x1f, 0x14, 0xc8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

constexpr std::uint32_t kSessionBuddy = 1;

}  // namespace

// The demo account's people: a few buddies (one blocked; the first is the
// "demo2" account), two tags and two discussions, so that a first login has
// something to sync. "demo2" has "demo" as its buddy.
void addDemoAccount(UserDirectory& directory) {
  directory.setUser({.uid = 10001,
                     .username = "demo",
                     .nickname = "Demo",
                     .email = "demo@tolvan.test",
                     .signature = "Trying things out"});
  const std::vector<std::pair<std::uint64_t, std::string>> people{
      {10002, "Aino"}, {10003, "Bastian"}, {10004, "Chidi"}, {10005, "Dagny"}, {10006, "Emeka"}};
  UserDirectory::Account account;
  for (const auto& [uid, name] : people) {
    std::string username = name;
    for (char& c : username) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (uid == 10002) username = "demo2";
    directory.setUser({.uid = uid,
                       .username = username,
                       .nickname = name,
                       .email = username + "@tolvan.test",
                       .status = uid % 2 ? 1u : 0u});
    account.buddies.push_back({.uid = uid, .relation = 1, .rename = {}});
  }
  UserDirectory::Account second;
  second.buddies = {{.uid = 10001, .relation = 1, .rename = {}}};
  directory.setAccount(10002, std::move(second));
  account.buddies[1].rename = "Bas";
  account.buddies[4].relation = 4;  // a buddy whose chat is blocked
  account.tags = {{.id = 1, .name = "Family", .buddyUids = {10002, 10005}},
                  {.id = 2, .name = "Work", .buddyUids = {10003, 10004}}};
  account.settings = {{2, 3}};
  account.discussions = {
      {.id = 70001, .name = "Weekend trip", .ownerUid = 10001, .memberUids = {10001, 10002, 10003}},
      {.id = 70002, .name = "Board games", .ownerUid = 10004, .memberUids = {10001, 10004, 10005}}};
  account.vorns = 120;
  // Somebody to find (by id, user name or e-mail) and add, and somebody the
  // demo account blacklisted.
  directory.setUser({.uid = kDemoStrangerUID,
                     .username = "farida",
                     .nickname = "Farida",
                     .email = "farida@tolvan.test",
                     .signature = "New in town"});
  directory.setUser({.uid = kDemoBlacklistedUID,
                     .username = "gunnar",
                     .nickname = "Gunnar",
                     .email = "gunnar@tolvan.test"});
  account.blacklist = {kDemoBlacklistedUID};
  directory.setAccount(10001, std::move(account));
}

DemoChat addDemoChat(ChatRelay& relay, FileServer& files) {
  DemoChat chat;
  const std::string picture(reinterpret_cast<const char*>(kDemoPicture), sizeof kDemoPicture);
  chat.pictureFileName = FileServer::fileNameFor(picture);
  files.putFile(chat.pictureFileName, picture);
  // The file name begins with the content's MD5 in hex.
  relay.postPicture(kDemo2UID, kSessionBuddy, kDemoUID, chat.pictureFileName,
                    chat.pictureFileName.substr(0, 32), 16, 16);
  chat.linkURL = "https://www.tolvan.test/news";
  chat.linkText = "Have a look at " + chat.linkURL + " or call +65 6123 4567";
  relay.post(kDemo2UID, kSessionBuddy, kDemoUID, 1, chat.linkText);
  return chat;
}

void addDemoBlacklist(ChatRelay& relay) {
  constexpr std::uint32_t kBlocked = 0x101;
  relay.setSessionFlag(kDemoUID, kSessionBuddy, kDemoBlacklistedUID, kBlocked);
}

void addDemoClans(ClanRelay& clans) {
  clans.setClan({.id = kDemoClanID,
                 .name = "Northern Lights",
                 .description = "Evening raids and small talk",
                 .createTime = 1700000000,
                 .members = {{kDemo2UID, 1}, {kDemoUID, 2}, {10003, 2}}});
  clans.setClan({.id = kDemoSecondClanID,
                 .name = "Puzzle Guild",
                 .description = "One riddle a day",
                 .createTime = 1700500000,
                 .members = {{10004, 1}, {kDemoUID, 2}, {10005, 2}}});
  // Yesterday evening's talk in the first clan: more than a page of the
  // history server's, so that scrolling up loads older pages. In bursts of
  // three, twenty seconds apart, every seven minutes.
  const std::vector<std::pair<std::uint64_t, const char*>> yesterday{
      {kDemo2UID, "Evening, everyone"},
      {10003, "Hey Aino"},
      {kDemoUID, "Hi both"},
      {kDemo2UID, "Anyone up for the north tower tonight?"},
      {10003, "Only if we take the long stairs"},
      {kDemo2UID, "The long stairs it is"},
      {kDemoUID, "I can join after dinner"},
      {10003, "Dinner first, towers later"},
      {kDemo2UID, "Deal"},
      {kDemo2UID, "Bring potions this time"},
      {10003, "I always bring potions"},
      {kDemoUID, "You drank them all last week"},
      {10003, "That was strategy"},
      {kDemo2UID, "It was thirst"},
      {kDemoUID, "Ha"},
      {kDemo2UID, "Meeting at the gate in ten"},
      {10003, "On my way"},
      {kDemoUID, "Right behind you"},
      {kDemo2UID, "Who has the map?"},
      {10003, "Nobody ever has the map"},
      {kDemoUID, "I drew one on a napkin"},
      {kDemo2UID, "Perfect, a napkin map"},
      {10003, "Better than last time"},
      {kDemoUID, "Last time we had no napkin"},
      {kDemo2UID, "Top floor cleared!"},
      {10003, "Good run"},
      {kDemoUID, "Well played"},
      {kDemo2UID, "Same time next week?"},
      {10003, "Count on it"},
      {kDemoUID, "Good night all"},
  };
  const auto nowSeconds =
      std::chrono::duration_cast<std::chrono::seconds>(platform::clock().now().time_since_epoch()).count();
  const auto start = static_cast<std::uint32_t>(nowSeconds - 26 * 3600);
  for (std::size_t i = 0; i < yesterday.size(); ++i) {
    const auto at = static_cast<std::uint32_t>(start + (i / 3) * 7 * 60 + (i % 3) * 20);
    clans.postAt(at, yesterday[i].first, kDemoClanID, yesterday[i].second);
  }
  // The chat emoji list's smile: its path under the emoji folder the CDN
  // serves ("mox/resource/emoji/emoj/smile.png") and the md5 of the shipped
  // smile, so the clan chat draws it instead of leaving a gap.
  const std::string smile = "605918ae5423757694808545fe39da55";
  clans.post(10003, kDemoClanID, "Raid at nine, who is in?");
  clans.post(kDemo2UID, kDemoClanID, "Count me in " + ClanRelay::marker(smile) + " &lt;3",
             smile + " emoj/smile.png");
  const std::string shot = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
  clans.post(10004, kDemoSecondClanID, "Today's board: " + ClanRelay::marker(shot),
             "https://files.tolvan.test/fileserver/download/board.png " + shot);
  clans.post(
      10005, kDemoSecondClanID, "",
      R"({"title":"Sliding tiles","message":"Beat my time!","type":"link","url":"https://www.tolvan.test/tiles","app_id":77})"
      " app_request");
}

}  // namespace devserver
