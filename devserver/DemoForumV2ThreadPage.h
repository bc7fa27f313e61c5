#pragma once
// The newer forum's thread page ("/article/?t=<thread>&f=<forum>", on the
// forum's web host): the thread's title, author, text, pictures and links as
// the forum's API holds them, then its posts (as many as its row counts), so
// a row tapped in the forum opens the thread a person chose, not a failed
// page. An unknown or malformed thread is a 404.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

class DevServer;

class DemoForumV2ThreadPage {
 public:
  static constexpr const char* kPagePath = "/article/";

  // The page of `thread` (an API thread object); pictures on the forum's
  // picture host are named on `host`, the host the page was asked of.
  static std::string html(const nlohmann::json& thread, const std::string& host,
                          const std::vector<nlohmann::json>& posts = {});
  static void install(DevServer& server);
};

}  // namespace devserver
