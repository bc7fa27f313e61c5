#pragma once
// Which certificate authorities TLS connections trust. Verification is always
// on: the URL loader, TCP streams and WebSocket clients check the chain and the
// host name. By default the system's store is used; a deployment (or a test
// with the devserver's test CA) names a CA file that is trusted in its place.

#include <filesystem>
#include <optional>

namespace platform::net {

class TrustSettings {
 public:
  // The CA bundle (PEM) to trust instead of the system store; nullopt: the system store.
  static std::optional<std::filesystem::path> caFile();
  static void setCAFile(std::optional<std::filesystem::path> path);
};

}  // namespace platform::net
