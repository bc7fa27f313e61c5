/*
 * Runs KWModelCache on a directory below tempDir() with a clock the tests move by hand. The
 * options from opts() share one key, and their source emits a Model of the given name or, for an
 * empty name, fails. Each run of the source raises fetches, so a test tells a cached value from a
 * fetched one by its name and that count. get() finishes with settle(), so that the next step
 * starts with disk and loop work done.
 */
#include "util/KWModelCache.h"

#include <gtest/gtest.h>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"
#include "rx/Subject.h"
#include "util/KWCache.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

class Model : public platform::Archivable {
 public:
  explicit Model(std::string n) : name(std::move(n)) {}
  explicit Model(platform::KeyedUnarchiver& c) : name(c.decodeString("name").value_or("")) {}
  std::string archiveClassName() const override { return "TestModel"; }
  void encodeWithCoder(platform::KeyedArchiver& c) const override { c.encodeString(name, "name"); }
  std::string name;
};
// Registers the class during static initialisation, before a test runs. The name must equal
// archiveClassName() and the entry in valueClasses, or stored models cannot be read back.
const bool kRegistered = platform::registerArchivable<Model>("TestModel");

std::string nameOf(const KWModelCache::Object& o) {
  auto m = std::dynamic_pointer_cast<Model>(o);
  return m ? m->name : "<none>";
}

class KWModelCacheTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    cache = KWModelCache::withFullDirectoryPath(tempDir() / "models");
  }
  KWModelCacheOptions opts(const std::string& name, double timeout = 3600, bool encrypt = false) {
    KWModelCacheOptions o;
    o.key = "entry";
    o.timeout = timeout;
    o.encrypt = encrypt;
    o.valueClasses = {"TestModel"};
    // The count rises on subscription, not when opts() is called, so options made only for a peek
    // leave it unchanged.
    o.sourceSignal = rx::Signal<KWModelCache::Object>::defer([this, name] {
      ++fetches;
      if (name.empty()) return rx::Signal<KWModelCache::Object>::error(platform::Error("net", 3));
      return rx::Signal<KWModelCache::Object>::just(std::make_shared<Model>(name));
    });
    return o;
  }
  rx::testing::Recording<KWModelCache::Object> get(const KWModelCacheOptions& o) {
    auto r = rx::testing::wait(cache->cachedOrUpdatedObjectWithOpts(o));
    settle();
    return r;
  }
  void settle() {
    // The disk queue comes first, so that whatever its work posts to the loop is run by the next
    // call.
    cache->cache()->syncOnDiskQueue([] {});
    runUntilIdle();
  }
  std::shared_ptr<KWModelCache> cache;
  int fetches = 0;
};

TEST_F(KWModelCacheTest, FreshServedStaleFetchedFailedFetchFallsBack) {
  auto first = get(opts("v1"));
  ASSERT_EQ(first.values.size(), 1u);
  EXPECT_EQ(nameOf(first.values[0]), "v1");
  EXPECT_EQ(fetches, 1);
  advance(59min);
  // 59 minutes is below the 3600 s time-out, so v1 is served and the v2 source does not run.
  EXPECT_EQ(nameOf(get(opts("v2")).values.at(0)), "v1");
  EXPECT_EQ(fetches, 1);
  advance(2min);  // 61 minutes old
  auto failed = get(opts(""));
  EXPECT_EQ(fetches, 2);
  EXPECT_FALSE(failed.error);
  ASSERT_EQ(failed.values.size(), 1u);
  EXPECT_EQ(nameOf(failed.values[0]), "v1");
  // The failed fetch did not renew the stamp, so the entry is still stale and v3 is fetched.
  EXPECT_EQ(nameOf(get(opts("v3")).values.at(0)), "v3");
}

TEST_F(KWModelCacheTest, FailingSourceWithNothingStoredFails) {
  auto r = get(opts(""));
  EXPECT_EQ(r.error, platform::Error("net", 3));
}

TEST_F(KWModelCacheTest, EncryptionMismatchCountsAsAbsent) {
  (void)get(opts("secret", 3600, true));
  auto raw = cache->cache()->syncCachedDataForKey("entry");
  ASSERT_TRUE(raw);
  EXPECT_EQ(std::string(raw->begin(), raw->end()).find("secret"), std::string::npos);  // encrypted on disk
  EXPECT_EQ(nameOf(cache->peekValueWithOptions(opts("", 3600, true))), "secret");
  EXPECT_EQ(cache->peekValueWithOptions(opts("", 3600, false)), nullptr);
  // Both variants share one key, so the plain copy replaces the encrypted one. That is why the
  // decrypting peek below finds nothing it can read.
  EXPECT_EQ(nameOf(get(opts("plain", 3600, false)).values.at(0)), "plain");  // fetched again
  EXPECT_EQ(fetches, 2);
  EXPECT_EQ(cache->peekValueWithOptions(opts("", 3600, true)), nullptr);  // and the reverse
}

TEST_F(KWModelCacheTest, PeekIgnoringExpiredAndFutureStamps) {
  (void)get(opts("v", 300));
  advance(299s);
  EXPECT_EQ(nameOf(cache->peekValueIgnoringExpiredWithOptions(opts("", 300))), "v");
  advance(1s);  // exactly the time-out: stale
  EXPECT_EQ(cache->peekValueIgnoringExpiredWithOptions(opts("", 300)), nullptr);
  EXPECT_EQ(nameOf(cache->peekValueWithOptions(opts("", 300))), "v");
  // The record is 300 s old before the clock goes back 86400 s, which makes its age -86100 s and
  // thus below the time-out.
  clock().setWallTime(clock().now() - 24h);                    // the stored stamp now lies in the future
  EXPECT_EQ(nameOf(get(opts("new", 300)).values.at(0)), "v");  // counts as fresh
  EXPECT_EQ(fetches, 1);
}

TEST_F(KWModelCacheTest, OneInvalidateSignalIsObservedOnce) {
  rx::Subject<rx::Unit> invalidate;
  auto o = opts("v");
  // Both requests carry copies of this one pointer, by which the cache recognises a signal it
  // already observes.
  o.invalidateSignal = std::make_shared<const rx::Signal<rx::Unit>>(invalidate.signal());
  (void)get(o);
  (void)get(o);
  KWLogCapture capture;
  invalidate.sendNext(rx::unit);
  settle();
  int deletions = 0;
  // Each subscription would log its own deletion, so the number of matching lines gives the number
  // of subscriptions.
  for (const auto& l : capture.lines()) deletions += l.text.find("delete file for key:") != std::string::npos;
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(cache->peekValueWithOptions(o), nullptr);
  invalidate.sendCompleted();
}

}  // namespace
}  // namespace tolvan
