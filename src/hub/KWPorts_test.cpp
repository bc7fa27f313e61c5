// The per-hub ports: a port is found by its type on the hub that provides
// it, a missing one stops a debug build, and two hubs never see each other's
// providers.

#include <gtest/gtest.h>

#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "hub/KWScreenContext.h"
#include "hub/testing/KWTestHub.h"

namespace tolvan {
namespace {

class GreetingPort {
 public:
  virtual ~GreetingPort() = default;
  virtual std::string greeting() const = 0;
};

class FixedGreeting : public GreetingPort {
 public:
  explicit FixedGreeting(std::string text) : text_(std::move(text)) {}
  std::string greeting() const override { return text_; }

 private:
  std::string text_;
};

class UnprovidedPort {
 public:
  virtual ~UnprovidedPort() = default;
};

TEST(KWPorts, EachHubAnswersWithItsOwnProvider) {
  auto first = KWTestHub::create();
  auto second = KWTestHub::create();
  first->ports().provide<GreetingPort>(std::make_shared<FixedGreeting>("first"));
  second->ports().provide<GreetingPort>(std::make_shared<FixedGreeting>("second"));

  // A screen's context reads the ports of the hub it was made for.
  KWScreenContext a = first->screenContext();
  KWScreenContext b = second->screenContext();
  EXPECT_EQ(a.port<GreetingPort>()->greeting(), "first");
  EXPECT_EQ(b.port<GreetingPort>()->greeting(), "second");
  EXPECT_EQ(a.lockHub(), first);
  EXPECT_TRUE(first->ports().has<GreetingPort>());
  EXPECT_FALSE(first->ports().has<UnprovidedPort>());
}

#if defined(TOLVAN_DEBUG_CHECKS)
TEST(KWPortsDeathTest, AMissingProviderStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto hub = KWTestHub::create();
  EXPECT_DEATH(hub->ports().get<UnprovidedPort>(), "no feature provides the port");
  EXPECT_DEATH(KWScreenContext().port<UnprovidedPort>(), "no feature provides the port");
  KWPorts ports;
  ports.provide<GreetingPort>(std::make_shared<FixedGreeting>("once"));
  EXPECT_DEATH(ports.provide<GreetingPort>(std::make_shared<FixedGreeting>("twice")), "provided twice");
}
#endif

}  // namespace
}  // namespace tolvan
