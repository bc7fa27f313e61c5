/*
 * Exercises a two-level cache, memory over files, in a temporary directory and on a clock the
 * tests move themselves. The fixture opens a cache through make(), which waits until the disk
 * queue and the main loop are quiet, so a test starts after the work queued at creation. Tests
 * then store, read, clear or purge through signals, wait for the outcome and compare it with the
 * files and with currentDiskSize(). Files can also be planted with a chosen size and age, which
 * makes the purge order predictable.
 */
#include "util/KWCache.h"

#include <fstream>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::Bytes;
constexpr uint64_t MiB = 1 << 20;

// The smallest archivable object, one string, used to check that objects survive the trip through
// an archive.
class Note : public platform::Archivable {
 public:
  explicit Note(std::string t) : text(std::move(t)) {}
  explicit Note(platform::KeyedUnarchiver& c) : text(c.decodeString("text").value_or("")) {}
  // Has to equal the name registered below and the one the tests ask for when reading.
  std::string archiveClassName() const override { return "TestNote"; }
  void encodeWithCoder(platform::KeyedArchiver& c) const override { c.encodeString(text, "text"); }
  std::string text;
};
// Registration runs during static initialisation, before a test can decode a Note; the constant
// exists only to hold that call.
const bool kNoteRegistered = platform::registerArchivable<Note>("TestNote");

class KWCacheTest : public platform::testing::PlatformTest {
 protected:
  fs::path dir() const { return tempDir() / "cache"; }
  // Instances made in one test share dir(), so a second make() acts like a restart on the same
  // files. An empty capacity leaves the choice to the cache.
  std::shared_ptr<KWCache> make(std::optional<uint64_t> capacity = std::nullopt) {
    auto c = KWCache::withFullDirectoryPath(dir(), capacity);
    settle(*c);
    return c;
  }
  // Lets queued disk work and its deliveries finish.
  void settle(KWCache& c) {
    // Each round waits behind the disk jobs already queued, then runs the main loop. A delivery
    // may queue another disk job, which the next round catches, up to three deep.
    for (int i = 0; i < 3; ++i) {
      c.syncOnDiskQueue([] {});
      runUntilIdle();
    }
  }
  // A file of `size` bytes (sparse) for `key`, last accessed `age` ago.
  void plant(const std::string& key, uint64_t size, platform::Duration age) {
    fs::create_directories(dir());
    // The same mapping from key to file name as pathForKey, so the cache finds planted files by
    // their key.
    const fs::path p = dir() / platform::md5Hex(key);
    { std::ofstream(p.string()).put('x'); }
    // The stream is closed by now, so a late flush can't change the size or the time set next.
    fs::resize_file(p, size);
    // The modification time stands for the last access. It is counted back from the fixture's
    // clock, the one the cache's own dates are compared with.
    fs::last_write_time(p, std::chrono::file_clock::from_sys(clock().now() - age));
  }
  // True only when the signal completed with exactly one value. The disk is settled before
  // returning, so callers can check files and sizes at once.
  bool store(KWCache& c, const Bytes& data, const std::string& key) {
    auto r = rx::testing::wait(c.storeData(data, key));
    settle(c);
    return r.completed && r.values.size() == 1;
  }
};

TEST_F(KWCacheTest, CapacityByDeviceSize) {
  // The step lies at 33 GiB: one byte less gives 160 MiB, exactly 33 GiB gives 320 MiB. The ull
  // suffix is needed because 33 << 30 does not fit in an int.
  EXPECT_EQ(KWCache::diskCapacityForFileSystemSize((33ull << 30) - 1), 160 * MiB);
  EXPECT_EQ(KWCache::diskCapacityForFileSystemSize(33ull << 30), 320 * MiB);
  EXPECT_EQ(KWCache::diskCachePathForDirectory("web"),
            platform::appPaths().caches() / "tolvan_cache" / "web");
}

