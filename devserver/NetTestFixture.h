#pragma once
// Test fixture for network code: the platform fixture (manual clock, clean
// main loop, temporary data root) plus an in-process devserver on ephemeral
// loopback ports, its test CA trusted, and the devserver's host names mapped
// to its ports. Test-only (included by *_test.cpp files).

#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/net/HostMap.h"
#include "platform/net/TrustSettings.h"
#include "platform/net/URLProtocol.h"
#include "platform/testing/PlatformTest.h"

namespace devserver::testing {

class NetTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    server_ = std::make_unique<DevServer>();
    server_->start();
    platform::net::TrustSettings::setCAFile(server_->caFile());
    platform::net::hostMap().clear();
    // Plain and TLS names of the stand-in services.
    platform::net::hostMap().add("api.devserver.test", 80, {"127.0.0.1", server_->port("http")});
    platform::net::hostMap().add("api.devserver.test", 443, {"127.0.0.1", server_->port("https")});
    platform::net::hostMap().add("www.devserver.test", 80, {"127.0.0.1", server_->port("http")});
    platform::net::hostMap().add("www.devserver.test", 443, {"127.0.0.1", server_->port("https")});
    platform::net::HTTPCookieStorage::shared().removeAll();
  }

  void TearDown() override {
    platform::net::URLProtocol::unregisterAll();
    platform::net::HTTPCookieStorage::shared().removeAll();
    server_.reset();
    platform::net::hostMap().clear();
    platform::net::TrustSettings::setCAFile(std::nullopt);
    PlatformTest::TearDown();
  }

  DevServer& server() { return *server_; }
  static std::string http(const std::string& path) { return "http://api.devserver.test" + path; }
  static std::string https(const std::string& path) { return "https://api.devserver.test" + path; }

 private:
  std::unique_ptr<DevServer> server_;
};

}  // namespace devserver::testing
