#pragma once
// Which discovered messenger servers may be connected to. The init reply
// (command 513, over TCP or UDP) lists connect servers as "host:port"; the
// exchange that carries it is not authenticated, so a server is accepted
// only when its host is one of the deployment's configured hosts of the
// environment in force. Others are dropped with a log line.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Configuration;
enum class Environment;
}  // namespace platform

namespace tolvan {

class MoxServerHostFilter {
 public:
  // Host names compare case-insensitively.
  explicit MoxServerHostFilter(const std::vector<std::string>& hosts);
  // Every host of the configuration's host table of `environment`.
  static MoxServerHostFilter fromConfiguration(const platform::Configuration& configuration,
                                               platform::Environment environment);

  // Exactly "host:port": a configured host and a decimal port 1...65535.
  bool accepts(std::string_view address) const;
  // The accepted addresses, in their order.
  std::vector<std::string> filter(const std::vector<std::string>& addresses) const;

 private:
  std::set<std::string> hosts_;
};

}  // namespace tolvan
