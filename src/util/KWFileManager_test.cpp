/*
 * Checks KWFileManager on real files: the order of queued work, joined writes, refused names,
 * deletions, the backup mark and destruction with writes waiting; a last test compares the shared
 * cache paths with a table. Writes and deletions are only queued by the call, so the tests run an
 * empty sync task before they look at the disk, the log or a callback's result directly. That task
 * returns once earlier work is done, which also keeps locals captured by reference alive long
 * enough. Where timing matters, a blocked first task holds the queue while work piles up.
 */
#include "util/KWFileManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWLog.h"
#include "util/KWSharedCacheLocations.h"
#include "util/KWStream.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using platform::Bytes;

// A hub whose user id a test can change between two calls on the same manager.
struct FileManagerStream : KWStream {
  uint64_t user = 0;
  uint64_t currentUserID() const override { return user; }
};

class KWFileManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    // The manager copies the app paths when it is built, so whatever the base class sets up has to
    // be in place first.
    PlatformTest::SetUp();
    stream = std::make_shared<FileManagerStream>();
    files = std::make_unique<KWFileManager>(stream);
  }
  // The manager holds the hub only weakly; without this reference it would fall back to user 0.
  std::shared_ptr<FileManagerStream> stream;
  std::unique_ptr<KWFileManager> files;
};

TEST_F(KWFileManagerTest, AreaRootsFollowTheCurrentUser) {
  const auto& paths = platform::appPaths();
  EXPECT_EQ(files->rootPath(), paths.documents() / "tolvan");
  EXPECT_EQ(files->rootCachePath(), paths.caches() / "tolvan");
  EXPECT_EQ(files->rootUserPath().filename(), "0");  // before any login
  stream->user = 42;
  EXPECT_EQ(files->rootUserPath(), paths.documents() / "tolvan" / "42");
  EXPECT_EQ(files->rootUserCachePath(), paths.caches() / "tolvan" / "42");
}

TEST_F(KWFileManagerTest, QueuedOperationsRunInOrder) {
  stream->user = 7;
  files->writeToUserDisk("a/b/c.dat", platform::toBytes("one"));
  // Whether this joins the first write depends on how far the queue has got; the load below must
  // give "two" either way.
  files->writeToUserDisk("a/b/c.dat", platform::toBytes("two"));
  EXPECT_EQ(files->loadFromUserDisk("a/b/c.dat"), platform::toBytes("two"));  // sees the writes before it
  EXPECT_TRUE(fs::is_directory(files->rootUserPath() / "a" / "b"));
  files->deleteFileAtUserDisk("a/b/c.dat");
  EXPECT_EQ(files->loadFromUserDisk("a/b/c.dat"), std::nullopt);
  // Existence checks see the queued writes and deletes before them too.
  files->writeToRoot("e.dat", platform::toBytes("e"));
  EXPECT_TRUE(files->fileExistsInRoot("e.dat"));
  files->deleteRoot("e.dat");
  EXPECT_FALSE(files->fileExistsInRoot("e.dat"));

  bool completed = false;
  std::optional<Bytes> readInCompletion;
  files->writeToRoot("r.dat", platform::toBytes("root"), [&] {
    completed = true;
    readInCompletion = files->loadFromRoot("r.dat");  // from the write queue itself: runs inline
  });
  files->writeQueue().sync([] {});
  EXPECT_TRUE(completed);
  EXPECT_EQ(readInCompletion, platform::toBytes("root"));
  EXPECT_TRUE(files->fileExistsInRoot("r.dat"));

  std::optional<Bytes> async;
  bool asyncDone = false;
  files->writeToCache("c.dat", platform::toBytes("cache"));
  files->loadFromCache("c.dat", [&](std::optional<Bytes> d) {
    async = std::move(d);
    asyncDone = true;
  });
  files->writeQueue().sync([] {});
  EXPECT_TRUE(asyncDone);
  EXPECT_EQ(async, platform::toBytes("cache"));
}

