// The demo world of the comment service (make run): the demo forum's first
// thread has comments, replies and notifications for the demo account.
#include "devserver/CommentService.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoAvatarPictures.h"
#include "devserver/WebApiSupport.h"

namespace devserver {

using nlohmann::json;

void CommentService::addDemo(uint64_t demoUID) {
  struct Person {
    uint64_t uid;
    std::string name;
  };
  const Person people[] = {{10002, demoUserName(10002)},
                           {10004, demoUserName(10004)},
                           {10005, demoUserName(10005)},
                           {kDemoForumAdminUID, demoUserName(kDemoForumAdminUID)},
                           {demoUID, demoUserName(demoUID)}};
  for (const auto& p : people)
    setUser(p.uid, p.name, "https://avatar.tolvan.test/" + std::to_string(p.uid) + ".png");
  setAdmin(demoUID, 7, true);
  static const char* kTexts[] = {"Great patch, the new hero feels balanced.", "Anyone up for ranked tonight?",
                                 "The lobby froze for me too after the last match.", "Love the new map!",
                                 "Thanks for the guide, it helped a lot."};
  std::vector<uint64_t> ids;
  for (int i = 1; i <= 25; ++i) {
    const Person& p = people[(i - 1) % 5];
    json extra = json::object();
    if (i == 24) {
      // A picture.
      extra["attachments"] = json::array(
          {{{"type", "image"}, {"url", "https://forum-pictures.tolvan.test/thumb/forum101_45_1.jpg"}}});
    }
    if (i == 25) {
      // A mention of Aino.
      extra["content_template"] = "Look at this clip {{0}}!";
      extra["template_scope"] =
          json::array({{{"key", "0"}, {"type", "user"}, {"uid", 10002}, {"display_name", "@Aino"}}});
      extra["tagged_uids"] = json::array({10002});
    }
    std::string text = std::string(kTexts[(i - 1) % 5]) + " #" + std::to_string(i);
    if (i == 25) text = "Look at this clip @Aino!";
    ids.push_back(addComment(kDemoObjectID, p.uid, text, 0, extra));
  }
  // Replies to the newest comment, one of them to a reply.
  const uint64_t newest = ids.back();
  const uint64_t first = addComment(kDemoObjectID, 10004, "Nice find!", newest);
  addComment(kDemoObjectID, 10005, "Agreed.", newest);
  addComment(kDemoObjectID, demoUID, "Thanks both", first);
  addComment(kDemoObjectID, 10002, "Same here.", ids[ids.size() - 2]);
  // An edit and likes.
  editComment(ids[ids.size() - 3], "Thanks for the guide, it helped a lot. (edited)");
  likeComment(newest, 10002);
  likeComment(newest, 10004);
  likeComment(ids[ids.size() - 2], 10005);

  // A few comments on every fourth of the demo forum's other threads (their
  // rows count them).
  for (int i = 4; i < 45; i += 4) {
    const std::string object = "sg_7_forum_" + std::to_string(1000 + i);
    for (int k = 0; k < 1 + i % 3; ++k) {
      const Person& p = people[(i + k) % 5];
      addComment(object, p.uid, std::string(kTexts[(i + k) % 5]) + " #" + std::to_string(k + 1));
    }
  }

  // Twelve notifications of kinds 1 to 7 on game 7; the last five are unread.
  const int64_t now = webApiNow();
  // Each names its commenter by the commenter's own face (none for a person
  // without one, who shows initials; uid 0: the game's own notice).
  auto notif = [&](int kind, uint64_t num, uint64_t who, int64_t minutesAgo, int status) {
    json n = {{"noti_type", kind},
              {"obj_id", kDemoObjectID},
              {"root_comment_id", newest},
              {"status", status},
              {"create_time", now - minutesAgo * 60},
              {"modify_time", now - minutesAgo * 60},
              {"extra_data",
               {{"username", who ? demoUserName(who) : std::string("Tolvan")},
                {"num", num},
                {"comment", {{"content", "Look at this clip @Aino!"}}},
                {"url", "https://forum-web.tolvan.test/game/7/forum/101/article/1045"},
                {"thread_title", "Tips for new players #45"}}}};
    if (demoAvatarFaceOf(who))
      n["extra_data"]["avatar"] = "https://avatar.tolvan.test/" + std::to_string(who) + ".png";
    if (kind == 6)
      n["extra_data"]["content"] =
          "<notif>Season <b>two</b> starts <span style=\"color: #e67e22; text-decoration: underline\">"
          "this Friday</span>!</notif>";
    addNotification(demoUID, 7, std::move(n));
  };
  constexpr uint64_t kAino = 10002, kBastian = 10003, kChidi = 10004, kDagny = 10005;
  notif(1, 1, kAino, 600, 1);
  notif(1, 3, kChidi, 540, 1);
  notif(2, 1, kDagny, 480, 1);
  notif(2, 4, kBastian, 420, 1);
  notif(3, 2, kChidi, 360, 1);
  notif(4, 1, kDagny, 300, 1);
  notif(5, 2, kAino, 240, 1);
  notif(6, 1, 0, 180, 0);
  notif(4, 3, kChidi, 120, 0);
  notif(5, 5, kBastian, 60, 0);
  notif(7, 1, kAino, 30, 0);
  notif(1, 2, kChidi, 5, 0);
}

}  // namespace devserver
