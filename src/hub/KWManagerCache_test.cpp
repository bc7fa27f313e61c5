#include <gtest/gtest.h>

#include "hub/KWCachedObject.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"
#include "rx/Subject.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"
#include "util/XTEACBCKeys.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

class Note : public platform::Archivable {
 public:
  explicit Note(std::string text) : text(std::move(text)) {}
  explicit Note(platform::KeyedUnarchiver& coder) : text(coder.decodeString("text").value_or("")) {}
  std::string archiveClassName() const override { return "Note"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override { coder.encodeString(text, "text"); }
  std::string text;
};

class CacheManager : public KWManager {
 public:
  explicit CacheManager(KWClientStream& stream) : KWManager(stream, "CacheManager") {}
};

std::string textOf(const KWManager::Object& value) {
  auto note = std::dynamic_pointer_cast<Note>(value);
  return note ? note->text : "<none>";
}

class KWManagerCacheTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    static const bool registered = platform::registerArchivable<Note>("Note");
    (void)registered;
    hub = KWTestHub::create();
    manager = KWManager::make<CacheManager>(*hub);
  }

  // A source that answers "<prefix> <n>" on its n-th fetch, or fails when told.
  KWManagerCacheOptions options(const std::string& path, double timeout) {
    KWManagerCacheOptions opts = KWManagerCacheOptions::withPath(
        path, rx::Signal<KWManager::Object>::defer([this]() -> rx::Signal<KWManager::Object> {
          ++fetches;
          if (failing) return rx::Signal<KWManager::Object>::error(platform::Error("test", 1));
          return rx::Signal<KWManager::Object>::just(
              std::make_shared<Note>(prefix + " " + std::to_string(fetches)));
        }),
        timeout);
    opts.valueClasses = {"Note"};
    return opts;
  }
  std::vector<std::string> values(const rx::Signal<KWManager::Object>& signal) {
    auto recording = rx::testing::wait(signal);
    std::vector<std::string> out;
    for (const auto& v : recording.values) out.push_back(textOf(v));
    if (recording.error) out.push_back("error");
    return out;
  }

  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<CacheManager> manager;
  int fetches = 0;
  bool failing = false;
  std::string prefix = "v";
};

TEST_F(KWManagerCacheTest, FreshValueIsServedFromMemoryThenFromTheFile) {
  auto opts = options("sites", 60);
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 1"}));
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 1"}));
  // Another manager object: no memory entry, the file answers.
  auto other = KWManager::make<CacheManager>(*hub);
  EXPECT_EQ(values(other->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 1"}));
  EXPECT_EQ(fetches, 1);
  advance(61s);
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 2"}));
}

TEST_F(KWManagerCacheTest, TimeoutZeroFetchesEveryTimeYetAFailureServesTheStoredValue) {
  auto opts = options("toggles", 0);
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 1"}));
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 2"}));
  failing = true;
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 2"}));
  EXPECT_EQ(fetches, 3);
  // Without a stored value the caller sees the error.
  EXPECT_EQ(values(manager->cache_objectWithOptions(options("never-stored", 0))),
            (std::vector<std::string>{"error"}));
}

TEST_F(KWManagerCacheTest, FutureTimestampIsPeekedButFetchedAgain) {
  auto opts = options("clock", 3600);
  manager->writeCachedObject(
      KWCachedObject::cachedFromValue(std::make_shared<Note>("future"), platform::clock().now() + 1h), opts);
  EXPECT_EQ(textOf(manager->cache_peekValueIgnoringExpiredWithOptions(opts)), "future");
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 1"}));
  EXPECT_EQ(fetches, 1);
  // Stamped exactly now is not in the future: served without a fetch.
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 1"}));
  EXPECT_EQ(fetches, 1);
}

TEST_F(KWManagerCacheTest, TheMemoryLevelIsBounded) {
  // One entry more than the memory level holds: the first one set leaves
  // memory, the last one stays. Without their files, only the first is fetched.
  constexpr int kEntries = 129;
  for (int i = 0; i < kEntries; ++i)
    values(manager->cache_objectWithOptions(options("e" + std::to_string(i), 60)));
  ASSERT_EQ(fetches, kEntries);
  for (const char* path : {"e0", "e128"}) {
    hub->managerFile()->syncDeleteFileAtPath(manager->cache_pathFromOpts(options(path, 60)));
  }
  EXPECT_EQ(values(manager->cache_objectWithOptions(options("e128", 60))).size(), 1u);
  EXPECT_EQ(fetches, kEntries);
  EXPECT_EQ(values(manager->cache_objectWithOptions(options("e0", 60))).size(), 1u);
  EXPECT_EQ(fetches, kEntries + 1);
}

TEST_F(KWManagerCacheTest, AFailedFetchLogsTheCachedObjectWithoutItsValue) {
  auto opts = options("token", 0);
  prefix = "secret-token";
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)).size(), 1u);
  failing = true;
  KWLogCapture capture;
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"secret-token 1"}));
  EXPECT_TRUE(capture.contains("Trying cached: <KWCachedObject value: Note lastUpdated: "));
  for (const auto& line : capture.lines()) EXPECT_EQ(line.text.find("secret-token"), std::string::npos);
}

