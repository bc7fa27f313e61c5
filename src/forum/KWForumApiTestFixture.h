/*
 * Gives each test a forum API of its own to talk to, with the forum's host names led to the local
 * server. SetUp swaps the process-wide configuration, maps the hosts and seeds sessions and a
 * forum; TearDown puts the configuration back. Tests then run a signal through await, value or
 * failure and look at what the server received through forumRequests.
 */
#pragma once
// Test-only: the in-process devserver's older-forum API reached through the
// deployment configuration's hosts, https in both environments: the test
// host "forum-test.devserver.test" and the live "forum-{region}.devserver.test"
// (both on the https listener), with the manual clock. User 7 has the
// session key "key-u7", user 8 "key-u8"; forum 12 exists.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/ForumApi.h"
#include "devserver/NetTestFixture.h"
#include "platform/foundation/Configuration.h"
#include "rx/SignalTesting.h"

namespace tolvan::testing {

class KWForumApiTest : public devserver::testing::NetTest {
 protected:
  static constexpr uint64_t kForum = 12;

  void SetUp() override {
    NetTest::SetUp();
    // Kept before anything is replaced, so TearDown can restore it even when a later step of SetUp
    // fails.
    previous_ = platform::Configuration::current();
    nlohmann::json doc = {
        {"hosts",
         {{"test", {{"forum", {{"scheme", "https"}, {"host", "forum-test.devserver.test"}}}}},
          {"live", {{"forum", {{"scheme", "https"}, {"host", "forum-{region}.devserver.test"}}}}}}}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    auto& map = platform::net::hostMap();
    map.add("forum-test.devserver.test", 443, {"127.0.0.1", server().port("https")});
    // Only these three region codes are mapped; a live host for another region needs its own entry
    // here.
    for (const char* code : {"sg", "my", "ph"})
      map.add(std::string("forum-") + code + ".devserver.test", 443, {"127.0.0.1", server().port("https")});
    api_ = devserver::ForumApi::of(server());
    // A fatal failure here ends SetUp, and the test body is not run.
    ASSERT_TRUE(api_);
    api_->addSession("key-u7", 7);
    api_->addSession("key-u8", 8);
    api_->setUserName(7, "Seven");
    api_->addForum(kForum);
  }
  void TearDown() override {
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }

  template <class T>
  rx::testing::Recording<T> await(const rx::Signal<T>& signal) {
    return rx::testing::wait(signal);
  }
  // Returns the first value of a signal that must complete. The checks do not stop the test: on
  // failure it gets a default T, so T must be default constructible.
  template <class T>
  T value(const rx::Signal<T>& signal) {
    auto r = await(signal);
    EXPECT_TRUE(r.completed && !r.values.empty())
        << (r.error ? r.error->describe() : std::string("no value"));
    return r.values.empty() ? T{} : r.values.front();
  }
  // The signal must fail without having sent a value first; a signal that succeeds yields a
  // default Error.
  template <class T>
  platform::Error failure(const rx::Signal<T>& signal) {
    auto r = await(signal);
    EXPECT_TRUE(r.error.has_value());
    EXPECT_TRUE(r.values.empty());
    return r.error ? *r.error : platform::Error();
  }

  // The forum requests the devserver received, in order.
  std::vector<devserver::HttpRequest> forumRequests() {
    std::vector<devserver::HttpRequest> out;
    // Matches the prefix at position 0 only, so a path with "/api/" further along is left out.
    for (auto& r : server().requestLog().requests())
      if (r.path.rfind("/api/", 0) == 0) out.push_back(r);
    return out;
  }
  std::optional<devserver::HttpRequest> lastRequest() {
    auto all = forumRequests();
    if (all.empty()) return std::nullopt;
    return all.back();
  }

  std::shared_ptr<devserver::ForumApi> api_;

 private:
  std::shared_ptr<const platform::Configuration> previous_;
};

}  // namespace tolvan::testing
