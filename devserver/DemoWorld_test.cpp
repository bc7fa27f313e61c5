// The demo world's pieces fit together: what the demo clans' messages name
// is there to fetch.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "devserver/ClanRelay.h"
#include "devserver/CommentPages.h"
#include "devserver/CommentService.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoAvatarPictures.h"
#include "devserver/DemoForumProfiles.h"
#include "devserver/DemoForumV2Replies.h"
#include "devserver/DemoForumV2ThreadPage.h"
#include "devserver/DemoGameAssist.h"
#include "devserver/DemoScriptUI.h"
#include "devserver/DemoWebComments.h"
#include "devserver/DevServer.h"
#include "devserver/EmoticonFiles.h"
#include "devserver/ForumApi.h"
#include "devserver/ForumV2Api.h"
#include "devserver/GameCatalog.h"
#include "devserver/GameProfileService.h"
#include "devserver/GiftPictures.h"
#include "devserver/LiveApi.h"
#include "devserver/LuckyDrawService.h"
#include "devserver/TournamentService.h"
#include "devserver/UserDirectory.h"
#include "devserver/WebBridgePages.h"
#include "devserver/WebPages.h"
#include "platform/testing/PlatformTest.h"

namespace devserver {
namespace {

class DemoWorldTest : public platform::testing::PlatformTest {
 protected:
  // The demo comments and both forums with their posts, as make run seeds
  // them: what a thread row counts and whom a list names.
  struct Forums {
    std::shared_ptr<CommentService> comments;
    std::shared_ptr<ForumApi> forum;
    std::shared_ptr<ForumV2Api> forumV2;
  };
  static Forums installDemoForums(DevServer& server) {
    Forums forums{CommentService::install(server), ForumApi::install(server), ForumV2Api::install(server)};
    forums.comments->addDemo(kDemoUID);
    forums.forum->addDemoForum(kDemoUID);
    forums.forumV2->addDemoForums(kDemoUID, kDemoBlacklistedUID);
    DemoForumV2Replies::addDemoPosts(*forums.forumV2, kDemoUID);
    return forums;
  }
};

TEST_F(DemoWorldTest, TheClanChatsEmoticonIsOneTheEmojiFolderServes) {
  DevServer server;
  auto emoticons = EmoticonFiles::install(server);
  ClanRelay clans;
  addDemoClans(clans);
  int found = 0;
  for (const auto& m : clans.messages(kDemoClanID)) {
    // An emoticon line: its md5, a space and the path under the emoji folder.
    if (m.attachment.size() < 34 || m.attachment.find(".png") == std::string::npos) continue;
    const std::string path = m.attachment.substr(33);
    EXPECT_TRUE(emoticons->file("/mox/resource/emoji/" + path)) << path;
    ++found;
  }
  EXPECT_EQ(found, 1);
}

// A finished match's rounds are won as its score says: a 2:0 winner lost no round.
TEST_F(DemoWorldTest, AnEndedMatchsRoundWinnersAddUpToItsScore) {
  DevServer server;
  auto tournaments = TournamentService::install(server);
  int ended = 0;
  std::vector<uint64_t> ids = {TournamentService::kEndedMatchID};
  for (uint64_t k = 0; k <= 60; ++k) ids.push_back(10000 + k * 10);
  for (uint64_t id : ids) {
    auto match = tournaments->match(id, "localhost");
    if (!match || (*match)["match"]["status"] != "Ended") continue;
    ++ended;
    int wonA = 0, wonB = 0;
    for (const auto& round : (*match)["rounds"]) {
      if (round["status"] != "finished" && round["status"] != "finished_no_detail") continue;
      wonA += round["team_a"]["winner"].get<bool>();
      wonB += round["team_b"]["winner"].get<bool>();
    }
    EXPECT_EQ(wonA, (*match)["match"]["team_a_score"].get<int>()) << id;
    EXPECT_EQ(wonB, (*match)["match"]["team_b_score"].get<int>()) << id;
  }
  EXPECT_GE(ended, 20);
}

// The home page's live-match carousel says what the match itself says.
TEST_F(DemoWorldTest, TheLiveMatchCarouselAgreesWithTheMatchesItNames) {
  DevServer server;
  auto tournaments = TournamentService::install(server);
  int named = 0;
  const auto carousel = TournamentService::liveMatchesFile();
  for (const auto& entry : carousel["matches"]) {
    if (!entry.contains("matchID")) continue;
    ++named;
    auto match = tournaments->match(entry["matchID"].get<uint64_t>(), "localhost");
    ASSERT_TRUE(match) << entry.dump();
    EXPECT_EQ((*match)["match"]["status"], "Playing") << entry.dump();
    EXPECT_EQ(entry["team1Name"], (*match)["team_a"]["name"]);
    EXPECT_EQ(entry["team2Name"], (*match)["team_b"]["name"]);
    EXPECT_EQ(entry["team1Score"], (*match)["match"]["team_a_score"]);
    EXPECT_EQ(entry["team2Score"], (*match)["match"]["team_b_score"]);
  }
  EXPECT_EQ(named, 2);
}

// Each entry of the live home opens a channel of that name that streams to
// as many viewers as the entry says, and no two entries open the same one.
TEST_F(DemoWorldTest, TheLiveHomesChannelsAreTheLiveSitesOwn) {
  DevServer server;
  auto live = LiveApi::install(server);
  live->seedDemo(kDemoUID);
  std::set<uint64_t> seen;
  const auto home = demoLiveHome("SG");
  ASSERT_GE(home["channels"].size(), 4u);
  for (const auto& entry : home["channels"]) {
    const uint64_t id = entry["channelID"].get<uint64_t>();
    EXPECT_TRUE(seen.insert(id).second) << id;
    auto channel = live->channel(id);
    ASSERT_TRUE(channel) << id;
    EXPECT_EQ(entry["name"], (*channel)["name"]) << id;
    EXPECT_EQ(entry["title"], (*channel)["description"]) << id;
    EXPECT_EQ(entry["viewers"], (*channel)["number_viewer"]) << id;
    EXPECT_TRUE((*channel)["is_streaming"].get<bool>()) << id;
    EXPECT_GT(entry["viewers"].get<int>(), 0) << id;
  }
}

TEST_F(DemoWorldTest, EachGiftOfTheCatalogueIsTheDrawingOfItsName) {
  DevServer server;
  auto live = LiveApi::install(server);
  live->seedDemo(kDemoUID);
  const auto gifts = live->gifts();
  ASSERT_FALSE(gifts.empty());
  const auto& drawn = GiftPictures::drawnGifts();
  for (const auto& gift : gifts) {
    std::string name = gift["name"].get<std::string>();
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), name), drawn.end())
        << name << " would be a plain present";
    EXPECT_EQ(gift["icon"], "https://{stream}/gift/" + name + ".png");
  }
}