// Writes of one file waiting behind a busy queue join into one with the last
// bytes, and every completion runs; a write never joins one queued before a
// read, a delete or another file's write, so those still see the order asked.
TEST_F(KWFileManagerTest, WaitingWritesOfOneFileJoinAndEverythingElseKeepsItsOrder) {
  const fs::path path = files->rootPath() / "burst.dat";
  std::promise<void> release;
  auto released = release.get_future().share();
  files->writeQueue().async([released] { released.wait(); });  // the queue is busy

  int completions = 0;
  std::optional<Bytes> seenBetween;
  // Starts with bytes, so that the nullopt expected at the end can only come from the load.
  std::optional<Bytes> seenAfterDelete = platform::toBytes("unread");
  // The blocking task took number 1, so "one" gets 2, and "two" and "three" join it while the
  // count stays at 2. The load raises it to 3 and "four" gets 4; the deletion and load make 5 and
  // 6, "five" gets 7, the other file 8 and "six" 9. Six calls on this file thus end as four
  // writes, yet all six completions run.
  for (const char* text : {"one", "two", "three"})
    files->writeToFullPath(path, platform::toBytes(text), [&] { ++completions; });
  files->loadFromFullPath(path, [&](std::optional<Bytes> d) { seenBetween = std::move(d); });
  files->writeToFullPath(path, platform::toBytes("four"), [&] { ++completions; });
  files->deleteFullPath(path);
  files->loadFromFullPath(path, [&](std::optional<Bytes> d) { seenAfterDelete = std::move(d); });
  files->writeToFullPath(path, platform::toBytes("five"), [&] { ++completions; });
  files->writeToFullPath(files->rootPath() / "other.dat", platform::toBytes("x"));
  files->writeToFullPath(path, platform::toBytes("six"), [&] { ++completions; });

  release.set_value();
  files->writeQueue().sync([] {});
  EXPECT_EQ(completions, 6);
  EXPECT_EQ(seenBetween, platform::toBytes("three"));  // the burst's last bytes, before "four"
  EXPECT_EQ(seenAfterDelete, std::nullopt);
  EXPECT_EQ(files->loadFromFullPath(path), platform::toBytes("six"));
}

TEST_F(KWFileManagerTest, NilDataAndFailedWritesAreLoggedAndCompletionStillRuns) {
  KWLogCapture capture;
  bool completed = false;
  // Missing data takes the path of a failed write: a log line, no file, and the completion as
  // usual.
  files->writeToRoot("nil.dat", std::nullopt, [&] { completed = true; });
  files->writeQueue().sync([] {});
  EXPECT_TRUE(completed);
  EXPECT_FALSE(files->fileExistsInRoot("nil.dat"));
  EXPECT_TRUE(capture.contains("Writing to "));
}

TEST_F(KWFileManagerTest, UnsafeNamesAreRefused) {
  KWLogCapture capture;
  const fs::path outside = tempDir() / "outside.dat";
  // Each name breaks the rule in its own way: a leading "..", a ".." further in, an absolute path,
  // which would replace the root when joined to it, and no name at all.
  for (std::string name :
       {std::string("../../outside.dat"), std::string("a/../../x"), outside.string(), std::string("")}) {
    bool completed = false;
    files->writeToRoot(name, platform::toBytes("evil"), [&] { completed = true; });
    // Lets the completion run before `completed` goes out of scope at the end of this round.
    files->writeQueue().sync([] {});
    EXPECT_TRUE(completed) << name;
    EXPECT_EQ(files->loadFromRoot(name), std::nullopt) << name;
    EXPECT_FALSE(files->fileExistsInRoot(name)) << name;
  }
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(platform::appPaths().documents() / "outside.dat"));
  EXPECT_TRUE(capture.contains("Refused file name"));
  // A name that only looks odd stays usable.
  files->writeToRoot("a..b/..c", platform::toBytes("ok"));
  EXPECT_EQ(files->loadFromRoot("a..b/..c"), platform::toBytes("ok"));
}

TEST_F(KWFileManagerTest, DeletingDirectories) {
  const fs::path dir = files->rootPath() / "dir";
  fs::create_directories(dir / "inner");
  KWLogCapture capture;
  // The queued deletion refuses a folder and leaves it with its contents. The sync one below takes
  // the whole tree at once and needs no wait before the check.
  files->deleteFullPath(dir);
  files->writeQueue().sync([] {});
  EXPECT_TRUE(fs::exists(dir));
  EXPECT_TRUE(capture.contains("Error RootPath is directory:"));
  files->syncDeleteFileAtPath(dir);
  EXPECT_FALSE(fs::exists(dir));
  files->deleteRoot("missing");
  files->writeQueue().sync([] {});
  EXPECT_TRUE(capture.contains("Error file does not exists at RootPath:"));
}

TEST_F(KWFileManagerTest, SkipBackup) {
  EXPECT_FALSE(files->skipBackupForPath(files->rootPath() / "missing"));
  files->writeToRoot("keep.dat", platform::toBytes("x"));
  // The mark is set on the file on disk, outside the queue, so the write has to finish first.
  files->writeQueue().sync([] {});
  const fs::path p = files->rootPath() / "keep.dat";
  // Some file systems have no user extended attributes, and there the call gives false; the mark
  // is checked only where it could be set.
  if (files->skipBackupForPath(p)) {
    EXPECT_TRUE(KWFileManager::isExcludedFromBackup(p));
  }
}