TEST_F(KWCacheTest, TwoLevelReadsAndFileNames) {
  auto c = make();
  // The MD5 digest of the key in lower-case hex. Another hash or letter case would make files
  // already on disk unreachable.
  EXPECT_EQ(c->pathForKey("abc"), dir() / "900150983cd24fb0d6963f7d28e17f72");
  ASSERT_TRUE(store(*c, platform::toBytes("hello"), "abc"));
  EXPECT_EQ(c->loadFromDisk(c->pathForKey("abc")), platform::toBytes("hello"));
  // Memory answers even when the file is gone behind the cache's back.
  fs::remove(c->pathForKey("abc"));
  auto hit = rx::testing::wait(c->cachedDataForKey("abc"));
  ASSERT_EQ(hit.values.size(), 1u);
  EXPECT_EQ(hit.values[0], platform::toBytes("hello"));
  EXPECT_EQ(c->syncCachedDataForKey("abc"), platform::toBytes("hello"));
  // A fresh instance reads from disk and fills its memory level.
  ASSERT_TRUE(store(*c, platform::toBytes("disk"), "k2"));
  // Dropping the instance discards its memory level, so the next read of "k2" has to come from the
  // file.
  c.reset();
  auto again = make();
  EXPECT_EQ(rx::testing::wait(again->cachedDataForKey("k2")).values.at(0), platform::toBytes("disk"));
  EXPECT_EQ(rx::testing::wait(again->cachedDataForKey("none")).values.at(0), std::nullopt);
  // The synchronous read has no way to report an error, so a missing key looks like a miss; the
  // signal version fails instead.
  EXPECT_EQ(again->syncCachedDataForKey(std::nullopt), std::nullopt);
}

TEST_F(KWCacheTest, ReadsRefreshTheAccessDate) {
  auto c = make();
  ASSERT_TRUE(store(*c, platform::toBytes("x"), "k"));
  // An hour passes after the write, so a date close to now can only come from the read. The value
  // is still in memory, so a memory hit has to touch the file too.
  advance(3600s);
  (void)rx::testing::wait(c->cachedDataForKey("k"));
  settle(*c);
  auto mtime = std::chrono::file_clock::to_sys(fs::last_write_time(c->pathForKey("k")));
  EXPECT_LT(std::chrono::abs(mtime - clock().now()), 1s);
}

TEST_F(KWCacheTest, NilArgumentsFailWithTheNilResultError) {
  auto c = make();
  for (auto r : {rx::testing::wait(c->storeData(std::nullopt, "k")),
                 rx::testing::wait(c->storeData(platform::toBytes("x"), std::nullopt))}) {
    ASSERT_TRUE(r.error);
    EXPECT_EQ(*r.error, KWErrorUtility::nilResultError());
    EXPECT_EQ(r.error->domain(), "com.quorvalen.tolvan");
    EXPECT_EQ(r.error->code(), 1);
  }
  EXPECT_TRUE(rx::testing::wait(c->cachedDataForKey(std::nullopt)).error);
  // A rejected call leaves no trace: no file, and nothing added to the running total.
  EXPECT_FALSE(fs::exists(c->pathForKey("k")));
  EXPECT_EQ(c->currentDiskSize(), 0u);
}

// Runs the signal to its end; false when any event arrived off the main loop.
template <class T>
bool deliversOnMain(const rx::Signal<T>& signal) {
  bool done = false, onMain = true;
  // The flag only turns from true to false, so one event off the main loop spoils the result even
  // if later ones arrive correctly.
  auto note = [&] { onMain = onMain && platform::isMainThread(); };
  // An error ends the run just as completion does: only the place of delivery is judged here, not
  // success.
  auto sub = signal.subscribe([&](const T&) { note(); }, [&](const rx::Error&) { note(), done = true; },
                              [&] { note(), done = true; });
  // Deliveries to the main loop need it to run, so it is driven here. If the signal has not ended
  // after 10 s, done stays false and so does the result.
  platform::RunLoop::main().runUntil([&] { return done; }, 10s);
  return done && onMain;
}

// Subscribers live on the main loop: every event arrives there, including the
// disk-queue jobs' own signals (a purge, a size scan, a raw write).
TEST_F(KWCacheTest, EverySignalDeliversOnTheMainLoop) {
  auto c = make(MiB);
  plant("over", 2 * MiB, 1h);  // over capacity, so the purge really runs on the queue
  // The file was planted after creation, so this scan brings the running total up to date before
  // the capacity is checked.
  EXPECT_TRUE(deliversOnMain(c->calculateSizeInCacheDirectory()));
  EXPECT_TRUE(deliversOnMain(c->controlDiskCapacity()));
  EXPECT_FALSE(fs::exists(c->pathForKey("over")));
  EXPECT_TRUE(deliversOnMain(c->writeToDisk(Bytes(10, 1), c->pathForKey("w"))));
  EXPECT_TRUE(deliversOnMain(c->updateAccessDateForPath(c->pathForKey("w"))));
  EXPECT_TRUE(deliversOnMain(c->storeData(Bytes(10, 2), "s")));
  EXPECT_TRUE(deliversOnMain(c->cachedDataForKey("s")));
  EXPECT_TRUE(deliversOnMain(c->clearDataForKey("s")));
  EXPECT_TRUE(deliversOnMain(c->clearCache()));
}