TEST_F(KWManagerCacheTest, InvalidationMakesTheNextCallFetch) {
  rx::Subject<rx::Unit> invalidate;
  auto opts = options("panel", 3600);
  opts.invalidateSignal = std::make_shared<const rx::Signal<rx::Unit>>(invalidate.signal());
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 1"}));
  const auto file = manager->cache_pathFromOpts(opts);
  hub->managerFile()->loadFromFullPath(file);  // waits for the queued write
  EXPECT_TRUE(std::filesystem::exists(file));
  invalidate.sendNext(rx::Unit());
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(manager->cache_peekCachedObjectWithOptions(opts), nullptr);
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 2"}));
}

TEST_F(KWManagerCacheTest, AnInvalidationRightAfterAFetchLeavesNoFileBehind) {
  rx::Subject<rx::Unit> invalidate;
  auto opts = options("fresh", 3600);
  opts.invalidateSignal = std::make_shared<const rx::Signal<rx::Unit>>(invalidate.signal());
  const auto file = manager->cache_pathFromOpts(opts);
  for (int round = 0; round < 20; ++round) {
    // The fetch queues its write; the invalidation comes before it ran.
    EXPECT_EQ(values(manager->cache_objectWithOptions(opts)).size(), 1u);
    invalidate.sendNext(rx::Unit());
    hub->managerFile()->loadFromFullPath(file);  // waits for everything queued
    ASSERT_FALSE(std::filesystem::exists(file)) << round;
  }
}

TEST_F(KWManagerCacheTest, PerUserEntriesAreSeparateAndGlobalOnesShared) {
  auto perUser = options("stickers", 3600);
  auto global = options("stickers-global", 3600);
  global.useRoot = true;
  hub->setSession(std::make_shared<KWSessionUser>(1));
  EXPECT_EQ(manager->cache_inMemoryCacheKeyFromOpts(perUser), "user_1_stickers");
  EXPECT_EQ(manager->cache_inMemoryCacheKeyFromOpts(global), "global_stickers-global");
  prefix = "one";
  EXPECT_EQ(values(manager->cache_objectWithOptions(perUser)), (std::vector<std::string>{"one 1"}));
  EXPECT_EQ(values(manager->cache_objectWithOptions(global)), (std::vector<std::string>{"one 2"}));
  hub->setSession(std::make_shared<KWSessionUser>(2));
  prefix = "two";
  EXPECT_EQ(values(manager->cache_objectWithOptions(perUser)), (std::vector<std::string>{"two 3"}));
  EXPECT_EQ(values(manager->cache_objectWithOptions(global)), (std::vector<std::string>{"one 2"}));
  EXPECT_NE(manager->cache_pathFromOpts(perUser), manager->cache_pathFromOpts(global));
}

TEST_F(KWManagerCacheTest, EncryptedEntryIsUnreadableWithoutItsKey) {
  auto opts = options("secret", 3600);
  opts.encrypt = true;
  prefix = "plain text";
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"plain text 1"}));
  auto bytes = hub->managerFile()->loadFromFullPath(manager->cache_pathFromOpts(opts));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(platform::asStringView(*bytes).find("plain text"), std::string_view::npos);
  // Readable by a manager with no memory entry while the key lasts.
  auto other = KWManager::make<CacheManager>(*hub);
  EXPECT_EQ(textOf(other->cache_peekValueWithOptions(opts)), "plain text 1");
  // The key item is lost: a new key, and the old file is a miss.
  ASSERT_TRUE(platform::Keychain::standard().remove(platform::KeychainQuery(kManagerCacheKeyIdentifier)));
  auto third = KWManager::make<CacheManager>(*hub);
  EXPECT_EQ(third->cache_peekCachedObjectWithOptions(opts), nullptr);
  EXPECT_EQ(values(third->cache_objectWithOptions(opts)), (std::vector<std::string>{"plain text 2"}));
}

