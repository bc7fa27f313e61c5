#pragma once
// The older forum's API, held in memory: thread lists ("/api/v2/forums/<f>/
// threads" with offset paging, sort orders, text search, tags, authors and
// the viewer's favourites), thread details, creating, updating and deleting
// threads and drafts, the topic card, stickies, tags, special users, likes,
// favourites, follows, forum users and follower counts, the user's drafts
// ("/api/v2/users/me/drafts", by "X-Fields" mask or by "draft_ids"), image
// uploads ("/api/image/upload/", multipart "file", served back under
// "/api/image/uploaded/") and thread web pages
// ("/game/<g>/forum/<f>/article/<t>").
//
// Sessions: the cookie "session_key" names a user registered with addSession;
// the messenger's keys of the forum app ("session-10037-...") name the
// default user (the demo account). A key in the query is refused (400).
// Errors are 200 answers {"error": "<string>"}: "error_session" for the
// user's own data without a known key, "error_user_banned" for a banned
// writer, "error_fourm_not_exist" for an unknown forum, "error_params" for
// a malformed request; an unknown draft is a 404. A scripted answer
// (setAnswer) replaces any path's answer. Times are seconds since 1970 of
// the platform clock.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/HttpMessage.h"
#include "devserver/WebApiSupport.h"

namespace devserver {

class DevServer;

class ForumApi {
 public:
  static constexpr uint32_t kAppID = 10037;
  static constexpr uint64_t kDemoForumID = 101;
  static constexpr uint32_t kDemoGameID = 7;

  static std::shared_ptr<ForumApi> install(DevServer& server);
  static std::shared_ptr<ForumApi> of(const DevServer& server);

  void addSession(const std::string& key, uint64_t uid);
  void setDefaultUser(uint64_t uid);
  void setBanned(uint64_t uid, bool banned);
  void setUserName(uint64_t uid, const std::string& name);

  // A forum that exists (lists of others answer "error_fourm_not_exist").
  void addForum(uint64_t forumID);
  // A thread in the service's form; `thread_id` names it.
  void putThread(uint64_t forumID, nlohmann::json thread);
  // Threads 1..count by `authorUID`, thread n updated at n seconds past `since`.
  void seedThreads(uint64_t forumID, int count, uint64_t authorUID, int64_t since = 1700000000);
  std::optional<nlohmann::json> thread(uint64_t forumID, uint64_t threadID) const;
  size_t threadCount(uint64_t forumID) const;
  void setTopic(uint64_t forumID, nlohmann::json topic);
  void setStickies(uint64_t forumID, nlohmann::json stickies);  // [{"title", "link_url"}]
  void setTags(uint64_t forumID, nlohmann::json tags);          // [{"name", "display_id"}]
  void setSpecialUsers(uint64_t forumID, std::vector<uint64_t> uids);

  // A user's server draft ("thread_id", "update_time", ...).
  void putDraft(uint64_t uid, uint64_t forumID, nlohmann::json draft);
  std::vector<nlohmann::json> drafts(uint64_t uid, uint64_t forumID) const;
  std::set<uint64_t> favourites(uint64_t uid, uint64_t forumID) const;
  std::set<uint64_t> followees(uint64_t uid) const;
  void setFollowerCount(uint64_t uid, uint64_t count);
  std::set<uint64_t> likes(uint64_t uid) const;
  // The JPEG bytes of every upload received, in order; the n-th is served
  // back at kUploadedPrefix + "<n>.jpg" (from 1).
  std::vector<std::string> uploads() const;
  static constexpr const char* kUploadedPrefix = "/api/image/uploaded/";

  // The demo forum: 45 threads, a topic, two stickies, six tags, and the
  // demo user's favourites (25: two pages), followees, threads and two
  // server drafts.
  void addDemoForum(uint64_t demoUID);

  // Answers every request whose path ends with `pathSuffix` (and method, "*"
  // for any) with this status and body (null: none), `times` times (-1:
  // until cleared). "suffix?text" also requires the raw query to hold the text.
  void setAnswer(const std::string& method, const std::string& pathSuffix, int status, nlohmann::json body,
                 int times = -1);
  void clearAnswers();

  // Pictures of the demo forum ("https://forum-pictures.tolvan.test/thumb/...")
  // are answered on the host the request reached, whose picture routes draw them.
  HttpResponse handle(const HttpRequest& request);

 private:
  struct Forum {
    std::map<uint64_t, nlohmann::json> threads;  // by id
    std::optional<nlohmann::json> topic;
    nlohmann::json stickies = nlohmann::json::array();
    nlohmann::json tags = nlohmann::json::array();
    std::vector<uint64_t> specialUsers;
  };
  struct Answer {
    std::string method;
    std::string suffix;
    int status = 200;
    nlohmann::json body;
    int times = -1;
  };

  HttpResponse answer(const HttpRequest& request);
  std::optional<uint64_t> userOf(const HttpRequest& request) const;
  HttpResponse forumRoute(const HttpRequest& request, uint64_t forumID, const std::vector<std::string>& rest,
                          std::optional<uint64_t> viewer);
  HttpResponse threadList(const std::map<std::string, std::string>& query, uint64_t forumID,
                          std::optional<uint64_t> viewer);
  HttpResponse myDrafts(const HttpRequest& request, uint64_t uid);
  HttpResponse threadPage(const HttpRequest& request);
  HttpResponse uploaded(const std::string& name) const;
  nlohmann::json withViewer(nlohmann::json thread, uint64_t forumID, std::optional<uint64_t> viewer) const;
  nlohmann::json userJSON(uint64_t uid) const;
  std::string nameOf(uint64_t uid) const;
  int64_t now() const;

  mutable std::mutex mutex_;
  // The server the API is installed on (it outlives the API): its comment
  // service holds the threads' comments.
  const DevServer* server_ = nullptr;
  WebApiSessions sessions_{kAppID};
  std::set<uint64_t> banned_;
  std::map<uint64_t, std::string> names_;
  std::map<uint64_t, Forum> forums_;
  std::map<std::pair<uint64_t, uint64_t>, std::map<uint64_t, nlohmann::json>> drafts_;  // (uid, forum)
  std::map<uint64_t, std::set<std::pair<uint64_t, uint64_t>>> favourites_;  // uid -> (forum, thread)
  std::map<uint64_t, std::set<uint64_t>> follows_;                          // follower -> followees
  std::map<uint64_t, uint64_t> followerCounts_;
  std::map<uint64_t, std::set<uint64_t>> likes_;  // uid -> threads
  std::vector<std::string> uploads_;
  std::vector<std::string> uploadTypes_;  // each upload's picture type
  std::vector<Answer> answers_;
  uint64_t nextID_ = 5000;
};

}  // namespace devserver