// The game select's cards and the game rows' icons name their game as the
// catalogue does; an address the catalogue does not give is not found.
TEST_F(DemoWorldTest, EachGamesCoverCardAndIconIsDrawnUnderTheNameTheCatalogueGivesIt) {
  DevServer server;
  auto catalog = GameCatalog::install(server);
  DemoGameAssist::install(server);
  auto get = [&](const std::string& url) {
    HttpRequest request;
    request.method = "GET";
    request.path = url.substr(url.find('/', url.find("//") + 2));
    return server.router().dispatch(request);
  };
  auto picture = [&](uint32_t id, const char* key) {
    return get((*catalog->game(id))[key].get<std::string>());
  };
  for (uint32_t id : {kDemoGameID, kDemoSecondGameID, kLiveAppGameID})
    for (const char* key : {"cover_image_url", "icon_url"}) {
      if (!catalog->game(id)->contains(key)) continue;
      const auto answer = picture(id, key);
      EXPECT_EQ(answer.status, 200) << id << " " << key;
      EXPECT_EQ(answer.headers.get("Content-Type"), "image/png") << id << " " << key;
    }
  EXPECT_EQ(get("https://cdn.tolvan.test/games/99.png").status, 404);
  EXPECT_EQ(get("https://cdn.tolvan.test/games/7.jpg").status, 404);
  const auto cover = picture(kDemoGameID, "cover_image_url").body;
  const auto icon = picture(kDemoGameID, "icon_url").body;
  auto renamed = *catalog->game(kDemoGameID);
  renamed["name"] = "Quiet Day";
  catalog->setGame(renamed);
  EXPECT_NE(picture(kDemoGameID, "cover_image_url").body, cover) << "the card follows the catalogue's name";
  EXPECT_NE(picture(kDemoGameID, "icon_url").body, icon) << "so does the icon";
}

