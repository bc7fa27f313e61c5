#pragma once
// The Forum V2 API ("/api/forum/forums/<forum id>/..."), held in memory:
// threads with posts and replies, offset paging, search, stickies, the topic
// card, special users, categories, user status, follows, reactions and the
// drafts of each user with their ids and update times.
//
// Hosts: every host name of the test and the regional live servers reaches
// the same routes; the request log keeps the Host header for tests to tell
// them apart. Sessions: the "Session-Key" header names a user registered with
// addSession; the messenger's keys of the forum app ("session-10037-...")
// belong to the default user (setDefaultUser). A key in the query is refused
// (400), as the client must send it in the header only.
//
// Error answers: 401 {"message": "error_session"} for a write without a known
// key; 403 {"message": "ERROR_USER_BAN"} for a banned user's write; 404 for
// an unknown thread, post or draft (a DELETE of one answers 404 too); 403
// {"message": "error_user_no_permission"} for deleting another user's thread; a
// scripted answer (setAnswer) for any path, e.g. a 403 with
// {"message": "error_user_no_permission"}. Times are seconds since 1970 of
// the platform clock (tests use the manual clock).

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

class ForumV2Api {
 public:
  static constexpr uint32_t kAppID = 10037;

  static std::shared_ptr<ForumV2Api> install(DevServer& server);
  static std::shared_ptr<ForumV2Api> of(const DevServer& server);

  void addSession(const std::string& key, uint64_t uid);
  void setDefaultUser(uint64_t uid);
  void setBanned(uint64_t uid, bool banned);
  void setUserName(uint64_t uid, const std::string& name);
  // Who may start polls; empty (the default): everybody.
  void setPollMakers(std::set<uint64_t> uids);
  // The demo's forums: 701 (game 7) with categories, 45 threads, polls,
  // stickies, a topic card, a special user and the demo's remote drafts;
  // 801 (game 8) empty. The blacklisted demo user is banned there.
  void addDemoForums(uint64_t demoUID, uint64_t bannedUID);

  // A thread in the API's form (no forum id); its id when none is given.
  nlohmann::json makeThread(uint64_t threadID, uint64_t authorUID, const std::string& title) const;
  // Adds threads 1..count (newest first in lists) to a forum.
  void seedThreads(uint64_t forumID, int count, uint64_t authorUID = 1);
  void putThread(uint64_t forumID, nlohmann::json thread);
  // The thread as the API answers it; with a viewer, with that person's like
  // ("stats"."liked") and poll choices ("vote_result"."user_option_ids").
  std::optional<nlohmann::json> thread(uint64_t forumID, uint64_t threadID,
                                       std::optional<uint64_t> viewer = std::nullopt) const;
  size_t threadCount(uint64_t forumID) const;

  void setCategories(uint64_t forumID, nlohmann::json categories);  // [{"id", "name"}]
  void setStickies(uint64_t forumID, nlohmann::json stickies);      // [{"title", "link_url"}]
  void setTopic(uint64_t forumID, nlohmann::json topic);
  void setSpecialUsers(uint64_t forumID, std::vector<uint64_t> uids);

  // Drafts of a user in a forum, in the API's form ("draft_id", "update_time", ...).
  void putDraft(uint64_t uid, uint64_t forumID, nlohmann::json draft);
  std::vector<nlohmann::json> drafts(uint64_t uid, uint64_t forumID) const;
  // The delete reasons of the draft deletions received, in order.
  std::vector<std::string> draftDeleteReasons() const;

  std::set<uint64_t> followees(uint64_t uid) const;
  void setFollowerCount(uint64_t uid, uint64_t count);
  void setFollowees(uint64_t uid, std::set<uint64_t> followees);
  // The reactions of a user on a post ("like", ...).
  std::set<std::string> reactions(uint64_t uid, uint64_t postID) const;
  std::vector<nlohmann::json> posts(uint64_t forumID, uint64_t threadID) const;
  // A thread in the user's favourites (the "favorite" reaction on it).
  void setFavorite(uint64_t uid, uint64_t threadID, bool favorite);
  std::vector<nlohmann::json> replies(uint64_t postID) const;

