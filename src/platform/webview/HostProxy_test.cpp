// The engine's proxy joins only the deployment's hosts: a web service of the
// host table at its own address (the devserver's loopback address under
// tests), a named web host at its service's address, a mapped host; anything
// else, and services that are no web services, are refused.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/Configuration.h"
#include "platform/webview/HostProxy.h"

namespace platform::webview {
namespace {

TEST(HostProxyTest, JoinsTheHostTablesWebServicesAndNothingElse) {
  const auto saved = Configuration::current();
  Configuration::setCurrent(std::make_shared<Configuration>(nlohmann::json::parse(R"({
    "hosts": {"live": {
      "forum": {"scheme": "https", "host": "127.0.0.1", "port": 4443},
      "messengerTCP": {"host": "127.0.0.1", "port": 19000},
      "site": {"scheme": "https", "host": "www.tolvan.test"},
      "plain": {"scheme": "http", "host": "plain.tolvan.test"}}},
    "web": {"engineHosts": {"news.tolvan.test": "site"}}
  })")));
  struct Case {
    std::string host;
    uint16_t port;
    std::optional<std::string> target;
  };
  for (const auto& c : std::vector<Case>{{"127.0.0.1", 4443, "127.0.0.1:4443"},
                                         {"127.0.0.1", 4444, std::nullopt},
                                         {"127.0.0.1", 19000, std::nullopt},  // not a web service
                                         {"www.tolvan.test", 443, "www.tolvan.test:443"},
                                         {"www.tolvan.test", 8443, std::nullopt},
                                         {"plain.tolvan.test", 80, "plain.tolvan.test:80"},
                                         {"news.tolvan.test", 443, "www.tolvan.test:443"},
                                         {"elsewhere.example", 443, std::nullopt}}) {
    const auto target = HostProxy::targetFor(c.host, c.port);
    const auto seen =
        target ? std::optional<std::string>(target->host + ":" + std::to_string(target->port)) : std::nullopt;
    EXPECT_EQ(seen, c.target) << c.host << ":" << c.port;
  }
  Configuration::setCurrent(saved);
}

}  // namespace
}  // namespace platform::webview
