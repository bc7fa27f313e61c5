// The HTTP cache behind the default cache policy, against the devserver:
// max-age answers without the network, validators make the request
// conditional and a 304 answers with the stored body, no-store keeps nothing.

#include "platform/net/HTTPCache.h"

#include <fstream>
#include <map>
#include <mutex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/NetTestFixture.h"
#include "platform/foundation/AppPaths.h"
#include "platform/net/URLSession.h"

namespace platform::net {
namespace {

using namespace std::chrono_literals;

class HTTPCacheTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // Each reply says which version of the resource it carries.
    auto versioned = [this](const std::string& path, std::vector<std::pair<std::string, std::string>> headers,
                            bool validates) {
      server().router().get(path, [this, headers, validates, path](const devserver::HttpRequest& r) {
        std::lock_guard lock(mutex);  // the devserver answers on its own thread
        ++served[path];
        if (validates &&
            (r.header("If-None-Match") == "\"v1\"" || r.header("If-Modified-Since") == kModified)) {
          ++notModified[path];
          auto reply = devserver::HttpResponse::empty(304);
          reply.header("Cache-Control", "max-age=30");
          return reply;
        }
        auto reply = devserver::HttpResponse::text("body " + std::to_string(served[path]));
        for (const auto& [name, value] : headers) reply.header(name, value);
        return reply;
      });
    };
    versioned("/fresh", {{"Cache-Control", "max-age=60"}}, false);
    versioned("/etag", {{"Cache-Control", "no-cache"}, {"ETag", "\"v1\""}}, true);
    versioned("/modified", {{"Last-Modified", kModified}}, true);
    versioned("/nostore", {{"Cache-Control", "no-store, max-age=60"}, {"ETag", "\"v1\""}}, true);
    versioned("/plain", {}, false);
  }

  std::string get(const std::string& path, std::function<void(URLRequest&)> change = {}) {
    URLRequest r(http(path));
    if (change) change(r);
    std::optional<std::string> body;
    session_
        .dataTask(r,
                  [&](auto& response, auto& bytes, auto& error) {
                    EXPECT_FALSE(error);
                    EXPECT_EQ(response->statusCode, 200);
                    body = std::string(asStringView(bytes));
                  })
        ->resume();
    EXPECT_TRUE(runUntil([&] { return body.has_value(); }));
    return body.value_or("");
  }

  int servedCount(const std::string& path) {
    std::lock_guard lock(mutex);
    return served[path];
  }
  int notModifiedCount(const std::string& path) {
    std::lock_guard lock(mutex);
    return notModified[path];
  }

  static constexpr const char* kModified = "Wed, 01 Jan 2025 00:00:00 GMT";
  std::mutex mutex;
  std::map<std::string, int> served, notModified;
  URLSession session_;
};

TEST_F(HTTPCacheTest, MaxAgeAnswersWithoutTheNetworkUntilStale) {
  EXPECT_EQ(get("/fresh"), "body 1");
  EXPECT_EQ(get("/fresh"), "body 1");
  EXPECT_EQ(servedCount("/fresh"), 1);
  // A request that asks to check, or ignores the cache, goes out.
  EXPECT_EQ(get("/fresh", [](URLRequest& r) { r.setHeader("Cache-Control", "no-cache"); }), "body 2");
  EXPECT_EQ(get("/fresh", [](URLRequest& r) { r.cachePolicy = CachePolicy::ReloadIgnoringLocalCacheData; }),
            "body 3");
  EXPECT_EQ(get("/fresh"), "body 3");  // the latest reply is what is kept
  advance(61s);
  EXPECT_EQ(get("/fresh"), "body 4");
  EXPECT_EQ(servedCount("/fresh"), 4);
  EXPECT_TRUE(std::filesystem::exists(appPaths().caches() / "URLCache"));
}

