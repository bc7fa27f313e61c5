#pragma once
// The live channels' pages on the live site: a channel's web profile
// ("/profile/<channel id>", which the stream's avatar opens) and the demo
// channel's own page ("/demo", its alias, which its "About the channel"
// panel and the chat's welcome link name). Each shows the channel's picture,
// name, streamer, description and followers as the live web API holds them;
// an unknown channel is a 404.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

class DevServer;

class DemoLiveChannelPages {
 public:
  static constexpr const char* kProfilePrefix = "/profile/";
  static constexpr uint64_t kDemoChannelID = 1001;
  static constexpr const char* kDemoChannelPath = "/demo";

  // The page of `channel` (an API channel object whose picture hosts are
  // already named).
  static std::string html(const nlohmann::json& channel);
  static void install(DevServer& server);
};

}  // namespace devserver
