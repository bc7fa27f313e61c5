#pragma once
// Where host names really connect to. Every host the app uses is a setting;
// tests and `make run` point them at the devserver's loopback ports here, so
// regional host names reach the stand-in without touching /etc/hosts. The URL
// loader passes the table to libcurl as connect-to rules (the Host header, SNI
// and the certificate check keep the original name); sockets apply it before
// they resolve.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Configuration;
}

namespace platform::net {

enum class Transport { Any, Tcp, Udp };

struct HostTarget {
  std::string host;  // usually "127.0.0.1"
  uint16_t port = 0;
};

class HostMap {
 public:
  struct Entry {
    std::string host;   // lower-case host name as written in URLs and settings
    uint16_t port = 0;  // 0: any port of that host
    Transport transport = Transport::Any;
    HostTarget target;
  };

  // Adds or replaces the entry for (host, port, transport).
  void add(std::string host, uint16_t port, HostTarget target, Transport transport = Transport::Any);
  // Every port of `host` goes to `target`.
  void add(std::string host, HostTarget target) { add(std::move(host), 0, std::move(target)); }
  void clear();
  bool empty() const;
  std::vector<Entry> entries() const;

  // The target for a connection to host:port, the most specific entry first
  // (exact port before any port, exact transport before any transport).
  std::optional<HostTarget> lookup(const std::string& host, uint16_t port,
                                   Transport transport = Transport::Tcp) const;
  // libcurl CURLOPT_CONNECT_TO lines ("HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT").
  std::vector<std::string> curlConnectTo() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

// The process-wide table every loader and socket uses.
HostMap& hostMap();

// Adds the configuration's "hostAliases" (written with a devserver overlay):
// every port of each shipped web host name goes where its entry now points.
// Entries that are not an object with a host and a port in range are skipped.
void addConfiguredHostAliases(HostMap& map, const Configuration& configuration);

}  // namespace platform::net
