#pragma once
// The newer forum's thread page ("/article/?t=<thread>&f=<forum>", on the
// forum's web host): the thread's title, author and text as the forum's API
// holds them, its pictures, links and mentions, its poll, its like and reply
// buttons, then its posts with their replies. An unknown or malformed thread
// is a 404.
//
// What a person does on it goes to this server, which holds the one state
// the next load shows: a vote or a like is the page's own POST
// (DemoForumV2ThreadActions), answered with the part of the page it
// changed; the reply button, a post's "Reply" and its "⋯" ask the app
// through the page bridge for the post editor, the reply composer and the
// post's actions, and the page loads again once the app answers; at its
// load the page asks the app for the comment bar of the thread.
//
// Its own words are in the language the app asks for ("lang", as the
// publisher's other pages read it: DemoForumV2PageWords), and so are the
// parts a vote or a like sends back (the page's POSTs carry its language).
//
// The top of the page keeps one layout whatever the thread (the title in
// two lines at most), so a finger finds its buttons: the like and reply
// buttons, then the poll's options one under the other.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

class DevServer;

class DemoForumV2ThreadPage {
 public:
  static constexpr const char* kPagePath = "/article/";
  // Centres of the buttons, in the page's points.
  static constexpr double kLikeX = 100, kReplyX = 275, kActionsY = 128;
  static constexpr double kFirstOptionY = 218, kOptionPitch = 52, kOptionX = 187;

  // The page of `thread` (an API thread object, as `viewer` sees it);
  // pictures on the forum's picture host are named on `host`, the host the
  // page was asked of. `repliesOf` gives the replies of a post.
  static std::string html(const nlohmann::json& thread, const std::string& host,
                          const std::vector<nlohmann::json>& posts = {},
                          const std::vector<std::vector<nlohmann::json>>& replies = {}, uint64_t forumID = 0,
                          const std::string& lang = "en");
  // The parts a vote and a like change, as the page shows them.
  static std::string pollHTML(const nlohmann::json& thread, const std::string& lang = "en");
  static std::string likeHTML(const nlohmann::json& thread, const std::string& lang = "en");
  static void install(DevServer& server);
};

}  // namespace devserver