// A manager may go while writes are still queued: destroyed by its owner it
// waits for them; destroyed from its own queue (a completion held the last
// reference) they run after it is gone. Either way every queued write lands,
// and none touches the manager (the sanitizer build would catch a read of it).
TEST_F(KWFileManagerTest, WritesQueuedWhenTheManagerGoesStillLand) {
  const fs::path dir = tempDir() / "queued";
  constexpr int kWrites = 20;
  // Each write has a path of its own, "owner0" to "owner19" for the first tag, so none can join
  // another and all twenty must land as separate files.
  auto queueWrites = [&](KWFileManager& fm, const std::string& tag) {
    for (int i = 0; i < kWrites; ++i) {
      fm.writeToFullPath(dir / (tag + std::to_string(i)), platform::toBytes(tag + " " + std::to_string(i)));
    }
  };
  auto expectLanded = [&](const std::string& tag) {
    for (int i = 0; i < kWrites; ++i) {
      auto bytes = platform::readFile(dir / (tag + std::to_string(i)));
      ASSERT_TRUE(bytes.ok()) << tag << i;
      EXPECT_EQ(platform::toString(*bytes), tag + " " + std::to_string(i));
    }
  };

  auto owned = std::make_unique<KWFileManager>(stream);
  queueWrites(*owned, "owner");
  owned.reset();
  // Reads the disk without waiting, so it passes reliably only if the destructor returned after
  // the last write.
  expectLanded("owner");

  // Its own allocation, so that its memory goes with it while `weak` lasts.
  std::shared_ptr<KWFileManager> shared(new KWFileManager(stream));
  std::weak_ptr<KWFileManager> weak = shared;
  std::promise<void> open;
  // Holds the queue until the test has dropped its own reference below. Otherwise the first
  // completion could run early, and `last` would not be the final owner.
  shared->writeQueue().async([gate = open.get_future().share()] { gate.wait(); });
  // `mutable` lets the callback clear its copy of the pointer, which destroys the manager on its
  // own queue with the later writes still waiting.
  shared->writeToFullPath(dir / "first", platform::toBytes("x"), [last = shared]() mutable { last.reset(); });
  queueWrites(*shared, "own");
  // The promise's shared state outlives either side, so the queue's last
  // task may still be returning when the test reads it.
  auto done = std::make_shared<std::promise<void>>();
  auto landed = done->get_future();
  // Queued last, so its callback means that everything before it has run.
  shared->writeToFullPath(dir / "done", platform::toBytes("x"), [done] { done->set_value(); });
  shared.reset();
  open.set_value();
  // The limit turns a stuck queue into a failed test instead of a hang.
  ASSERT_EQ(landed.wait_for(platform::testing::kTestWaitLimit), std::future_status::ready);
  EXPECT_TRUE(weak.expired());
  expectLanded("own");
}

TEST(KWSharedCacheLocations, PathTable) {
  platform::testing::TempDir dir;
  // The expected and actual paths both start from the data root, so it has to be set before
  // `group` and the table are evaluated.
  platform::setDataRoot(dir.path());
  const fs::path group = platform::appPaths().appGroup();
  EXPECT_EQ(KWSharedCacheLocations::groupIdentifier(), "group.com.tolvan.quorvalen");
  // One row for each path: those for user 5 lie in "Caches/5" below the group folder, those
  // without a user id directly below it. Where a path takes a flag, true adds ".dev" at the end.
  struct Case {
    fs::path actual, expected;
  } cases[] = {
      {KWSharedCacheLocations::containerURLForUserID(5), group / "Caches" / "5"},
      {KWSharedCacheLocations::sessionKeysModelCacheDirectoryForUserID(5),
       group / "Caches" / "5" / "SessionKeys_v2"},
      {KWSharedCacheLocations::tvCategoriesModelCacheDirectory(), group / "TVCategories"},
      {KWSharedCacheLocations::ssoTokenPathForUserID(5, false),
       group / "Caches" / "5" / "com.tolvan.login.ssotoken"},
      {KWSharedCacheLocations::ssoTokenPathForUserID(5, true),
       group / "Caches" / "5" / "com.tolvan.login.ssotoken.dev"},
      {KWSharedCacheLocations::broadcastingRefreshTokenPathForUserID(5, true),
       group / "Caches" / "5" / "com.tolvan.broadcasting.refreshToken.dev"},
      {KWSharedCacheLocations::currentKMSessionPath(), group / "com.tolvan.shared.session"},
      {KWSharedCacheLocations::currentKMLiveUISessionPath(),
       group / "com.tolvan.shared.TolvanLiveUI.session"},
      {KWSharedCacheLocations::settingsPlistPathForUserID(5), group / "Caches" / "5" / "settings.plist"},
      {KWSharedCacheLocations::currentThemePath(), group / "com.tolvan.shared.theme"},
      {KWSharedCacheLocations::regionsPath(), group / "com.tolvan.shared.regions"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
  // In these keys the flag puts "dev" before "v2", not at the end as in the file names above.
  EXPECT_EQ(KWSharedCacheKeys::sessionKeyByAppID(10042, false),
            "com.tolvan.auth.session_key_by_app.v2.10042");
  EXPECT_EQ(KWSharedCacheKeys::sessionKeyByAppID(10042, true),
            "com.tolvan.auth.session_key_by_app.dev.v2.10042");
}

}  // namespace
}  // namespace tolvan
