/*
 * Answers the app's comment, like, ban and notification requests from state held in memory. One
 * handler per path checks the transport and passes the request to answer(), which holds mutex_ for
 * the whole call and picks the branch by path. The other public methods that touch the state take
 * the same mutex, while the private helpers expect it to be held already. Since std::mutex is not
 * recursive, a helper or a branch of answer() must not call one of the locking public methods.
 * Comments lie in a map ordered by growing id, and the newest-first and oldest-first lists rest on
 * that order.
 */
#include "devserver/CommentService.h"

#include <algorithm>

#include "devserver/DemoAccount.h"
#include "devserver/DemoPictureAddresses.h"
#include "devserver/DevServer.h"
#include "devserver/HttpMessage.h"
#include "devserver/HttpRouter.h"
#include "devserver/Messenger.h"
#include "devserver/WebApiSupport.h"

namespace devserver {
namespace {

using nlohmann::json;

// Paths as they follow kPathPrefix. The same strings are compared in answer() and serve as keys
// for setAnswer, so the spelling, with its last slash, must agree in all three places. A path
// added here without a branch in answer() ends in "error_params".
const char* const kPaths[] = {"comments/getone/",
                              "comments/get/",
                              "comments/delete/",
                              "comments/admin/delete/",
                              "comments/create/",
                              "comments/update/",
                              "likes/create/",
                              "likes/delete/",
                              "objects/stats/get/",
                              "notifications/read/",
                              "notifications/readall/",
                              "notifications/unread/get/",
                              "notifications/get/",
                              "notifications/game/unread/get/",
                              "roles/admin/check/",
                              "stats/comments/view/",
                              "user/ban/",
                              "comments/hottest/get/"};

json err(const char* text) {
  return {{"error", text}};
}

// Reads an id or a count leniently: an absent key, a string, a fraction or a negative number gives
// 0. Callers therefore can't tell a missing value from a sent 0. The inner test takes numbers
// stored as signed but not negative, since the JSON library keeps the two kinds apart.
uint64_t u64(const json& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_number_unsigned()) {
    if (it != body.end() && it->is_number_integer() && it->get<int64_t>() >= 0) return it->get<uint64_t>();
    return 0;
  }
  return it->get<uint64_t>();
}

// An absent key and a value that is not a string both give an empty string, so no type error is
// thrown here.
std::string str(const json& body, const char* key) {
  auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The resource type part of an object id ("sg_7_forum_1045" -> "forum").
std::string typeOf(const std::string& objectID) {
  // For "sg_7_forum_1045" the underscores are at 2, 4 and 10, so the result is the 5 characters
  // from position 5, "forum". A failed search is passed on as npos, and an id with fewer than
  // three underscores gives an empty type.
  size_t a = objectID.find('_');
  size_t b = a == std::string::npos ? a : objectID.find('_', a + 1);
  size_t c = b == std::string::npos ? b : objectID.find('_', b + 1);
  if (c == std::string::npos) return {};
  return objectID.substr(b + 1, c - b - 1);
}

}  // namespace

// Registers the service under "comments", the key that of() looks up, and adds a POST route for
// each entry of kPaths.
std::shared_ptr<CommentService> CommentService::install(DevServer& server) {
  auto service = std::make_shared<CommentService>();
  service->server_ = &server;
  WebApiRegistry::put(server, "comments", service);
  // The routes hold only a weak pointer, so they don't keep the service alive. A request that
  // comes after it is gone gets the not-found reply.
  std::weak_ptr<CommentService> weak = service;
  for (const char* path : kPaths) {
    const std::string p = path;
    server.router().post(std::string(kPathPrefix) + p, [weak, p](const HttpRequest& r) {
      auto self = weak.lock();
      if (!self) return HttpResponse::notFound();
      // The session cookie goes with these requests: the service speaks TLS only.
      if (r.service != "https") return HttpResponse::json(err("error_https_only"), 403);
      // answer() has released the mutex when it returns. The picture rewrite below then works on
      // the reply's text alone, so stored comments keep the address they were given.
      auto response = HttpResponse::json(self->answer(p, r));
      // A comment's picture of the demo world is one this server draws.
      response.body = withDemoPicturesOnRequestHost(std::move(response.body), r);
      return response;
    });
  }
  return service;
}

std::shared_ptr<CommentService> CommentService::of(const DevServer& server) {
  return WebApiRegistry::of<CommentService>(server, "comments");
}

// Keys added here are looked up before the messenger's, so they win when both know the same key.
// Adding a key again moves it to the new user.
void CommentService::addSessionKey(const std::string& key, uint64_t uid) {
  std::lock_guard lock(mutex_);
  sessions_[key] = uid;
}

// commentJSON looks the name up on each read, so a new name also shows on old comments. Names
// already copied into replies (parentUsername) and notifications stay as they were.
void CommentService::setUser(uint64_t uid, const std::string& name, const std::string& avatar) {
  std::lock_guard lock(mutex_);
  users_[uid] = {name, avatar};
}

void CommentService::setAdmin(uint64_t uid, uint64_t appID, bool admin) {
  std::lock_guard lock(mutex_);
  if (admin)
    admins_.insert({uid, appID});
  else
    admins_.erase({uid, appID});
}

// The app number is the second part of an object id: "sg_7_forum_1045" gives 7. The last
// underscore may be missing, so "sg_7" gives 7 too.
uint64_t CommentService::appOf(const std::string& objectID) {
  size_t a = objectID.find('_');
  if (a == std::string::npos) return 0;
  size_t b = objectID.find('_', a + 1);
  const std::string digits = objectID.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
  // With at most nine characters, all of them digits, the conversion below can't throw or
  // overflow. Anything else counts as app 0.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return std::stoull(digits);
}

// Gives the comment its id and its place in the thread, then stores it. The caller holds mutex_
// and sets parentID; id and rootID are set here. Ids must keep growing, because the lists take map
// order for age.
uint64_t CommentService::put(Comment c) {
  c.id = nextCommentID_++;
  if (c.parentID) {
    auto parent = comments_.find(c.parentID);
    if (parent != comments_.end()) {
      // Threads are one level deep. If 5001 replies to comment 5000 and 5002 replies to 5001, both
      // get rootID 5000. An unknown parent leaves rootID at 0.
      c.rootID = parent->second.rootID ? parent->second.rootID : parent->second.id;
      // Only a reply to a reply names its parent's author. In the example above 5002 does and 5001
      // doesn't, as its parent is the top-level comment.
      if (parent->second.rootID) {
        c.parentUID = parent->second.uid;
        c.parentUsername = users_.count(parent->second.uid) ? users_[parent->second.uid].name : "";
      }
    }
  }
  // Read before the move below, after which c must not be used.
  const uint64_t id = c.id;
  comments_[id] = std::move(c);
  return id;
}

// Seeds a comment without the checks of "comments/create/": no ban, session or parent test, and no
// notification. The `content` argument and type 1 overwrite such keys in `extra`, and an `extra`
// that is not an object is dropped.
uint64_t CommentService::addComment(const std::string& objectID, uint64_t uid, const std::string& content,
                                    uint64_t parentID, json extra) {
  std::lock_guard lock(mutex_);
  Comment c;
  c.objectID = objectID;
  c.uid = uid;
  c.parentID = parentID;
  c.created = c.modified = webApiNow();
  c.extra = extra.is_object() ? std::move(extra) : json::object();
  c.extra["content"] = content;
  c.extra["type"] = 1;
  return put(std::move(c));
}

// Adds the like without notifying the author and without regard to refuseLikes, unlike the
// "likes/create/" request. An unknown comment is ignored, and a second like by the same user
// changes nothing.
void CommentService::likeComment(uint64_t commentID, uint64_t uid) {
  std::lock_guard lock(mutex_);
  if (auto it = comments_.find(commentID); it != comments_.end()) it->second.likes.insert(uid);
}

void CommentService::editComment(uint64_t commentID, const std::string& content) {
  std::lock_guard lock(mutex_);
  if (auto it = comments_.find(commentID); it != comments_.end()) {
    it->second.extra["content"] = content;
    // The stamp lies 60 seconds ahead, so a comment created and edited within the same second
    // still shows a modify_time later than its create_time.
    it->second.modified = webApiNow() + 60;
  }
}

uint64_t CommentService::addNotification(uint64_t uid, uint64_t gameID, json n) {
  std::lock_guard lock(mutex_);
  // An id the caller supplies is kept and does not advance the counter. It has to be a number, as
  // it is read back as one below.
  if (!n.contains("noti_id")) n["noti_id"] = nextNotificationID_++;
  const uint64_t id = n["noti_id"].get<uint64_t>();
  notifications_[uid].push_back({gameID, std::move(n)});
  return id;
}

// Used by answer(), which already holds mutex_, so it takes no lock. Uid 0 stands for no user and
// gets nothing. Unlike addNotification it always sets a fresh id, unread status (0) and the
// current time.
void CommentService::notify(uint64_t uid, uint64_t gameID, json n) {
  if (!uid) return;
  n["noti_id"] = nextNotificationID_++;
  n["status"] = 0;
  n["create_time"] = n["modify_time"] = webApiNow();
  notifications_[uid].push_back({gameID, std::move(n)});
}

// Records add up, one call per entry of the list. As soon as a user has one, gameUnread() returns
// these alone, also for games they don't mention, until clearUnreadRecords().
void CommentService::setUnreadRecord(uint64_t uid, json record) {
  std::lock_guard lock(mutex_);
  unreadRecords_[uid].push_back(std::move(record));
}

void CommentService::clearUnreadRecords(uint64_t uid) {
  std::lock_guard lock(mutex_);
  unreadRecords_.erase(uid);
}

uint64_t CommentService::newestComment(const std::string& objectID) const {
  std::lock_guard lock(mutex_);
  uint64_t newest = 0;
  // Replies and deleted comments don't count, so deleting the newest comment makes the one before
  // it the answer.
  for (const auto& [id, c] : comments_)
    if (c.objectID == objectID && !c.parentID && !c.deleted) newest = std::max(newest, id);
  return newest;
}

// Holds for likes and unlikes sent as requests. There is no call to lift it, so it lasts as long
// as the service.
void CommentService::refuseLikes(uint64_t commentID) {
  std::lock_guard lock(mutex_);
  refusedLikes_.insert(commentID);
}

void CommentService::refuseDeletes(uint64_t commentID) {
  std::lock_guard lock(mutex_);
  refusedDeletes_.insert(commentID);
}

// Replaces an earlier script for the path, used up or not. A negative `times` never runs out, and
// 0 leaves the path to its normal answer.
void CommentService::setAnswer(const std::string& path, json body, int times) {
  std::lock_guard lock(mutex_);
  answers_[path] = {std::move(body), times};
}

// Finds the session's user, first among the keys added here, then from the messenger. It runs
// under mutex_, so the messenger's lookup must not call back into a locking method of this
// service.
std::optional<uint64_t> CommentService::userOf(const HttpRequest& request) const {
  auto cookies = request.cookies();
  auto it = cookies.find("session_key");
  if (it == cookies.end() || it->second.empty()) return std::nullopt;
  if (auto s = sessions_.find(it->second); s != sessions_.end()) return s->second;
  // server_ is set by install(); a service built without it knows only its own keys.
  if (server_) return server_->messenger().sessionKeyUser(it->second);
  return std::nullopt;
}

// Matches on rootID, not parentID, so replies to replies are in the list as well. The pointers
// lead into comments_ and may be used only while the caller holds mutex_.
std::vector<const CommentService::Comment*> CommentService::repliesOf(uint64_t rootID) const {
  std::vector<const Comment*> out;
  for (const auto& [id, c] : comments_)
    if (!c.deleted && c.rootID == rootID && c.parentID) out.push_back(&c);
  return out;  // ids grow with time: oldest first
}

// The pointers are bound to the lock as in repliesOf().
std::vector<const CommentService::Comment*> CommentService::topLevel(const std::string& objectID) const {
  std::vector<const Comment*> out;
  for (const auto& [id, c] : comments_)
    if (!c.deleted && !c.parentID && c.objectID == objectID) out.push_back(&c);
  std::reverse(out.begin(), out.end());  // newest first
  return out;
}

// Builds the API's form of a comment as `viewer` sees it; viewer 0, no session, gives self_like 0.
// `replies` limits the listed replies, not their count: with 5 replies and a limit of 2, "replies"
// is 5 and reply_list has 2 entries.
json CommentService::commentJSON(const Comment& c, uint64_t viewer, uint64_t replies) const {
  auto user = users_.find(c.uid);
  // A copy, so the parent fields added below go into the answer and not into the stored comment.
  json extra = c.extra;
  if (c.parentUID) {
    extra["parent_uid"] = c.parentUID;
    extra["parent_username"] = c.parentUsername;
  }
  json out = {{"comment_id", c.id},
              {"uid", c.uid},
              {"username", user != users_.end() ? user->second.name : demoUserName(c.uid)},
              {"avatar", user != users_.end() ? user->second.avatar : ""},
              {"create_time", c.created},
              {"modify_time", c.modified},
              {"likes", c.likes.size()},
              {"self_like", viewer && c.likes.count(viewer) ? 1 : 0},
              {"extra_data", std::move(extra)}};
  // Only top-level comments carry a reply list. The recursive call below gets replies, which skip
  // this block, so it ends after one level.
  if (!c.parentID) {
    auto all = repliesOf(c.id);
    out["replies"] = all.size();
    json list = json::array();
    for (size_t i = 0; i < all.size() && i < replies; ++i) list.push_back(commentJSON(*all[i], viewer, 0));
    out["reply_list"] = list;
    out["top_reply_list"] = list;
  }
  return out;
}

// Returns the records set for the user or, without any, one entry per game that has notifications.
// A game whose notifications are all read still appears, with count 0.
json CommentService::gameUnread(uint64_t uid) const {
  if (auto it = unreadRecords_.find(uid); it != unreadRecords_.end()) return it->second;
  std::map<uint64_t, std::pair<uint64_t, int64_t>> byGame;
  if (auto it = notifications_.find(uid); it != notifications_.end())
    for (const auto& n : it->second) {
      // Each notification moves the latest time, but only unread ones are counted: a read one at
      // 100 and an unread one at 200 give count 1 and time 200. A missing status counts as unread.
      auto& entry = byGame[n.gameID];
      if (n.body.value("status", 0) == 0) entry.first += 1;
      entry.second = std::max<int64_t>(entry.second, n.body.value("modify_time", int64_t{0}));
    }
  json list = json::array();
  for (const auto& [game, entry] : byGame)
    list.push_back({{"game_id", game}, {"count", entry.first}, {"last_modify_time", entry.second}});
  return list;
}

json CommentService::answer(const std::string& path, const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  // Scripted answers come before the body and the session are looked at, so they also reach a
  // request that would otherwise be refused.
  if (auto scripted = answers_.find(path); scripted != answers_.end() && scripted->second.second != 0) {
    json body = scripted->second.first;
    // With times 2 the first request leaves 1, and the second reaches 0 and removes the script.
    // The body was copied above because erase destroys the stored one.
    if (scripted->second.second > 0 && --scripted->second.second == 0) answers_.erase(scripted);
    return body;
  }
  const json body = request.json();
  if (!body.is_object()) return err("error_params");
  const auto viewer = userOf(request);
  const uint64_t me = viewer.value_or(0);
  const std::string objectID = str(body, "obj_id");
  // Lists the paths that work without a session; every other path is refused below without one. A
  // new read path must be added here, or visitors without a session get "error_auth".
  const bool write = path != "comments/get/" && path != "comments/getone/" &&
                     path != "comments/hottest/get/" && path != "objects/stats/get/" &&
                     path != "stats/comments/view/";
  if (write && !viewer) return err("error_auth");

  if (path == "comments/get/") {
    // An absent size reads as 0 and gives an empty page. With 25 comments, start 20 and size 10
    // give the last 5. When root_id is set, obj_id is not used.
    const uint64_t root = u64(body, "root_id"), start = u64(body, "start"), size = u64(body, "size");
    const uint64_t replies = u64(body, "replies");
    std::vector<const Comment*> list = root ? repliesOf(root) : topLevel(objectID);
    json out = json::array();
    for (uint64_t i = start; i < list.size() && i < start + size; ++i)
      out.push_back(commentJSON(*list[i], me, replies));
    return {{"comment_list", out}};
  }
  if (path == "comments/getone/") {
    auto it = comments_.find(u64(body, "comment_id"));
    if (it == comments_.end() || it->second.deleted) return err("comment_not_found");
    return {{"comment", commentJSON(it->second, me, u64(body, "replies"))}};
  }
  if (path == "comments/hottest/get/") {
    auto list = topLevel(objectID);
    // A stable sort keeps the newest-first order of topLevel() among comments with equally many
    // likes. Comments without likes are left out below, so the list may be shorter than three.
    std::stable_sort(list.begin(), list.end(),
                     [](const Comment* a, const Comment* b) { return a->likes.size() > b->likes.size(); });
    json out = json::array();
    for (size_t i = 0; i < list.size() && out.size() < 3; ++i)
      if (!list[i]->likes.empty()) out.push_back(commentJSON(*list[i], me, u64(body, "replies")));
    return {{"comment_list", out}};
  }
  if (path == "comments/create/") {
    const uint64_t app = appOf(objectID);
    // The ban is looked up by user, app and resource type: for "sg_7_forum_1045" that is app 7 and
    // "forum". It covers all objects of that type in the app and stops counting once its end time
    // is reached.
    auto ban = bans_.find({me, app, typeOf(objectID)});
    if (ban != bans_.end() && ban->second > webApiNow()) return err("user_banned");
    const json extra = body.value("extra_data", json::object());
    if (!extra.is_object() || extra.empty()) return err("empty_extra_data");
    Comment c;
    c.objectID = objectID;
    c.uid = me;
    c.parentID = u64(body, "parent_id");
    const Comment* parent = nullptr;
    if (c.parentID) {
      auto it = comments_.find(c.parentID);
      // A deleted parent is treated like an unknown one, so nobody can reply to it.
      if (it == comments_.end() || it->second.deleted) return err("parent_not_found");
      parent = &it->second;
    }
    c.created = c.modified = webApiNow();
    c.extra = extra;
    const uint64_t parentAuthor = parent ? parent->uid : 0;
    // c is moved from here on; the code below works with the id, objectID and the separate copy
    // `extra`.
    const uint64_t id = put(std::move(c));
    // The part both kinds of notification share. root_comment_id names the top of the thread: the
    // rootID for a reply, the comment's own id for a top-level one.
    const json about = {{"obj_id", objectID},
                        {"root_comment_id", comments_[id].rootID ? comments_[id].rootID : id},
                        {"extra_data",
                         {{"username", users_.count(me) ? users_[me].name : ""},
                          {"num", 1},
                          {"comment", {{"content", extra.value("content", "")}}}}}};
    // Goes to the author of the comment directly answered, not to the thread's starter, and not to
    // users who answer themselves.
    if (parentAuthor && parentAuthor != me) {
      json n = about;
      n["noti_type"] = 2;
      notify(parentAuthor, app, n);
    }
    // Entries that aren't unsigned numbers are skipped, and so is the writer. Someone who is both
    // the parent's author and tagged gets both notifications.
    if (auto tagged = extra.find("tagged_uids"); tagged != extra.end() && tagged->is_array())
      for (const auto& t : *tagged)
        if (t.is_number_unsigned() && t.get<uint64_t>() != me) {
          json n = about;
          n["noti_type"] = 7;
          notify(t.get<uint64_t>(), app, n);
        }
    return {{"comment_id", id}};
  }
  if (path == "comments/update/") {
    auto it = comments_.find(u64(body, "comment_id"));
    if (it == comments_.end() || it->second.deleted) return err("comment_not_found");
    if (it->second.uid != me) return err("error_auth");
    const json extra = body.value("extra_data", json::object());
    // Only the content is taken over; other keys of the stored data stay. The modify time below
    // changes even when the request has no content.
    if (extra.is_object() && extra.contains("content")) it->second.extra["content"] = extra["content"];
    it->second.modified = webApiNow();
    return {{"comment_id", it->first}};
  }
  if (path == "comments/delete/" || path == "comments/admin/delete/") {
    auto it = comments_.find(u64(body, "comment_id"));
    if (it == comments_.end() || it->second.deleted) return err("comment_not_found");
    // The scripted refusal comes before the check of rights, so it answers "error_server" to
    // anybody with a session.
    if (refusedDeletes_.count(it->first)) return err("error_server");
    // The app is taken from the comment's own object, not from the request, so administrators of
    // app 7 can't delete in app 8.
    const bool admin = admins_.count({me, appOf(it->second.objectID)}) > 0;
    if (path == "comments/admin/delete/" ? !admin : it->second.uid != me) return err("error_auth");
    // Deleting only sets a flag. The entry stays in the map, where comment() can still read it,
    // and the lists and counts skip it.
    it->second.deleted = true;
    // A top-level comment takes its whole thread along; one pass is enough since replies at any
    // depth share its rootID. Deleting a reply leaves the replies to it in place.
    if (!it->second.parentID)
      for (auto& [rid, r] : comments_)
        if (r.rootID == it->first) r.deleted = true;
    return {{"status", 1}};
  }
  if (path == "likes/create/" || path == "likes/delete/") {
    const bool like = path == "likes/create/";
    const uint64_t commentID = u64(body, "comment_id");
    if (refusedLikes_.count(commentID)) return err("error_server");
    if (!commentID) {
      if (like)
        objectLikes_[objectID].insert(me);
      else
        objectLikes_[objectID].erase(me);
      return json::object();
    }
    auto it = comments_.find(commentID);
    if (it == comments_.end() || it->second.deleted) return err("comment_not_found");
    if (like) {
      // insert tells whether the like is new, so repeating the request doesn't notify the author
      // again. A like after an unlike is new and does. "num" below already includes this like.
      const bool added = it->second.likes.insert(me).second;
      if (added && it->second.uid != me)
        notify(it->second.uid, appOf(it->second.objectID),
               {{"noti_type", 1},
                {"obj_id", it->second.objectID},
                {"root_comment_id", it->second.rootID ? it->second.rootID : it->first},
                {"extra_data",
                 {{"username", users_.count(me) ? users_[me].name : ""},
                  {"num", it->second.likes.size()},
                  {"comment", {{"content", it->second.extra.value("content", "")}}}}}});
    } else {
      it->second.likes.erase(me);
    }
    return json::object();
  }
  if (path == "objects/stats/get/") {
    // Two comments with three replies in all give "comments" 2 and "comments_and_replies" 5.
    uint64_t top = 0, all = 0;
    for (const auto& [id, c] : comments_)
      if (!c.deleted && c.objectID == objectID) {
        ++all;
        if (!c.parentID) ++top;
      }
    // An object nobody has liked gets an empty set here, so its count is 0.
    const auto& likes = objectLikes_[objectID];
    return {{"obj_id", objectID},
            {"likes", likes.size()},
            {"comments", top},
            {"comments_and_replies", all},
            {"self_like", me && likes.count(me) ? 1 : 0}};
  }
  if (path == "stats/comments/view/") {
    views_[objectID] += 1;
    return {{"status", 1}};
  }
  if (path == "roles/admin/check/") {
    // Users can ask only about themselves: another uid is looked up as 0, which is no
    // administrator unless setAdmin was called for uid 0.
    return {{"admin", admins_.count({u64(body, "uid") == me ? me : 0, u64(body, "app_id")}) > 0}};
  }
  if (path == "user/ban/") {
    const uint64_t app = u64(body, "app_id");
    if (!admins_.count({me, app})) return err("admin_not_found");
    const int64_t seconds = body.value("recovery_time", int64_t{0});
    // recovery_time is a length in seconds counted from now: 3600 ends the ban in an hour. A new
    // ban replaces the earlier one for the same user, app and type, so 0 lifts it.
    bans_[{u64(body, "banned_uid"), app, str(body, "resource_type")}] = webApiNow() + seconds;
    return json::object();
  }
  // Notifications: the session's user's own.
  const bool hasGame = body.contains("game_id");
  const uint64_t game = u64(body, "game_id");
  auto& mine = notifications_[me];
  if (path == "notifications/get/") {
    const uint64_t start = u64(body, "start"), size = u64(body, "size");
    std::vector<const Notification*> list;
    // Notifications are appended as they come, so walking backwards gives newest first. start and
    // size then count within the filtered list.
    for (auto it = mine.rbegin(); it != mine.rend(); ++it)
      if (!hasGame || it->gameID == game) list.push_back(&*it);
    json out = json::array();
    for (uint64_t i = start; i < list.size() && i < start + size; ++i) out.push_back(list[i]->body);
    return {{"notification_list", out}};
  }
  if (path == "notifications/read/") {
    const json ids = body.value("noti_ids", json::array());
    // Ids that aren't the user's own match nothing and are ignored. Reading changes the status but
    // not modify_time.
    for (auto& n : mine)
      for (const auto& id : ids)
        if (id == n.body["noti_id"]) n.body["status"] = 1;
    return json::object();
  }
  if (path == "notifications/readall/") {
    for (auto& n : mine)
      if (!hasGame || n.gameID == game) n.body["status"] = 1;
    return json::object();
  }
  if (path == "notifications/unread/get/") {
    uint64_t count = 0;
    int64_t latest = 0;
    for (const auto& n : mine)
      if (!hasGame || n.gameID == game) {
        if (n.body.value("status", 0) == 0) ++count;
        // Read notifications count for the latest time as well, so marking them read lowers the
        // count but not last_modify_time.
        latest = std::max<int64_t>(latest, n.body.value("modify_time", int64_t{0}));
      }
    return {{"count", count}, {"last_modify_time", latest}};
  }
  if (path == "notifications/game/unread/get/") return {{"game_unread_list", gameUnread(me)}};
  return err("error_params");
}

size_t CommentService::commentCount(const std::string& objectID) const {
  std::lock_guard lock(mutex_);
  return topLevel(objectID).size();
}

size_t CommentService::commentsAndRepliesOn(const std::string& resourceType, uint64_t resourceID) const {
  // The leading underscore stops "forum" 45 from matching an id that ends in "_forum_1045".
  const std::string suffix = "_" + resourceType + "_" + std::to_string(resourceID);
  std::lock_guard lock(mutex_);
  size_t count = 0;
  // The suffix alone would let "sg_7_my_forum_1045" pass as "forum"; typeOf() gives "my" there, so
  // it is left out.
  for (const auto& [id, c] : comments_)
    if (!c.deleted && c.objectID.ends_with(suffix) && typeOf(c.objectID) == resourceType) ++count;
  return count;
}

// Finds deleted comments too and marks them so. "deleted" and "likes" are written over keys of the
// same name in the copy of the extra data.
std::optional<json> CommentService::comment(uint64_t commentID) const {
  std::lock_guard lock(mutex_);
  auto it = comments_.find(commentID);
  if (it == comments_.end()) return std::nullopt;
  json out = it->second.extra;
  out["deleted"] = it->second.deleted;
  out["likes"] = it->second.likes.size();
  return out;
}

std::vector<json> CommentService::notifications(uint64_t uid) const {
  std::lock_guard lock(mutex_);
  std::vector<json> out;
  // In the order they were added, oldest first, unlike "notifications/get/".
  if (auto it = notifications_.find(uid); it != notifications_.end())
    for (const auto& n : it->second) out.push_back(n.body);
  return out;
}

uint64_t CommentService::viewCount(const std::string& objectID) const {
  std::lock_guard lock(mutex_);
  // find, unlike the [] of the view request, adds no entry for an unknown object and works in a
  // const method.
  auto it = views_.find(objectID);
  return it == views_.end() ? 0 : it->second;
}

bool CommentService::isBanned(uint64_t uid, uint64_t appID, const std::string& resourceType) const {
  std::lock_guard lock(mutex_);
  auto it = bans_.find({uid, appID, resourceType});
  // The same comparison as in "comments/create/": a ban that ends at 1000 is over at 1000.
  return it != bans_.end() && it->second > webApiNow();
}

}  // namespace devserver
