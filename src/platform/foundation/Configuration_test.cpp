/*
 * Exercises Configuration built from parsed text, loaded from files and held as the process-wide
 * current instance. Tests that load write small JSON files to a temporary directory, except the
 * one that reads the shipped resources. The current configuration, the resources directory and
 * TOLVAN_CONFIG_OVERLAY belong to the whole process, so a change to one is undone in the fixture's
 * TearDown or on the spot. AppInfo is checked alongside because its values come from the
 * configuration.
 */
#include "platform/foundation/Configuration.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Resources.h"
#include "platform/testing/PlatformTest.h"

namespace platform {
namespace {

class ConfigurationTest : public testing::PlatformTest {
 protected:
  // The temporary stream closes at the end of its statement, so the text is written out before the
  // path is returned. Using a name again replaces the file's content.
  std::filesystem::path write(const std::string& name, const std::string& text) {
    auto path = tempDir() / name;
    std::ofstream(path) << text;
    return path;
  }
  void TearDown() override {
    // With no current configuration set, the next current() loads afresh, so a test's instance
    // does not carry over into a later one.
    Configuration::setCurrent(nullptr);
    setResourcesDirectory({});
    PlatformTest::TearDown();
  }
};

TEST_F(ConfigurationTest, TypedLookupsByKeyPathWithDefaults) {
  const Configuration c(nlohmann::json::parse(R"({
    "a": {"b": {"s": "text", "i": 7, "d": 2.5, "t": true}},
    "hosts": {"live": {"cdn": {"scheme": "http", "host": "cdn.x"}, "tcp": {"host": "t.x", "port": 19000},
                       "bare": "bare.x", "badPort": {"host": "p.x", "port": 70000}, "noHost": {"port": 1}}}
  })"));
  EXPECT_EQ(c.string("a.b.s"), "text");
  EXPECT_EQ(c.integer("a.b.i"), 7);
  EXPECT_EQ(c.number("a.b.d"), 2.5);
  EXPECT_EQ(c.number("a.b.i"), 7.0);
  EXPECT_TRUE(c.boolean("a.b.t"));
  // Missing keys, wrong types and paths through non-objects give the default.
  EXPECT_EQ(c.string("a.b.i", "dflt"), "dflt");
  EXPECT_EQ(c.integer("a.b.s", -1), -1);
  EXPECT_EQ(c.integer("a.b.d", -1), -1);
  // A number no signed count holds is absent, not wrapped.
  for (const char* edge : {"18446744073709551615", "9223372036854775808", "1e300", "1.5"}) {
    // Double braces round one key and value build an object, here {"n": edge}. The first two edges
    // are 2^64 - 1 and 2^63, the second being one above the largest int64_t; the other two parse
    // as floating point.
    const Configuration e(nlohmann::json{{"n", nlohmann::json::parse(edge)}});
    EXPECT_EQ(e.integer("n", -7), -7) << edge;
  }
  EXPECT_FALSE(c.boolean("a.b.s.deeper"));
  EXPECT_EQ(c.find("a.x"), nullptr);
  // An empty path finds nothing, rather than the whole document.
  EXPECT_EQ(c.find(""), nullptr);

  EXPECT_EQ(c.service(Environment::Live, "cdn")->baseURL(), "http://cdn.x");
  EXPECT_EQ(c.service(Environment::Live, "tcp")->hostPort(), "t.x:19000");
  // An entry may be a plain string, which then gives the host.
  EXPECT_EQ(c.service(Environment::Live, "bare")->host, "bare.x");
  // 70000 is above the highest port, 65535, so the port is dropped but the endpoint remains. A
  // missing host, as in "noHost", leaves no endpoint at all.
  EXPECT_EQ(c.service(Environment::Live, "badPort")->port, std::nullopt);
  EXPECT_FALSE(c.service(Environment::Live, "noHost"));
  EXPECT_FALSE(c.service(Environment::Test, "cdn"));
}

TEST_F(ConfigurationTest, OverlayMergesAndBadFilesAreErrors) {
  const auto base = write("base.json", R"({"hosts": {"live": {"cdn": {"scheme": "http", "host": "cdn.x"}}},
                                         "keys": {"a": "1", "b": "2"}})");
  const auto overlay =
      write("overlay.json", R"({"hosts": {"live": {"cdn": {"host": "127.0.0.1", "port": 4000}}},
                                               "keys": {"a": null}})");
  auto c = Configuration::load(base, overlay);
  ASSERT_TRUE(c) << c.error().describe();
  // The merge descends into nested objects: the host is replaced and the port added, while the
  // scheme "http" comes through from the base.
  EXPECT_EQ(c->service(Environment::Live, "cdn")->baseURL(), "http://127.0.0.1:4000");
  EXPECT_EQ(c->find("keys.a"), nullptr);
  EXPECT_EQ(c->string("keys.b"), "2");

  // The array and the quoted text are valid JSON but not objects; the other two do not parse. They
  // are passed as the overlay of a good base, so a bad overlay must fail the whole load rather
  // than be skipped.
  for (const char* bad : {"{", "[1,2]", "\"text\"", ""}) {
    const auto path = write("bad.json", bad);
    auto loaded = Configuration::load(base, path);
    ASSERT_FALSE(loaded) << bad;
    EXPECT_TRUE(loaded.error().is(kConfigurationErrorDomain, kConfigurationFileMalformed)) << bad;
  }
  auto missing = Configuration::load(tempDir() / "missing.json", std::nullopt);
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().is(kConfigurationErrorDomain, kConfigurationFileUnreadable));
}