TEST_F(KWCacheTest, SizeAccountingOnOverwriteAndRemoval) {
  auto c = make();
  ASSERT_TRUE(store(*c, Bytes(MiB, 1), "big"));
  EXPECT_EQ(c->currentDiskSize(), MiB);
  ASSERT_TRUE(store(*c, Bytes(2 * MiB, 2), "big"));
  EXPECT_EQ(c->currentDiskSize(), 2 * MiB);  // +1 MiB, not +2
  // Clearing has to undo each effect of the store: the total, the file and the copy in memory.
  ASSERT_TRUE(rx::testing::wait(c->clearDataForKey("big")).completed);
  settle(*c);
  EXPECT_EQ(c->currentDiskSize(), 0u);
  EXPECT_FALSE(fs::exists(c->pathForKey("big")));
  EXPECT_EQ(c->syncCachedDataForKey("big"), std::nullopt);
}

TEST_F(KWCacheTest, FailedWriteIsReportedAndItsSizeUndone) {
  auto c = make();
  ASSERT_TRUE(store(*c, Bytes(100, 1), "ok"));
  const uint64_t before = c->currentDiskSize();
  // The child keeps the folder non-empty, so a plain remove or rename can't put a file in its
  // place and the write fails.
  fs::create_directories(c->pathForKey("blocked") / "child");  // a folder where the file must go
  auto r = rx::testing::wait(c->storeData(Bytes(MiB, 3), "blocked"));
  settle(*c);
  EXPECT_TRUE(r.error);
  EXPECT_TRUE(r.values.empty());
  // The total is back at the 100 bytes of "ok". If failed writes stayed counted, each one would
  // bring the next purge closer for no reason.
  EXPECT_EQ(c->currentDiskSize(), before);
}

TEST_F(KWCacheTest, PurgeRemovesOldestUntilFiveMiBBelowCapacity) {
  // 160 files of 1 MiB, file i last read (200 - i) hours ago: exactly at capacity.
  for (int i = 0; i < 160; ++i) plant("k" + std::to_string(i), MiB, std::chrono::hours(200 - i));
  auto c = make(160 * MiB);
  // These files were not stored through this cache, so the total has to come from a scan at
  // creation.
  EXPECT_EQ(c->currentDiskSize(), 160 * MiB);
  EXPECT_TRUE(fs::exists(c->pathForKey("k0")));        // not over capacity yet: nothing purged
  (void)rx::testing::wait(c->cachedDataForKey("k1"));  // read a moment ago
  settle(*c);
  // From 161 MiB down to 155 (160 - 5), six files have to go. By planted age that would be k0 to
  // k5, but the read made k1 recent, so k0 and k2 to k6 go and k7 is the oldest planted file left.
  ASSERT_TRUE(store(*c, Bytes(MiB, 9), "new"));  // 161 MiB
  EXPECT_LE(c->currentDiskSize(), 155 * MiB);
  // The lower bound catches a purge that deletes too much: with files of 1 MiB, only exactly 155
  // MiB meets both limits.
  EXPECT_GT(c->currentDiskSize(), 154 * MiB);
  EXPECT_TRUE(fs::exists(c->pathForKey("k1")));  // survives older files
  EXPECT_FALSE(fs::exists(c->pathForKey("k0")));
  EXPECT_FALSE(fs::exists(c->pathForKey("k6")));
  EXPECT_TRUE(fs::exists(c->pathForKey("k8")));
  EXPECT_TRUE(fs::exists(c->pathForKey("new")));
  EXPECT_FALSE(c->isClearingCache());
}

TEST_F(KWCacheTest, LeftoverDirectoryIsPurgedAtCreation) {
  for (int i = 0; i < 400; ++i) plant("old" + std::to_string(i), MiB, std::chrono::minutes(1000 - i));
  auto c = make();  // the device's own capacity
  // The capacity depends on the disk the test runs on, so the limits are derived from it. With 320
  // MiB the target is 315, which removes old0 to old84 and keeps the 315 newest files.
  const uint64_t target = c->diskCapacity() - 5 * MiB;
  EXPECT_LE(c->currentDiskSize(), target);
  EXPECT_GT(c->currentDiskSize(), target - MiB);
  EXPECT_FALSE(fs::exists(c->pathForKey("old0")));
  EXPECT_TRUE(fs::exists(c->pathForKey("old399")));
}