TEST_F(KWManagerCacheTest, KeyItemIsKeptWithTheManager) {
  auto opts = options("kept", 3600);
  opts.encrypt = true;
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 1"}));
  // The manager holds its opened item: the stored item going away does not
  // change the key it encrypts and decrypts with.
  ASSERT_TRUE(platform::Keychain::standard().remove(platform::KeychainQuery(kManagerCacheKeyIdentifier)));
  manager->cache_purgeMemory();
  EXPECT_EQ(textOf(manager->cache_peekValueWithOptions(opts)), "v 1");
  // A manager made afterwards opens the item anew: a new key, the old file a miss.
  auto later = KWManager::make<CacheManager>(*hub);
  EXPECT_EQ(later->cache_peekCachedObjectWithOptions(opts), nullptr);
  EXPECT_NE(later->cacheEncryptionKey(), manager->cacheEncryptionKey());
}

TEST_F(KWManagerCacheTest, StaleEntrySentFirstThenTheFreshOne) {
  auto opts = options("schedule", 60);
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 1"}));
  EXPECT_EQ(values(manager->cache_objectWithOptionsResendingUponExpired(opts)),
            (std::vector<std::string>{"v 1"}));
  advance(60s);
  EXPECT_EQ(values(manager->cache_objectWithOptionsResendingUponExpired(opts)),
            (std::vector<std::string>{"v 1", "v 2"}));
  advance(60s);
  EXPECT_EQ(values(manager->cache_objectWithOptionsAllowingExpired(opts)), (std::vector<std::string>{"v 2"}));
  runUntilIdle();
  EXPECT_EQ(fetches, 3);  // refreshed behind the stale answer
  EXPECT_EQ(textOf(manager->cache_peekValueWithOptions(opts)), "v 3");
}

TEST_F(KWManagerCacheTest, UpdatedObjectPassesOnlyChangedValues) {
  auto opts = options("versions", 60);
  opts.sourceSignal = rx::Signal<KWManager::Object>::defer([this] {
    ++fetches;
    return rx::Signal<KWManager::Object>::just(std::make_shared<Note>(prefix));
  });
  EXPECT_EQ(values(manager->cache_updatedObjectIfNeeded(opts)), (std::vector<std::string>{"v"}));
  EXPECT_TRUE(values(manager->cache_updatedObjectIfNeeded(opts)).empty());
  prefix = "w";
  EXPECT_EQ(values(manager->cache_updatedObjectIfNeeded(opts)), (std::vector<std::string>{"w"}));
}

TEST_F(KWManagerCacheTest, CorruptFileIsAMiss) {
  auto opts = options("corrupt", 3600);
  const auto file = manager->cache_pathFromOpts(opts);
  std::filesystem::create_directories(file.parent_path());
  hub->managerFile()->writeToFullPath(file, platform::toBytes("not an archive"));
  EXPECT_EQ(manager->cache_peekCachedObjectWithOptions(opts), nullptr);
  EXPECT_EQ(values(manager->cache_objectWithOptions(opts)), (std::vector<std::string>{"v 1"}));
}

TEST_F(KWManagerCacheTest, AreasFollowTheFlags) {
  auto opts = options("f", 1);
  const KWFileManager& files = *hub->managerFile();
  EXPECT_EQ(manager->cache_pathFromOpts(opts), files.rootUserCachePath() / "f");
  opts.useRoot = true;
  EXPECT_EQ(manager->cache_pathFromOpts(opts), files.rootCachePath() / "f");
  opts.useDocumentsDirectory = true;
  EXPECT_EQ(manager->cache_pathFromOpts(opts), files.rootPath() / "f");
  opts.useRoot = false;
  EXPECT_EQ(manager->cache_pathFromOpts(opts), files.rootUserPath() / "f");
  opts.fullPath = tempDir() / "abs";
  EXPECT_EQ(manager->cache_pathFromOpts(opts), tempDir() / "abs");
}

}  // namespace
}  // namespace tolvan
