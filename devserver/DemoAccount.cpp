#include "devserver/DemoAccount.h"

#include <chrono>
#include <utility>
#include <vector>

#include "devserver/ChatRelay.h"
#include "devserver/ClanRelay.h"
#include "devserver/DemoAvatarPictures.h"
#include "devserver/DemoPhotos.h"
#include "devserver/FileServer.h"
#include "devserver/UserDirectory.h"
#include "platform/foundation/Clock.h"

namespace devserver {
namespace {

constexpr std::uint32_t kSessionBuddy = 1;
// Presence as the messenger names it.
constexpr std::uint32_t kOffline = 0;
constexpr std::uint32_t kMobileActive = 0x1200;
constexpr std::uint32_t kMobileInactive = 0x1100;
constexpr std::uint32_t kPcOnline = 0x220A;

}  // namespace

const std::vector<DemoPerson>& demoPeople() {
  static const std::vector<DemoPerson> people{{kDemoUID, "demo", "Demo"},
                                              {kDemo2UID, "demo2", "Aino"},
                                              {10003, "bastian", "Bastian"},
                                              {10004, "chidi", "Chidi"},
                                              {10005, "dagny", "Dagny"},
                                              {10006, "emeka", "Emeka"},
                                              {kDemoStrangerUID, "farida", "Farida"},
                                              {kDemoBlacklistedUID, "gunnar", "Gunnar"},
                                              {10009, "freya", "Freya"},
                                              {kDemoForumAdminUID, "forumadmin", "Forum admin"},
                                              {kDemoGifterUID, "lina", "Lina"}};
  return people;
}

std::optional<std::string> demoPersonName(std::uint64_t uid) {
  for (const auto& person : demoPeople())
    if (person.uid == uid) return person.nickname;
  return std::nullopt;
}

std::string demoUserName(std::uint64_t uid) {
  return demoPersonName(uid).value_or("user" + std::to_string(uid));
}

namespace {

const DemoPerson& personOf(std::uint64_t uid) {
  for (const auto& person : demoPeople())
    if (person.uid == uid) return person;
  static const DemoPerson nobody{0, "", ""};
  return nobody;
}

UserDirectory::User demoUser(std::uint64_t uid, std::uint32_t status, std::string signature = {}) {
  const DemoPerson& person = personOf(uid);
  return {.uid = uid,
          .username = person.username,
          .nickname = person.nickname,
          .email = std::string(person.username) + "@tolvan.test",
          .signature = std::move(signature),
          .status = status};
}

}  // namespace

// The demo account's people: a few buddies (one blocked; the first is the
// "demo2" account), two tags and two discussions, so that a first login has
// something to sync. "demo2" has "demo" as its buddy.
void addDemoAccount(UserDirectory& directory) {
  // The demo account is online (member lists show it so); of its buddies
  // those who answer are online or on their phones, Bastian (who cannot be
  // reached) and Emeka (blocked) are offline.
  directory.setUser(demoUser(kDemoUID, kPcOnline, "Trying things out"));
  const std::vector<std::pair<std::uint64_t, std::uint32_t>> buddies{
      {10002, kPcOnline}, {10003, kOffline}, {10004, kMobileActive}, {10005, kPcOnline}, {10006, kOffline}};
  UserDirectory::Account account;
  for (const auto& [uid, status] : buddies) {
    directory.setUser(demoUser(uid, status));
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
  directory.setUser(demoUser(kDemoStrangerUID, kMobileInactive, "New in town"));
  directory.setUser(demoUser(kDemoBlacklistedUID, kOffline));
  account.blacklist = {kDemoBlacklistedUID};
  directory.setAccount(10001, std::move(account));
}

void addDemoAvatars(UserDirectory& directory, FileServer& files) {
  const auto& photos = DemoPhotos::shared();
  for (const auto& [uid, photo] : demoAvatarFaces()) {
    auto user = directory.user(uid);
    if (!user) continue;
    user->avatarID = DemoPhotos::putAvatar(files, photos.named(photo));
    ++user->basicVersion;
    directory.setUser(std::move(*user));
  }
}

DemoChat addDemoChat(ChatRelay& relay, FileServer& files, const std::string& linkURL) {
  DemoChat chat;
  const auto& photo = DemoPhotos::shared().named("LadyBird").picture;
  chat.pictureFileName = DemoPhotos::put(files, photo);
  // The file name begins with the content's MD5 in hex.
  relay.postPicture(kDemo2UID, kSessionBuddy, kDemoUID, chat.pictureFileName,
                    chat.pictureFileName.substr(0, 32), photo.width, photo.height);
  chat.linkURL = linkURL;
  chat.linkText = "Have a look at " + chat.linkURL + " or call +65 6123 4567";
  relay.post(kDemo2UID, kSessionBuddy, kDemoUID, 1, chat.linkText);
  return chat;
}

void addDemoBlacklist(ChatRelay& relay) {
  constexpr std::uint32_t kBlocked = 0x101;
  relay.setSessionFlag(kDemoUID, kSessionBuddy, kDemoBlacklistedUID, kBlocked);
}

void addDemoClans(ClanRelay& clans, FileServer* files) {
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
  std::string shot = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
  std::string shotURL = "https://files.tolvan.test/fileserver/download/board.png";
  if (files) {
    const std::string name = DemoPhotos::put(*files, DemoPhotos::shared().named("Garden").picture);
    shot = name.substr(0, 32);
    shotURL = "https://files.tolvan.test/fileserver/download/" + name;
  }
  clans.post(10004, kDemoSecondClanID, "Today's board: " + ClanRelay::marker(shot), shotURL + " " + shot);
  clans.post(
      10005, kDemoSecondClanID, "",
      R"({"title":"Sliding tiles","message":"Beat my time!","type":"link","url":"https://www.tolvan.test/tiles","app_id":77})"
      " app_request");
}

}  // namespace devserver
