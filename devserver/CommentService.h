#pragma once
// The comment service's stand-in (HTTPS only; plain HTTP is refused with
// 403): the 18 POST paths under "/api/" that the app's comment web API
// sends, for every "comments" host (the test host and every regional live
// host reach the same routes). Bodies are JSON; a reply is a JSON object,
// with "error" (one of the service's strings) on a refusal.
//
//  - comments: "comments/get/" (root_id 0: the object's comments, newest
//    first, each with its reply count and first `replies` replies; a
//    comment's id: its replies, oldest first; "start", "size"),
//    "comments/getone/", "comments/hottest/get/" (the three most liked),
//    "comments/create/" (parent_id 0, a comment, or a reply: a reply to a
//    reply carries its author in "parent_uid" / "parent_username"),
//    "comments/update/", "comments/delete/" (the author's own),
//    "comments/admin/delete/" (an administrator of the object's app),
//    "likes/create/", "likes/delete/" (comment_id 0: the object itself),
//    "objects/stats/get/", "stats/comments/view/" ("status" 1).
//  - administrators and bans: "roles/admin/check/" ({"admin": bool}),
//    "user/ban/" (an administrator bans a user from an app's resource type
//    until the recovery time; that user's creates get "user_banned").
//  - notifications of the session's user: "notifications/get/" (newest
//    first), "notifications/read/", "notifications/readall/" (per game when
//    "game_id" is given), "notifications/unread/get/" and
//    "notifications/game/unread/get/" (per game: the unread count and the
//    latest change, "last_modify_time" 0 for a game without notifications
//    shown; a record set by a test replaces the computed one).
//
// Sessions: the "session_key" cookie names the messenger's user of that key
// (278) or one added here; writes and notifications need one ("error_auth"),
// reads do not. Replies and likes of others make notifications for the
// author (kinds 2 and 1); tagged users get a mention (7). Faults: a scripted
// answer for a path (`setAnswer`), plus the server's HTTP faults by route.
// Times are seconds of the platform clock. Thread-safe.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;
struct HttpRequest;

class CommentService {
 public:
  static constexpr const char* kPathPrefix = "/api/";
  static std::shared_ptr<CommentService> install(DevServer& server);
  static std::shared_ptr<CommentService> of(const DevServer& server);

  // --- scripts ---
  void addSessionKey(const std::string& key, uint64_t uid);
  void setUser(uint64_t uid, const std::string& name, const std::string& avatar);
  void setAdmin(uint64_t uid, uint64_t appID, bool admin);
  // A comment or reply put in as the server has it; its id.
  uint64_t addComment(const std::string& objectID, uint64_t uid, const std::string& content,
                      uint64_t parentID = 0, nlohmann::json extra = nlohmann::json::object());
  void likeComment(uint64_t commentID, uint64_t uid);
  void editComment(uint64_t commentID, const std::string& content);
  // A notification of `uid` in the API's form ("noti_id" is given when absent).
  uint64_t addNotification(uint64_t uid, uint64_t gameID, nlohmann::json notification);
  // The per-game unread record of `uid` answered instead of the computed one.
  void setUnreadRecord(uint64_t uid, nlohmann::json record);
  void clearUnreadRecords(uint64_t uid);
  // Likes (and unlikes) of that comment, or its deletion, answer "error_server".
  void refuseLikes(uint64_t commentID);
  void refuseDeletes(uint64_t commentID);
  // The demo's faults for make run: the oldest comment of the demo thread
  // refuses likes, the demo user's oldest one refuses its deletion (both say
  // so in their text), and every comment page answers 1.5 s late.
  void addDemoFaults(DevServer& server, uint64_t demoUID);
  // The next `times` answers of a path ("comments/get/") are `body` (status 200).
  void setAnswer(const std::string& path, nlohmann::json body, int times = 1);

  // The demo world: 25 comments on the demo forum's first thread, replies (one
  // to a reply), a mention, a picture, an edit; the demo user administers
  // game 7's comments and has 12 notifications of kinds 1 to 7, 5 unread.
  static constexpr const char* kDemoObjectID = "sg_7_forum_1045";
  void addDemo(uint64_t demoUID);

  // --- read-outs ---
  size_t commentCount(const std::string& objectID) const;  // top-level, not deleted
  // The comments and replies (not deleted) on every object of that resource
  // type and id, whatever its region and app: what a list of the thread or
  // match shows, for the count its row shows.
  size_t commentsAndRepliesOn(const std::string& resourceType, uint64_t resourceID) const;
  // The newest top-level comment of an object that is not deleted; 0 without one.
  uint64_t newestComment(const std::string& objectID) const;
  std::optional<nlohmann::json> comment(uint64_t commentID) const;
  std::vector<nlohmann::json> notifications(uint64_t uid) const;
  uint64_t viewCount(const std::string& objectID) const;
  bool isBanned(uint64_t uid, uint64_t appID, const std::string& resourceType) const;

 private:
  struct Comment {
    uint64_t id = 0;
    std::string objectID;
    uint64_t uid = 0;
    uint64_t parentID = 0;  // 0: top-level
    uint64_t rootID = 0;    // the top-level comment of a reply
    uint64_t parentUID = 0;
    std::string parentUsername;
    int64_t created = 0;
    int64_t modified = 0;
    nlohmann::json extra = nlohmann::json::object();
    std::set<uint64_t> likes;
    bool deleted = false;
  };
  struct User {
    std::string name;
    std::string avatar;
  };

  nlohmann::json answer(const std::string& path, const HttpRequest& request);
  std::optional<uint64_t> userOf(const HttpRequest& request) const;
  nlohmann::json commentJSON(const Comment& c, uint64_t viewer, uint64_t replies) const;
  std::vector<const Comment*> repliesOf(uint64_t rootID) const;
  std::vector<const Comment*> topLevel(const std::string& objectID) const;
  uint64_t put(Comment c);
  void notify(uint64_t uid, uint64_t gameID, nlohmann::json notification);
  static uint64_t appOf(const std::string& objectID);
  nlohmann::json gameUnread(uint64_t uid) const;

  DevServer* server_ = nullptr;
  mutable std::mutex mutex_;
  std::map<std::string, uint64_t> sessions_;
  std::map<uint64_t, User> users_;
  std::map<uint64_t, Comment> comments_;
  uint64_t nextCommentID_ = 5000;
  std::map<std::string, std::set<uint64_t>> objectLikes_;
  std::map<std::string, uint64_t> views_;
  std::set<std::pair<uint64_t, uint64_t>> admins_;
  std::map<std::tuple<uint64_t, uint64_t, std::string>, int64_t> bans_;
  struct Notification {
    uint64_t gameID;
    nlohmann::json body;
  };
  std::map<uint64_t, std::vector<Notification>> notifications_;
  uint64_t nextNotificationID_ = 90000;
  std::map<uint64_t, std::vector<nlohmann::json>> unreadRecords_;
  std::map<std::string, std::pair<nlohmann::json, int>> answers_;
  std::set<uint64_t> refusedLikes_;
  std::set<uint64_t> refusedDeletes_;
};

}  // namespace devserver
