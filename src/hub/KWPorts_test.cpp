// The per-hub ports and manager makers: a port is found by its type on the
// hub that provides it, a missing one stops a debug build, and two hubs never
// see each other's providers.

#include <gtest/gtest.h>

#include "hub/KWClientStream.h"
#include "hub/KWManagerMakers.h"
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

struct MadeThing {
  explicit MadeThing(int v) : value(v) {}
  int value;
};

TEST(KWManagerMakers, ARowIsMadeByItsFeaturesMakerOrNotAtAll) {
  auto hub = KWTestHub::create();
  KWManagerMakers makers;
  EXPECT_EQ(makers.make<MadeThing>(*hub), nullptr);
  int calls = 0;
  makers.add<MadeThing>([&calls](KWClientStream&) {
    ++calls;
    return std::make_shared<MadeThing>(41 + calls);
  });
  // Made anew each time (session managers are made again at every session).
  EXPECT_EQ(makers.make<MadeThing>(*hub)->value, 42);
  EXPECT_EQ(makers.make<MadeThing>(*hub)->value, 43);
}

}  // namespace
}  // namespace tolvan
