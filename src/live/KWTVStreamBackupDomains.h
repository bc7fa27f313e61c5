#pragma once
// Which backup domains of a stream list the player may retry on: plain host
// names (no port, path, user or spaces) inside the configured stream domains
// ("live.streamDomains" of the deployment configuration; by default the
// publisher's and the devserver's), so a reply cannot send the player to an
// arbitrary host.

#include <string>
#include <vector>

namespace tolvan {

std::vector<std::string> KWTVStreamBackupDomains(const std::vector<std::string>& offered);

}  // namespace tolvan