TEST_F(KWCacheTest, NoSecondPurgeWhileOneRuns) {
  // Created before the files are planted, so its own check at creation finds an empty directory
  // and leaves them for the calls below.
  auto c = make(8 * MiB);
  for (int i = 0; i < 10; ++i) plant("p" + std::to_string(i), MiB, std::chrono::minutes(100 - i));
  (void)rx::testing::wait(c->calculateSizeInCacheDirectory());
  ASSERT_EQ(c->currentDiskSize(), 10 * MiB);
  // Hold the disk queue so that the first purge stays queued.
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  std::promise<void> entered;
  // The synchronous call blocks its thread until the gate opens, so it needs a thread of its own;
  // the main thread must stay free to request purges and run the loop.
  std::thread holder([&] {
    c->syncOnDiskQueue([&] {
      entered.set_value();
      open.wait();
    });
  });
  // Without this wait the first purge could get into the queue ahead of the holder and finish
  // before the second request.
  entered.get_future().wait();
  rx::testing::Recorder<rx::Unit> first(c->controlDiskCapacity());
  // The flag is raised when a purge is requested, not when it starts on the queue; that is what
  // turns the second request away.
  EXPECT_TRUE(c->isClearingCache());
  rx::testing::Recorder<rx::Unit> second(c->controlDiskCapacity());
  runUntilIdle();                  // its delivery, while the disk queue is still held
  EXPECT_TRUE(second->completed);  // at once, without a value
  EXPECT_TRUE(second->values.empty());
  // The gate has to open before the join, or both threads would wait for ever.
  gate.set_value();
  holder.join();
  settle(*c);
  EXPECT_TRUE(first->completed);
  EXPECT_EQ(first->values.size(), 1u);
  // The target is 8 - 5 = 3 MiB, so seven of the ten files go and p7 to p9 remain.
  EXPECT_LE(c->currentDiskSize(), 3 * MiB);
  EXPECT_FALSE(c->isClearingCache());
}

TEST_F(KWCacheTest, ObjectsRoundTripAndRawDataIsAMissForObjectReads) {
  auto c = make();
  auto r = rx::testing::wait(c->storeObject(std::make_shared<Note>("kept"), "note"));
  ASSERT_TRUE(r.completed);
  settle(*c);
  // With the memory copy gone, the read has to decode the archive from disk instead of returning
  // the stored object.
  c->clearInMemoryDataForKey("note");
  auto read = rx::testing::wait(c->cachedObjectForKey("note", {"TestNote"}));
  ASSERT_EQ(read.values.size(), 1u);
  auto note = std::dynamic_pointer_cast<Note>(read.values[0]);
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text, "kept");
  ASSERT_TRUE(store(*c, platform::toBytes("raw bytes"), "raw"));
  c->clearInMemoryDataForKey("raw");
  // Bytes that are no archive count as a miss: the signal delivers one null object and no error.
  EXPECT_EQ(rx::testing::wait(c->cachedObjectForKey("raw", {"TestNote"})).values.at(0), nullptr);
  EXPECT_EQ(c->syncCachedObjectForKey("raw", {"TestNote"}), nullptr);
  EXPECT_TRUE(rx::testing::wait(c->storeObject(nullptr, "x")).error);
}

TEST_F(KWCacheTest, ClearCacheEmptiesBothLevels) {
  auto c = make();
  ASSERT_TRUE(store(*c, Bytes(10, 1), "a"));
  ASSERT_TRUE(store(*c, Bytes(20, 2), "b"));
  ASSERT_TRUE(rx::testing::wait(c->clearCache()).completed);
  // No settle() is needed here: once the signal completes, the files are gone and the total is
  // zero.
  EXPECT_EQ(c->currentDiskSize(), 0u);
  // The directory itself has to remain, since is_empty throws for a path that does not exist.
  EXPECT_TRUE(fs::is_empty(dir()));
  EXPECT_EQ(c->syncCachedDataForKey("a"), std::nullopt);
}

}  // namespace
}  // namespace tolvan