TEST_F(DemoWorldTest, ALiveChannelsSharedAddressIsAPageUnderTheChannelsName) {
  DevServer server;
  auto live = LiveApi::install(server);
  live->seedDemo(kDemoUID);
  auto channel = live->makeChannel(1027, "", false);
  channel["name"] = "Tips & <Tricks>";
  live->putChannel(channel);
  HttpRequest request;
  request.method = "GET";
  for (auto [path, title] :
       {std::pair{"/1001", "Kesk Arena"}, std::pair{"/1027", "Tips &amp; &lt;Tricks&gt;"}}) {
    request.path = request.target = path;
    const auto page = server.router().dispatch(request);
    EXPECT_EQ(page.status, 200) << path;
    EXPECT_NE(page.body.find(std::string("<title>") + title + "</title>"), std::string::npos) << page.body;
    EXPECT_NE(page.body.find(std::string("og:title\" content=\"") + title), std::string::npos) << page.body;
  }
  request.path = request.target = "/1099";
  EXPECT_EQ(server.router().dispatch(request).status, 404);
}

// The demo pages' scripts find their buttons and answer lines by id: an id
// written twice finds only its first element, so a button sharing its id
// with an answer line never hears a tap (and takes that line's style).
TEST_F(DemoWorldTest, EachElementIdOfTheDemoPagesStandsOnce) {
  DevServer server;
  WebPages::install(server);
  WebBridgePages::install(server);
  DemoForumV2Replies::install(server);
  CommentPages::install(server);
  DemoWebComments::install(server);
  HttpRequest request;
  request.method = "GET";
  for (const char* path :
       {"/news", "/links", "/bridge", DemoForumV2Replies::kPagePath, "/comments", DemoWebComments::kPath}) {
    request.path = request.target = path;
    const auto page = server.router().dispatch(request);
    ASSERT_EQ(page.status, 200) << path;
    std::map<std::string, int> ids;
    for (size_t at = page.body.find("id=\""); at != std::string::npos; at = page.body.find("id=\"", at + 4)) {
      // Only an attribute: "grid=" or "data-id=" is no element id.
      if (at > 0 && page.body[at - 1] != ' ') continue;
      const size_t end = page.body.find('"', at + 4);
      ASSERT_NE(end, std::string::npos) << path;
      ++ids[page.body.substr(at + 4, end - at - 4)];
    }
    EXPECT_FALSE(ids.empty()) << path;
    for (const auto& [id, count] : ids) EXPECT_EQ(count, 1) << path << ": id \"" << id << "\"";
  }
}

// The demo comment's picture is drawn by this server: the comment list names
// it on the host the request came to, as the forums' answers do, and not on
// the forum's picture host, which nothing reaches (the list showed an empty
// frame where the picture belongs).
TEST_F(DemoWorldTest, TheDemoCommentsPictureIsOnTheHostTheListWasAskedOf) {
  DevServer server;
  auto comments = CommentService::install(server);
  comments->addDemo(kDemoUID);
  HttpRequest request;
  request.service = "https";
  request.method = "POST";
  request.path = request.target = std::string(CommentService::kPathPrefix) + "comments/get/";
  request.headers.set("Host", "127.0.0.1:4443");
  request.body = nlohmann::json{{"obj_id", CommentService::kDemoObjectID}, {"start", 0}, {"size", 30}}.dump();
  const auto list = server.router().dispatch(request);
  ASSERT_EQ(list.status, 200);
  EXPECT_NE(list.body.find("https://127.0.0.1:4443/thumb/forum101_45_1.jpg"), std::string::npos) << list.body;
  EXPECT_EQ(list.body.find("forum-pictures.tolvan.test"), std::string::npos) << list.body;
}

