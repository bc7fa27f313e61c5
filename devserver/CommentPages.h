#pragma once
// The publisher's page of a forum thread's comments ("/comments", linked
// from "/news"): one button that asks the app through the script bridge to
// open the comment list of the demo thread ("enter_comment_list" with its
// object id and forum), and one for the replies of its newest comment
// ("enter_comment_reply_list").

namespace devserver {

class DevServer;

class CommentPages {
 public:
  static constexpr const char* kTitle = "Tolvan Thread";
  static void install(DevServer& server);
};

}  // namespace devserver