TEST_F(HTTPCacheTest, ValidatorsMakeTheRequestConditionalAndA304AnswersFromTheCache) {
  for (const char* path : {"/etag", "/modified"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(get(path), "body 1");
    EXPECT_EQ(get(path), "body 1");  // checked with the server, answered from the cache
    EXPECT_EQ(servedCount(path), 2);
    EXPECT_EQ(notModifiedCount(path), 1);
    auto log = server().requestLog().requests();
    ASSERT_FALSE(log.empty());
    if (std::string(path) == "/etag") {
      EXPECT_EQ(log.back().header("If-None-Match"), "\"v1\"");
    } else {
      EXPECT_EQ(log.back().header("If-Modified-Since"), kModified);
    }
    // The 304 said max-age=30: fresh now, without asking.
    if (std::string(path) == "/modified") {
      EXPECT_EQ(get(path), "body 1");
      EXPECT_EQ(servedCount(path), 2);
    }
  }
}

TEST_F(HTTPCacheTest, NoStoreAndUnvalidatableRepliesAreNotKept) {
  EXPECT_EQ(get("/nostore"), "body 1");
  EXPECT_EQ(get("/nostore"), "body 2");
  EXPECT_FALSE(server().requestLog().requests().back().header("If-None-Match"));
  EXPECT_EQ(get("/plain"), "body 1");
  EXPECT_EQ(get("/plain"), "body 2");
  // A damaged entry is no entry.
  EXPECT_EQ(get("/fresh"), "body 1");
  for (auto& f : std::filesystem::directory_iterator(appPaths().caches() / "URLCache")) {
    std::ofstream(f.path(), std::ios::trunc) << "{not json";
  }
  EXPECT_EQ(get("/fresh"), "body 2");
}

// The cache knows which entries its folder holds without looking for each
// URL: another cache of the same folder sees what this one keeps and drops,
// and an entry deleted from under it is no entry (and no error).
TEST_F(HTTPCacheTest, CachesOfOneFolderShareWhatItHoldsAndADeletedEntryIsNone) {
  EXPECT_EQ(get("/fresh"), "body 1");
  HTTPCache other(appPaths().caches() / "URLCache");
  const URLRequest fresh(http("/fresh"));
  ASSERT_TRUE(other.lookup(fresh));
  EXPECT_EQ(asStringView(other.lookup(fresh)->body), "body 1");
  other.remove(fresh);
  EXPECT_EQ(get("/fresh"), "body 2");  // the session's cache no longer has it
  EXPECT_EQ(get("/fresh"), "body 2");
  for (auto& f : std::filesystem::directory_iterator(appPaths().caches() / "URLCache"))
    std::filesystem::remove(f.path());
  EXPECT_FALSE(other.lookup(fresh));
  EXPECT_EQ(get("/fresh"), "body 3");
  EXPECT_EQ(get("/fresh"), "body 3");
  EXPECT_EQ(servedCount("/fresh"), 3);
}

// An entry whose numbers do not fit (a status that wraps to 200 when
// narrowed, a store time beyond a signed count) is a damaged entry.
TEST_F(HTTPCacheTest, AnEntryWithNumbersOutOfRangeIsNoEntry) {
  const std::pair<const char*, nlohmann::json> damages[] = {
      {"status", nlohmann::json(uint64_t{4294967496})},  // 2^32 + 200
      {"status", nlohmann::json::parse("1e300")},
      {"storedAt", nlohmann::json(uint64_t{18446744073709551615u})},
  };
  for (const auto& [field, value] : damages) {
    get("/fresh");  // a fresh entry, from the network or the cache
    const int served = servedCount("/fresh");
    for (auto& f : std::filesystem::directory_iterator(appPaths().caches() / "URLCache")) {
      std::ifstream in(f.path());
      auto doc = nlohmann::json::parse(in, nullptr, false);
      in.close();
      if (!doc.is_object()) continue;
      doc[field] = value;
      std::ofstream(f.path(), std::ios::trunc) << doc.dump();
    }
    EXPECT_EQ(get("/fresh"), "body " + std::to_string(served + 1)) << field << " " << value.dump();
  }
}

}  // namespace
}  // namespace platform::net
