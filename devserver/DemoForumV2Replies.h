#pragma once
// The demo's posts that a Forum V2 thread page offers actions on: in forum
// 701's thread 1, Chidi's post (2 dislikes), Dagny's post (replies to it
// fail: the forum answers "reply_id" 0) and the demo user's own post. A
// dislike of Dagny's second post is refused (403 "error_user_no_permission").
// The page "/forumv2/post" shows the posts with their live dislike counts
// and asks the app, through the script bridge, for a post's actions and for
// a reply, and shows the JSON text the app answers.

#include <cstdint>

namespace devserver {

class DevServer;
class ForumV2Api;

class DemoForumV2Replies {
 public:
  static constexpr const char* kPageTitle = "Forum post";
  static constexpr const char* kPagePath = "/forumv2/post";
  static constexpr uint64_t kForumID = 701;
  static constexpr uint64_t kThreadID = 1;
  static constexpr uint64_t kChidiPostID = 9001;
  static constexpr uint64_t kFailingReplyPostID = 9002;
  static constexpr uint64_t kOwnPostID = 9003;
  static constexpr uint64_t kRefusedDislikePostID = 9004;

  // The posts and the scripted faults, on a forum with thread 1 of forum 701.
  static void addDemoPosts(ForumV2Api& api, uint64_t demoUID);
  // The page; it reads the posts from the server's Forum V2 API.
  static void install(DevServer& server);
};

}  // namespace devserver
