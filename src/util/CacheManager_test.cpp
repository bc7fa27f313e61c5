/*
 * Runs CacheManager on a KWCache in a temporary directory, with a stream whose user can be changed
 * and a clock that the tests move. The sources made by option() count their runs and put the count
 * into the level, so an expected Profile also tells which fetch produced it. run() waits for a
 * signal and then drains the disk queue, so that tests look at the stored state only after the
 * work has settled.
 */
#include "util/CacheManager.h"

#include <gtest/gtest.h>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Encoding.h"
#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"
#include "rx/Subject.h"
#include "util/KWCache.h"
#include "util/KWStream.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

struct Profile {
  std::string name;
  int level = 0;
  bool operator==(const Profile&) const = default;
};
void to_json(nlohmann::json& j, const Profile& p) {
  j = {{"name", p.name}, {"level", p.level}};
}
// at() throws when a member is missing, and decodeValue() turns that exception into a decoding
// error.
void from_json(const nlohmann::json& j, Profile& p) {
  j.at("name").get_to(p.name);
  j.at("level").get_to(p.level);
}

struct FakeStream : KWStream {
  // Changed by tests to act as another signed-in user.
  uint64_t user = 42;
  uint64_t currentUserID() const override { return user; }
};

class CacheManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    stream = std::make_shared<FakeStream>();
    // Must be owned by a shared_ptr, because the manager's closures take a weak reference to it.
    manager = std::make_shared<CacheManager>(KWCache::withFullDirectoryPath(tempDir() / "c"), stream);
  }
  CacheOption<Profile> option(const std::string& name, double timeout = 300,
                              EncryptionMode mode = EncryptionMode::none) {
    CacheOption<Profile> o;
    o.timeout = timeout;
    // The path is the same for each call, so options with different names, time-outs or modes all
    // address one entry.
    o.peekOpts = {"profile/7", CacheShareMode::oneUser, mode};
    // defer runs the block on each subscription, so a read served from the cache leaves `fetches`
    // as it was.
    o.sourceSignal = rx::Signal<Profile>::defer([this, name] {
      ++fetches;
      return rx::Signal<Profile>::just(Profile{name, fetches});
    });
    return o;
  }
  template <class S>
  auto run(const S& signal) {
    auto r = rx::testing::wait(signal);
    // The empty block returns only after the disk work queued before it. The main loop then
    // delivers what that work has posted.
    manager->cacheWorker()->syncOnDiskQueue([] {});
    runUntilIdle();
    return r;
  }
  std::shared_ptr<FakeStream> stream;
  std::shared_ptr<CacheManager> manager;
  int fetches = 0;
};

TEST_F(CacheManagerTest, StoredFormAndKeys) {
  PeekOptions shared{"regions", CacheShareMode::allUser, EncryptionMode::none};
  ASSERT_TRUE(run(manager->writeValue(Profile{"a", 1}, shared)).completed);
  EXPECT_EQ(manager->cacheKey(shared), platform::md5Hex("global_regions"));
  EXPECT_EQ(manager->cacheKey({"p", CacheShareMode::oneUser, EncryptionMode::none}),
            platform::md5Hex("user_42_p"));
  auto raw = manager->cacheWorker()->syncCachedDataForKey(manager->cacheKey(shared));
  ASSERT_TRUE(raw);
  auto j = nlohmann::json::parse(*raw);
  // 2026-01-01 is 788,918,400 s after 2001-01-01.
  EXPECT_DOUBLE_EQ(j.at("last_update").get<double>(), 788918400.0);
  // "level" comes before "name", although to_json lists them the other way round, because
  // nlohmann's default object sorts its keys.
  EXPECT_EQ(j.at("cached_data"), platform::base64Encode(std::string(R"({"level":1,"name":"a"})")));
}

TEST_F(CacheManagerTest, PerUserAndSharedEntries) {
  PeekOptions mine{"draft", CacheShareMode::oneUser, EncryptionMode::none};
  PeekOptions shared{"draft", CacheShareMode::allUser, EncryptionMode::none};
  (void)run(manager->writeValue(Profile{"u42", 1}, mine));
  (void)run(manager->writeValue(Profile{"all", 2}, shared));
  // The entry under "user_42_draft" is now out of reach, as lookups go to "user_43_draft", while
  // "global_draft" does not depend on the user.
  stream->user = 43;
  EXPECT_EQ(manager->peekValueSync<Profile>(mine), std::nullopt);
  EXPECT_EQ(manager->peekValueSync<Profile>(shared), (Profile{"all", 2}));
  // Nothing stored is a value of nullopt here, not an error.
  EXPECT_EQ(run(manager->peekValue<Profile>(mine)).values.at(0), std::nullopt);
}

