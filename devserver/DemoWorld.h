#pragma once
// The whole demo world `make run` shows, on one started devserver: the demo
// accounts, their chats, clans, buddies' answers, live channels, forums,
// comments, pay cards and faults of pace, and what the app's overlay must
// know of them (`portsExtras`). The devserver executable and the walkthroughs
// that start the app as `make run` does build it through this one class, so
// the two worlds cannot drift apart.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/ChatRelay.h"
#include "devserver/ClanRelay.h"
#include "devserver/UserDirectory.h"

namespace devserver {

class DevServer;

class DemoWorld {
 public:
  struct Options {
    // A lucky-draw spin's cooldown is short, so its count-down ends while
    // one watches (make run's default).
    bool shortLuckyDrawCooldown = true;
    // The shipped script bundle's folder, from which a newer bundle is
    // published (none: no newer bundle).
    std::optional<std::filesystem::path> scriptBundleDir;
  };

  DemoWorld() = default;
  DemoWorld(const DemoWorld&) = delete;
  DemoWorld& operator=(const DemoWorld&) = delete;

  // Fills `server`, which listens already. False (with a line on stderr)
  // when a built-in service the world needs is missing. The buddies'
  // answers and the slow pages wait on the main run loop: whoever owns the
  // world runs it.
  bool install(DevServer& server, const Options& options);

  // What the app's devserver overlay takes from the ports file besides the
  // ports (the demo login, keys, the camera's picture, the caller schemes);
  // the demo photo library and QR pictures are written into `folder`
  // ("photo-library"), which make run copies into an empty library.
  nlohmann::json portsExtras(DevServer& server, const std::filesystem::path& folder) const;

  UserDirectory& directory() { return directory_; }
  ChatRelay& chat() { return chat_; }
  ClanRelay& clans() { return clans_; }

 private:
  ChatRelay chat_;
  UserDirectory directory_;
  ClanRelay clans_;
};

}  // namespace devserver
