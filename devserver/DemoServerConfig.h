#pragma once
// The messenger's live server configuration as the app receives it: a signed
// client data file (file 2) named in the init reply and answered by the
// update-file request, served from this server. It names the avatar and CDN
// bases by this server's own addresses, so the app's pictures of every
// avatar form come from here without the app's deployment configuration
// naming those hosts.

#include <string>

namespace devserver {

class DevServer;

inline constexpr const char* kDemoServerConfigPath = "/files/live-config.json";

// The file's contents for `server` (JSON text).
std::string demoServerConfig(const DevServer& server);
// Serves the file and has the messenger offer it (at version 1); replaces
// the messenger's client data files offered so far.
void publishDemoServerConfig(DevServer& server);

}  // namespace devserver