TEST_F(ConfigurationTest, ShippedConfigurationPointsAtTheDevserverDomain) {
  // The test environment finds resources/ through the source tree.
  auto c = Configuration::loadDefault(std::nullopt);
  ASSERT_TRUE(c) << c.error().describe();
  for (auto env : {Environment::Live, Environment::Test}) {
    // The const operator[] of nlohmann::json requires the key to exist, so both environments need
    // a table under "hosts".
    for (const auto& [name, entry] : c->document()["hosts"][std::string(environmentName(env))].items()) {
      auto endpoint = c->service(env, name);
      ASSERT_TRUE(endpoint) << name;
      // The publisher's hosts, and the one foreign site the web pages are
      // tried against, all in the reserved .test domain: nothing shipped
      // reaches the internet.
      EXPECT_TRUE(endpoint->host.ends_with(".tolvan.test") || endpoint->host == "ads.devserver.test" ||
                  endpoint->host == "127.0.0.1")
          << endpoint->host;
    }
  }
  EXPECT_EQ(c->service(Environment::Live, "liveChat")->port, 19600);
  EXPECT_EQ(c->service(Environment::Test, "clanHistory")->port, 8080);
  EXPECT_EQ(c->string("ids.analyticsTrackingId").size(), 18u);
  EXPECT_EQ(AppInfo::from(*c).bundleIdentifier, "com.tolvan.app");
}

TEST_F(ConfigurationTest, OverlayFromTheEnvironmentAndCurrent) {
  const auto base = write("config.json", R"({"app": {"build": "7"}, "x": 1})");
  const auto overlay = write("o.json", R"({"x": 2})");
  setResourcesDirectory(tempDir());
  ::setenv("TOLVAN_CONFIG_OVERLAY", overlay.c_str(), 1);
  auto c = Configuration::loadDefault(std::nullopt);
  ::unsetenv("TOLVAN_CONFIG_OVERLAY");
  // Asserted only after the variable is unset: a failed ASSERT returns from the test at once and
  // would leave the overlay in force for later tests.
  ASSERT_TRUE(c);
  EXPECT_EQ(c->integer("x"), 2);

  Configuration::setCurrent(nullptr);
  EXPECT_EQ(Configuration::current()->integer("x"), 1);  // loaded on first use
  EXPECT_EQ(AppInfo::current().build, "7");
  EXPECT_EQ(AppInfo::current().shortVersion, "1.0.0");
  Configuration::setCurrent(std::make_shared<const Configuration>());
  // The empty configuration has no "app", so the build goes from "7" to its default "1":
  // AppInfo::current() follows setCurrent.
  EXPECT_EQ(AppInfo::current().build, "1");
}

TEST_F(ConfigurationTest, DevserverOverlayMapsServicesToLoopbackPorts) {
  const Configuration c(nlohmann::json::parse(R"({"hosts": {
    "live": {"tcp": {"host": "t.x", "port": 19000}, "sso": {"scheme": "https", "host": "s.x", "devserver": "http"},
             "chat": {"scheme": "wss", "host": "c.x", "port": 19600}, "other": {"host": "o.x"}},
    "test": {"tcp": {"host": "tt.x", "port": 19000}}}})"));
  const auto ports =
      nlohmann::json::parse(R"({"tcp": 4001, "http": 4002, "chat": {"port": 4003, "scheme": "ws"},
                                              "unused": 4004, "junk": "x"})");
  Configuration merged = c;
  merged.merge(c.devserverOverlay(ports));
  EXPECT_EQ(merged.service(Environment::Live, "tcp")->hostPort(), "127.0.0.1:4001");
  EXPECT_EQ(merged.service(Environment::Test, "tcp")->hostPort(), "127.0.0.1:4001");
  // This entry names "http" as its devserver service and so gets port 4002. A bare port leaves the
  // scheme alone, while the object given for "chat" also turns wss into ws.
  EXPECT_EQ(merged.service(Environment::Live, "sso")->baseURL(), "https://127.0.0.1:4002");
  EXPECT_EQ(merged.service(Environment::Live, "chat")->baseURL(), "ws://127.0.0.1:4003");
  EXPECT_EQ(merged.service(Environment::Live, "other")->host, "o.x");
  EXPECT_TRUE(c.devserverOverlay(nlohmann::json::array()).empty());
  // What the devserver asks of the configuration besides its hosts goes in as it stands.
  auto withExtra = ports;
  withExtra["configuration"] = {{"live", {{"streamDomains", {"127.0.0.1"}}}}};
  Configuration extra = c;
  extra.merge(c.devserverOverlay(withExtra));
  ASSERT_TRUE(extra.find("live.streamDomains"));
  EXPECT_EQ(*extra.find("live.streamDomains"), nlohmann::json::array({"127.0.0.1"}));
  // A service the devserver places itself keeps the name it gives, with no
  // loopback port left under it: none of its own ports, none the shipped
  // entry or an overlay merged before has.
  auto placed = ports;
  placed.merge_patch(
      {{"configuration",
        {{"hosts",
          {{"live", {{"sso", {{"host", "s.{region}.x"}}}, {"chat", {{"host", "c.{region}.x"}}}}}}}}}});
  Configuration named = c;
  named.merge(c.devserverOverlay(ports));
  // The first overlay has already written ports 4002 and 4003 into the live "sso" and "chat". A
  // merge patch removes a key only through null, so this second overlay has to clear those ports
  // itself, as well as the shipped 19600 of "chat".
  named.merge(c.devserverOverlay(placed));
  EXPECT_EQ(named.service(Environment::Live, "sso")->baseURL(), "https://s.{region}.x");
  EXPECT_EQ(named.service(Environment::Live, "chat")->host, "c.{region}.x");
  EXPECT_EQ(named.service(Environment::Live, "chat")->port, std::nullopt);
  EXPECT_EQ(named.service(Environment::Live, "tcp")->hostPort(), "127.0.0.1:4001");
}

}  // namespace
}  // namespace platform