// A forum thread's page shows what was posted with it: its pictures on the
// host the page came from, its video and its links; an attachment address
// that is no web address is left out.
TEST_F(DemoWorldTest, AThreadsPageShowsItsPicturesVideoAndLinks) {
  DevServer server;
  auto forum = ForumApi::install(server);
  forum->addForum(ForumApi::kDemoForumID);
  const nlohmann::json attachments = nlohmann::json::array(
      {{{"type", "image"}, {"image_url", "https://forum-pictures.tolvan.test/thumb/forum101_1_1.jpg"}},
       {{"type", "video"}, {"video_url", "https://127.0.0.1:4443/video/v1.mp4"}},
       {{"type", "link"}, {"link_url", "https://example.test/guide?a=1&b=2"}},
       {{"type", "image"}, {"image_url", "javascript:alert(1)"}},
       {{"type", "video"}, {"video_url", "file:///etc/passwd"}}});
  forum->putThread(
      ForumApi::kDemoForumID,
      {{"thread_id", 77}, {"title", "Clips"}, {"author_name", "Aino"}, {"attachments", attachments.dump()}});
  HttpRequest request;
  request.service = "https";
  request.method = "GET";
  request.path = request.target = "/game/7/forum/101/article/77";
  request.headers.set("Host", "127.0.0.1:4443");
  const auto page = server.router().dispatch(request);
  ASSERT_EQ(page.status, 200);
  EXPECT_NE(
      page.body.find("<img class=\"attachment\" src=\"https://127.0.0.1:4443/thumb/forum101_1_1.jpg\">"),
      std::string::npos)
      << page.body;
  EXPECT_NE(page.body.find("<video class=\"attachment\" controls preload=\"metadata\" "
                           "src=\"https://127.0.0.1:4443/video/v1.mp4\">"),
            std::string::npos)
      << page.body;
  EXPECT_NE(page.body.find("href=\"https://example.test/guide?a=1&amp;b=2\""), std::string::npos)
      << page.body;
  EXPECT_EQ(page.body.find("javascript:"), std::string::npos) << page.body;
  EXPECT_EQ(page.body.find("file:"), std::string::npos) << page.body;
}

// A demo person has one name on every screen, the user directory's: the
// comment lists, both forums' threads, the forum profiles (whose threads page
// shows the profile's user name), the live site's account and the lucky
// draw's friends (the demo account was "Demo", "demo" and "user10001", Aino
// "demo2").
TEST_F(DemoWorldTest, EveryServiceNamesTheDemoPeopleAsTheUserDirectoryDoes) {
  DevServer server;
  UserDirectory directory;
  addDemoAccount(directory);
  auto [comments, forum, forumV2] = installDemoForums(server);
  GameProfileService::install(server);
  addDemoForumProfiles(server, &directory);
  auto live = LiveApi::install(server);
  live->seedDemo(kDemoUID);
  live->addSession("demo-live-key", kDemoUID);
  auto luckyDraw = LuckyDrawService::install(server);
  luckyDraw->addSessionKey("demo-draw-key", kDemoUID);

  std::map<uint64_t, int> named;
  auto expectName = [&](uint64_t uid, const nlohmann::json& name, const std::string& where) {
    auto user = directory.user(uid);
    ASSERT_TRUE(user) << where << ": " << uid << " is nobody in the directory";
    EXPECT_EQ(name, user->nickname) << where << ", user " << uid;
    ++named[uid];
  };
  auto ask = [&](const std::string& method, const std::string& target, const std::string& body = {}) {
    HttpRequest request;
    request.service = "https";
    request.method = method;
    request.target = target;
    request.path = target.substr(0, target.find('?'));
    if (target.find('?') != std::string::npos) request.query = target.substr(target.find('?') + 1);
    request.headers.set("Host", "127.0.0.1:4443");
    request.headers.set("Cookie", "csrftoken=t; sso_session=demo-live-key");
    request.headers.set("X-CSRFToken", "t");
    request.body = body;
    const auto answer = server.router().dispatch(request);
    EXPECT_EQ(answer.status, 200) << target << ": " << answer.body;
    return nlohmann::json::parse(answer.body, nullptr, false);
  };

  const auto list =
      ask("POST", std::string(CommentService::kPathPrefix) + "comments/get/",
          nlohmann::json{{"obj_id", CommentService::kDemoObjectID}, {"start", 0}, {"size", 30}}.dump());
  for (const auto& c : list["comment_list"]) expectName(c["uid"], c["username"], "comment");
  for (uint64_t id = 1001; id <= 1010; ++id) {
    auto thread = forum->thread(ForumApi::kDemoForumID, id);
    ASSERT_TRUE(thread) << id;
    expectName((*thread)["author_uid"], (*thread)["author_name"], "forum thread");
  }
  for (uint64_t id = 1; id <= 10; ++id) {
    auto thread = forumV2->thread(701, id);
    ASSERT_TRUE(thread) << id;
    expectName((*thread)["author"]["uid"], (*thread)["author"]["name"], "Forum V2 thread");
  }
  for (uint64_t uid : {kDemoUID, kDemo2UID, kDemoStrangerUID, kDemoForumAdminUID}) {
    const auto profile =
        ask("GET", std::string(GameProfileService::kPath) + "?uid=" + std::to_string(uid) + "&native=1");
    expectName(uid, profile["user_profile"]["username"], "forum profile");
    expectName(uid, profile["user_profile"]["nickname"], "forum profile");
  }
  const auto account = ask("POST", "/api/account_info_get", "{}");
  expectName(kDemoUID, account["reply"]["account_info"]["username"], "live account");
  expectName(kDemoUID, account["reply"]["account_info"]["nickname"], "live account");
  const auto friends = ask("GET", std::string(LuckyDrawService::kFriendsScoresPath) +
                                      "?session_key=demo-draw-key&app_id=" + std::to_string(kDemoGameID));
  for (const auto& f : friends["scores"]) expectName(f["uid"], f["nickname"], "lucky draw friends");
  // The demo account and Aino were among those named.
  EXPECT_GE(named[kDemoUID], 4);
  EXPECT_GE(named[kDemo2UID], 4);
}

