#pragma once
// What a person does on a Forum V2 thread page that the page sends this
// server itself (DemoForumV2ThreadPage): POST "/article/vote" with
// {"f": forum, "t": thread, "option_ids": [...]} and POST "/article/like"
// with {"f", "t", "like": true or false}. The person is the one the page's
// sign-on cookie ("sso_key", issued by the messenger) names; without one the
// answer is 401 {"message": "error_session"}, which the page turns into the
// app's sign-in. A counted vote or like is answered 200 {"html": ...}, the
// part of the page it changed as the next load shows it; a vote that cannot
// count is 403 (the poll has ended, or this person voted already) or 400 (no
// poll, or options the poll does not have), an unknown thread 404, each with
// a "message" code and, where the person can act on it, a "text" the page
// shows. Both answers are in the page's language (the POST's "lang").

#include <cstdint>
#include <optional>

namespace devserver {

class DevServer;
struct HttpRequest;

class DemoForumV2ThreadActions {
 public:
  static constexpr const char* kVotePath = "/article/vote";
  static constexpr const char* kLikePath = "/article/like";

  // The signed-in person a page's request comes from.
  static std::optional<uint64_t> viewer(DevServer& server, const HttpRequest& request);
  static void install(DevServer& server);
};

}  // namespace devserver
