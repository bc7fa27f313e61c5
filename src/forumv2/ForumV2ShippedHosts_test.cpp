// The shipped deployment configuration reaches Forum V2's service and its
// thread pages over TLS in every environment, the devserver's included.
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

TEST(ForumV2ShippedHostsTest, TheServiceAndThePagesAreHttpsInEveryEnvironment) {
  const char* root = std::getenv("TOLVAN_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/resources/config.json");
  ASSERT_TRUE(in);
  const auto hosts = nlohmann::json::parse(in)["hosts"];
  ASSERT_TRUE(hosts.is_object() && !hosts.empty());
  for (const auto& [env, services] : hosts.items())
    for (const char* name : {"forumV2", "forumV2Web"}) {
      ASSERT_TRUE(services.contains(name)) << env << " " << name;
      EXPECT_EQ(services[name].value("scheme", ""), "https") << env << " " << name;
      EXPECT_EQ(services[name].value("devserver", ""), "https") << env << " " << name;
    }
}

}  // namespace
}  // namespace tolvan