// A thread's row counts what its list then shows: the older forum's rows the
// comments and replies of the thread's comment list, the newer forum's rows
// the posts of the thread's page (a row counted 6 comments over a list of
// none).
TEST_F(DemoWorldTest, AThreadRowCountsTheCommentsItsListThenShows) {
  DevServer server;
  auto [comments, forum, forumV2] = installDemoForums(server);
  DemoForumV2ThreadPage::install(server);
  auto ask = [&](const std::string& method, const std::string& path, const std::string& query,
                 const std::string& body = {}) {
    HttpRequest request;
    request.service = "https";
    request.method = method;
    request.path = path;
    request.query = query;
    request.target = query.empty() ? path : path + "?" + query;
    request.headers.set("Host", "127.0.0.1:4443");
    request.body = body;
    const auto answer = server.router().dispatch(request);
    EXPECT_EQ(answer.status, 200) << request.target << ": " << answer.body;
    return answer.body;
  };
  auto occurrences = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };

  int withComments = 0;
  const auto threads = nlohmann::json::parse(
      ask("GET", "/api/v2/forums/" + std::to_string(ForumApi::kDemoForumID) + "/threads", "limit=100"));
  ASSERT_EQ(threads["threads"].size(), 45u);
  for (const auto& thread : threads["threads"]) {
    const uint64_t id = thread["thread_id"];
    const auto list = nlohmann::json::parse(ask(
        "POST", std::string(CommentService::kPathPrefix) + "comments/get/", "",
        nlohmann::json{{"obj_id", "sg_7_forum_" + std::to_string(id)}, {"start", 0}, {"size", 100}}.dump()));
    uint64_t shown = 0;
    for (const auto& c : list["comment_list"]) shown += 1 + c.value("replies", uint64_t{0});
    EXPECT_EQ(thread["comment_count"], shown) << "thread " << id;
    withComments += shown > 0;
  }
  EXPECT_GE(withComments, 5);

  int withPosts = 0;
  const auto v2 = nlohmann::json::parse(ask("GET", "/api/forum/forums/701/threads", "limit=100"));
  ASSERT_GE(v2["threads"].size(), 45u);
  for (const auto& thread : v2["threads"]) {
    const uint64_t id = thread["thread_id"];
    const auto page = ask("GET", DemoForumV2ThreadPage::kPagePath, "t=" + std::to_string(id) + "&f=701");
    const size_t shown = occurrences(page, "<li class=\"post\">");
    EXPECT_EQ(thread["stats"]["post_count"], shown) << "thread " << id;
    withPosts += shown > 0;
  }
  EXPECT_GE(withPosts, 5);
}

// Each comment notification names its commenter's own face, and none for a
// commenter without one, who then shows initials (every notification named
// Aino's face).
TEST_F(DemoWorldTest, EachCommentNotificationNamesItsCommentersOwnFace) {
  DevServer server;
  auto comments = CommentService::install(server);
  comments->addDemo(kDemoUID);
  std::map<std::string, uint64_t> uidOf;
  for (const auto& person : demoPeople()) uidOf[person.nickname] = person.uid;
  std::set<std::string> withFace, without;
  for (const auto& n : comments->notifications(kDemoUID)) {
    const auto& extra = n["extra_data"];
    const std::string name = extra["username"];
    const auto person = uidOf.find(name);
    if (person != uidOf.end() && demoAvatarFaceOf(person->second)) {
      EXPECT_EQ(extra.value("avatar", ""),
                "https://avatar.tolvan.test/" + std::to_string(person->second) + ".png")
          << name;
      withFace.insert(name);
    } else {
      EXPECT_FALSE(extra.contains("avatar")) << name;
      without.insert(name);
    }
  }
  EXPECT_GE(withFace.size(), 3u);
  EXPECT_GE(without.size(), 1u);
}

}  // namespace
}  // namespace devserver