TEST_F(CacheManagerTest, Freshness) {
  ASSERT_EQ(run(manager->cachedOrUpdated(option("x"))).values, std::vector<Profile>({{"x", 1}}));
  advance(299s);
  // At 299 s the stored "x" is returned and the source of "y" is never run.
  EXPECT_EQ(run(manager->cachedOrUpdated(option("y"))).values, std::vector<Profile>({{"x", 1}}));
  EXPECT_EQ(fetches, 1);
  advance(1s);  // exactly 300 s: stale
  EXPECT_EQ(run(manager->cachedOrUpdated(option("y"))).values, std::vector<Profile>({{"y", 2}}));
  // A stamp in the future is stale too.
  (void)run(manager->writeValue(Profile{"future", 0}, option("").peekOpts, clock().now() + 1h));
  // The stamp lies an hour ahead, so the age is -3600 s and fails the age > 0 test.
  EXPECT_EQ(run(manager->cachedOrUpdated(option("z"))).values, std::vector<Profile>({{"z", 3}}));
}

TEST_F(CacheManagerTest, CachedThenUpdatedSendsStoredThenFetched) {
  (void)run(manager->cachedOrUpdated(option("old")));
  advance(1s);  // a stamp of this very instant is not yet in the past
  auto fresh = run(manager->cachedThenUpdated(option("new")));
  EXPECT_EQ(fresh.values, std::vector<Profile>({{"old", 1}}));
  advance(301s);
  auto stale = run(manager->cachedThenUpdated(option("new")));
  // The entry is now 1 + 301 = 302 s old. The stale value comes first, then the second fetch,
  // hence level 2.
  EXPECT_EQ(stale.values, std::vector<Profile>({{"old", 1}, {"new", 2}}));
  EXPECT_TRUE(stale.completed);
}

// Both options share one key, so the plain read gets cipher bytes that do not parse. Peeking
// reports this and keeps the entry; a cached read deletes it.
TEST_F(CacheManagerTest, EncryptionMismatchDeletesTheEntryAndFails) {
  auto enc = option("secret", 300, EncryptionMode::xtea);
  (void)run(manager->cachedOrUpdated(enc));
  EXPECT_EQ(manager->peekValueSync<Profile>(enc.peekOpts), (Profile{"secret", 1}));
  auto plain = option("plain", 300, EncryptionMode::none);
  EXPECT_EQ(manager->peekValueSync<Profile>(plain.peekOpts), std::nullopt);
  EXPECT_TRUE(run(manager->peekValue<Profile>(plain.peekOpts)).error);  // kept
  EXPECT_TRUE(manager->peekValueSync<Profile>(enc.peekOpts));
  auto r = run(manager->cachedOrUpdated(plain));
  EXPECT_TRUE(r.error);
  // The failing read does not fall through to the source: it ends with the error, and fetching is
  // left to a later read.
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(manager->peekValueSync<Profile>(enc.peekOpts), std::nullopt);  // deleted
}

TEST_F(CacheManagerTest, InvalidateSignalObservedOnce) {
  rx::Subject<rx::Unit> invalidate;
  auto o = option("v");
  // Signals are told apart by pointer, so both reads below must carry this same object to share
  // one subscription.
  o.invalidateSignal = std::make_shared<const rx::Signal<rx::Unit>>(invalidate.signal());
  (void)run(manager->cachedOrUpdated(o));
  (void)run(manager->cachedOrUpdated(o));
  EXPECT_EQ(invalidate.subscriberCount(), 1u);
  invalidate.sendNext(rx::unit);
  // Nobody waits for the delete that the signal sets off, so the test drains the queue itself
  // before it looks.
  manager->cacheWorker()->syncOnDiskQueue([] {});
  runUntilIdle();
  EXPECT_EQ(manager->peekValueSync<Profile>(o.peekOpts), std::nullopt);
  // Clearing an entry that is already gone still completes.
  ASSERT_TRUE(run(manager->clearValue(o.peekOpts)).completed);
  invalidate.sendCompleted();
}

}  // namespace
}  // namespace tolvan