  // A vote in a thread's poll (its first "vote" attachment): one choice, or
  // one or more of a multiple-choice poll, once per person, while the poll
  // runs ("create_time" + "valid_period"). A counted vote adds to the
  // thread's "vote_result".
  enum class VoteOutcome { Counted, NoThread, NoPoll, Ended, AlreadyVoted, BadChoice };
  VoteOutcome vote(uint64_t forumID, uint64_t threadID, uint64_t uid, std::vector<uint32_t> optionIDs);
  // Sets or takes back a person's like of a thread ("stats"."like_count"
  // follows); false for an unknown thread.
  bool setThreadLiked(uint64_t forumID, uint64_t threadID, uint64_t uid, bool liked);
  // Adds a post in the API's form ("post_id", "dislike_count", ...) to a
  // thread; a dislike added or removed moves the post's "dislike_count".
  void putPost(uint64_t forumID, uint64_t threadID, nlohmann::json post);

  // Answers every request whose path ends with `pathSuffix` (and method, "*"
  // for any) with this status and body (null: none), `times` times (-1: until
  // cleared). "suffix?text" also requires the raw query to hold the text.
  void setAnswer(const std::string& method, const std::string& pathSuffix, int status, nlohmann::json body,
                 int times = -1);
  void clearAnswers();

  HttpResponse handle(const HttpRequest& request);

 private:
  struct Thread {
    nlohmann::json json;
    std::vector<nlohmann::json> posts;
    std::map<uint64_t, std::vector<uint32_t>> votes;  // voter -> the options chosen
  };
  // The thread as the API answers it: its post count is the posts it holds,
  // the ones its page then lists; the viewer's own like and poll choices.
  nlohmann::json threadView(const Thread& thread, std::optional<uint64_t> viewer) const;
  struct Forum {
    std::map<uint64_t, Thread> threads;  // by id
    nlohmann::json categories = nlohmann::json::array();
    nlohmann::json stickies = nlohmann::json::array();
    std::optional<nlohmann::json> topic;
    std::vector<uint64_t> specialUsers;
  };
  struct Answer {
    std::string method;
    std::string suffix;
    int status = 200;
    nlohmann::json body;
    int times = -1;
  };

  std::optional<uint64_t> userOf(const HttpRequest& request) const;
  HttpResponse route(const HttpRequest& request, uint64_t forumID, const std::vector<std::string>& rest);
  HttpResponse threadList(const HttpRequest& request, uint64_t forumID, std::optional<uint64_t> viewer);
  HttpResponse search(const HttpRequest& request, uint64_t forumID, std::optional<uint64_t> viewer);
  HttpResponse draftsOfMe(const HttpRequest& request, uint64_t forumID, uint64_t uid);
  nlohmann::json threadFromPayload(uint64_t id, uint64_t uid, const nlohmann::json& payload) const;
  int64_t now() const;

  mutable std::mutex mutex_;
  WebApiSessions sessions_{kAppID};
  std::set<uint64_t> banned_;
  std::set<uint64_t> pollMakers_;
  std::map<uint64_t, std::string> names_;
  std::map<uint64_t, Forum> forums_;
  std::map<std::pair<uint64_t, uint64_t>, std::map<uint64_t, nlohmann::json>> drafts_;  // (uid, forum) -> id
  std::vector<std::string> draftDeleteReasons_;
  std::map<uint64_t, std::set<uint64_t>> follows_;  // follower -> followees
  std::map<uint64_t, uint64_t> followerCounts_;
  std::map<std::pair<uint64_t, uint64_t>, std::set<std::string>> reactions_;
  std::map<uint64_t, std::vector<nlohmann::json>> replies_;
  std::vector<Answer> answers_;
  uint64_t nextID_ = 1000;
};

}  // namespace devserver
