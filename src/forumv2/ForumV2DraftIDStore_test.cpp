/*
 * Covers the draft index from its map operations up to its file on disk. The first tests work on a
 * store in memory: editing it, comparing it with server lists, and coding it to an exact JSON
 * form. The fixture tests then use a real file manager in a user folder, where load and save must
 * agree and a damaged file must be moved away and reported. The last one plays through the
 * recovery, from an empty index to a rebuilt file.
 */
#include "forumv2/ForumV2DraftIDStore.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2TestSupport.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWFileManager.h"
#include "util/KWStream.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::secondsSince1970;

ForumV2RemoteDraftIDRecord rec(uint64_t id, double seconds) {
  return {id, secondsSince1970(seconds)};
}

TEST(ForumV2DraftIDStoreTest, StoreOperations) {
  ForumV2DraftIDStore s;
  // Removing from an unknown forum must not leave an empty entry behind, for remotes or locals.
  ForumV2DraftIDStoreRemoveRemotes(s, {1}, 9);
  ForumV2DraftIDStoreRemoveLocals(s, {platform::UUID::random()}, 9);
  EXPECT_TRUE(s.remotes.empty());
  EXPECT_TRUE(s.locals.empty());

  ForumV2DraftIDStoreAddRemoteDrafts(s, {}, 9);
  // Asserted before the lookup in the next line, since operator[] would create the entry itself.
  ASSERT_TRUE(s.remotes.count(9));
  EXPECT_TRUE(s.remotes[9].empty());

  // Both drafts have id 1 and forum 999, but they are added under forum 9, so one entry must
  // result, in 9.
  auto d1 = ForumV2RemoteDraftInit(999, 1, 0, "", "", {}, secondsSince1970(100));
  auto d1b = ForumV2RemoteDraftInit(999, 1, 0, "", "", {}, secondsSince1970(300));
  ForumV2DraftIDStoreAddRemoteDrafts(s, {d1, d1b}, 9);  // the later one wins; its own forum is not looked at
  EXPECT_EQ(s.remotes[9][1], secondsSince1970(300));
  EXPECT_FALSE(s.remotes.count(999));

  ForumV2DraftIDStoreSetRemote(s, 2, 9, secondsSince1970(200));
  // Id 3 was never stored; erasing it has no effect and does not stop the others.
  ForumV2DraftIDStoreRemoveRemotes(s, {1, 2, 3}, 9);
  ASSERT_TRUE(s.remotes.count(9));
  EXPECT_TRUE(s.remotes[9].empty());

  auto id = platform::UUID::random();
  ForumV2DraftIDStoreSetLocal(s, id, 4, secondsSince1970(10));
  // Setting the same local id again replaces its time instead of adding a second draft.
  ForumV2DraftIDStoreSetLocal(s, id, 4, secondsSince1970(20));
  EXPECT_EQ(s.locals[4][id], secondsSince1970(20));
  ForumV2DraftIDStoreRemoveLocals(s, {id}, 4);
  EXPECT_TRUE(s.locals[4].empty());
}

TEST(ForumV2DraftIDStoreTest, DiffAgainstTheServerList) {
  ForumV2DraftIDStore s;
  // For a forum without an entry, everything the server names is an addition.
  auto all = ForumV2DraftIDStoreDiff(s, {rec(1, 10), rec(2, 20)}, 5);
  EXPECT_EQ(all.additions, (std::set<uint64_t>{1, 2}));
  EXPECT_TRUE(all.deletions.empty());

  ForumV2DraftIDStoreSetRemote(s, 1, 5, secondsSince1970(10));
  ForumV2DraftIDStoreSetRemote(s, 2, 5, secondsSince1970(20));
  ForumV2DraftIDStoreSetRemote(s, 3, 5, secondsSince1970(30));
  ForumV2DraftIDStoreSetRemote(s, 4, 5, secondsSince1970(40));
  // A local draft in the same forum, which must not turn up in any of the four sets.
  ForumV2DraftIDStoreSetLocal(s, platform::UUID::random(), 5, secondsSince1970(1));
  // 1 equal, 2 newer on the server, 3 newer here (named twice: the later record counts), 4 gone, 6 new.
  auto d = ForumV2DraftIDStoreDiff(s, {rec(1, 10), rec(2, 20.5), rec(3, 99), rec(3, 29), rec(6, 1)}, 5);
  EXPECT_EQ(d.forumID, 5u);
  EXPECT_EQ(d.additions, std::set<uint64_t>{6});
  EXPECT_EQ(d.deletions, std::set<uint64_t>{4});
  // Half a second is enough to count: the server has 20.5 and the store 20.
  EXPECT_EQ(d.serverUpdates, std::set<uint64_t>{2});
  // The store has 30. The first record's 99 would make this a server update, the second one's 29
  // makes it a local update.
  EXPECT_EQ(d.localUpdates, std::set<uint64_t>{3});

  auto gone = ForumV2DraftIDStoreDiff(s, {}, 5);
  EXPECT_EQ(gone.deletions, (std::set<uint64_t>{1, 2, 3, 4}));
}

TEST(ForumV2DraftIDStoreTest, FileFormat) {
  ForumV2DraftIDStore s;
  auto local = *platform::UUID::fromString("0F8FAD5B-D9CB-469F-A165-70867728950E");
  // 978307200 is the start of 2001 counted from 1970, so the file must show the bare offset,
  // 100.25.
  ForumV2DraftIDStoreSetLocal(s, local, 12, secondsSince1970(978307200 + 100.25));
  ForumV2DraftIDStoreSetRemote(s, 31, 12, secondsSince1970(978307200 + 200));
  ForumV2DraftIDStoreSetRemote(s, 32, 12, secondsSince1970(978307200 + 300.5));
  // A forum without drafts has to survive the file too, and is written as 13 followed by [].
  ForumV2DraftIDStoreAddRemoteDrafts(s, {}, 13);
  platform::Bytes bytes = encodeForumV2DraftIDStoreFile(s);
  json file = json::parse(platform::toString(bytes));
  // Comparing parsed JSON rather than text leaves spacing and member order out of the test.
  EXPECT_EQ(file, json::parse(R"({
    "locals": [12, ["0F8FAD5B-D9CB-469F-A165-70867728950E", 100.25]],
    "remotes": [12, [31, 200.0, 32, 300.5], 13, []]})"));
  auto back = decodeForumV2DraftIDStoreFile(bytes);
  ASSERT_TRUE(back.ok()) << back.error().describe();
  EXPECT_EQ(back.value(), s);

  // Times with sub-second digits read back as the same instant.
  ForumV2DraftIDStore fine;
  // The setter reduces this to whole microseconds. In seconds since 2001 it is about 7.9e8, where
  // doubles lie some 1.2e-7 apart, close enough to give each microsecond back exactly.
  ForumV2DraftIDStoreSetRemote(fine, 1, 1, platform::WallTime(std::chrono::nanoseconds(1765432109876543210)));
  EXPECT_EQ(decodeForumV2DraftIDStoreFile(encodeForumV2DraftIDStoreFile(fine)).value(), fine);

  // Later pairs win; unknown members are ignored.
  auto dup =
      decodeForumV2DraftIDStoreFile(platform::toBytes(R"({"locals":[],"remotes":[1,[5,1,5,2]],"v":9})"));
  ASSERT_TRUE(dup.ok());
  // The pairs give id 5 the times 1 and then 2, so 2 seconds after the start of 2001 remain.
  EXPECT_EQ(dup.value().remotes.at(1).at(5), secondsSince1970(978307202));

  // In order: an object in place of an array, an odd outer and an odd inner array, a key that is
  // no UUID, a forum id as text, a time as text, a missing member, an array at the top, and bytes
  // that are not JSON.
  for (const char* bad : {
           R"({"locals":{},"remotes":[]})",
           R"({"locals":[1],"remotes":[]})",
           R"({"locals":[],"remotes":[1,[5]]})",
           R"({"locals":[1,["nope",1]],"remotes":[]})",
           R"({"locals":[],"remotes":["1",[]]})",
           R"({"locals":[],"remotes":[1,[5,"x"]]})",
           R"({"locals":[]})",
           R"([])",
           "garbage",
       }) {
    EXPECT_FALSE(decodeForumV2DraftIDStoreFile(platform::toBytes(bad)).ok()) << bad;
  }
}

// The fixed user id decides the folder the file manager writes to, which the save test checks by
// name.
struct UserStream : KWStream {
  uint64_t currentUserID() const override { return 42; }
};

// Gives each test a file manager for the fixed user and counts the stored-file errors reported
// while it runs.
class ForumV2DraftIDStoreFileTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    platform::setStoredFileErrorHandler([this](const platform::Error&) { ++reported; });
    stream = std::make_shared<UserStream>();
    files = std::make_shared<KWFileManager>(stream);
  }
  void TearDown() override {
    files.reset();
    // The handler captures the fixture, so it has to be removed before the fixture is destroyed.
    // The file manager is released first, with the handler still in place.
    platform::setStoredFileErrorHandler(nullptr);
    PlatformTest::TearDown();
  }
  fs::path path() const { return files->rootUserPath() / kForumV2DraftIDStoreFileName; }

  int reported = 0;
  std::shared_ptr<UserStream> stream;
  std::shared_ptr<KWFileManager> files;
};

TEST_F(ForumV2DraftIDStoreFileTest, SavesAndLoadsThroughTheUserFolder) {
  // The store file holds only a weak reference; the fixture's member keeps the file manager alive.
  ForumV2DraftIDStoreFile file(files);
  auto missing = file.load();
  // A first start without a file is normal and must not look like damage.
  EXPECT_FALSE(missing.damaged);
  EXPECT_EQ(missing.store, ForumV2DraftIDStore{});

  ForumV2DraftIDStore s;
  ForumV2DraftIDStoreSetRemote(s, 8, 3, secondsSince1970(1700000000));
  file.save(s);
  auto loaded = file.load();  // waits for the queued write
  EXPECT_FALSE(loaded.damaged);
  EXPECT_EQ(loaded.store, s);
  EXPECT_EQ(path().parent_path().filename(), "42");
}

TEST_F(ForumV2DraftIDStoreFileTest, ADamagedFileIsSetAsideAndRebuiltFromTheServer) {
  // Nothing has been saved yet, so the user's folder has to be made by hand.
  fs::create_directories(path().parent_path());
  // This is well-formed JSON with an odd number of elements, so the failure comes from the pair
  // decoding and not from the parser.
  ASSERT_TRUE(platform::writeFileAtomically(path(), std::string_view(R"({"locals":[1],"remotes":[]})")).ok());
  ForumV2DraftIDStoreFile file(files);
  auto loaded = file.load();
  EXPECT_TRUE(loaded.damaged);
  EXPECT_EQ(loaded.store, ForumV2DraftIDStore{});
  EXPECT_FALSE(fs::exists(path()));
  EXPECT_TRUE(fs::exists(path().string() + ".corrupt"));
  // One report for the decoding error; the move succeeded and adds none.
  EXPECT_EQ(reported, 1);

  // The next sync sees every server draft as new and writes a good file.
  auto diff = ForumV2DraftIDStoreDiff(loaded.store, {rec(1, 10), rec(2, 20)}, 3);
  EXPECT_EQ(diff.additions, (std::set<uint64_t>{1, 2}));
  ForumV2DraftIDStoreAddRemoteDrafts(loaded.store,
                                     {ForumV2RemoteDraftInit(3, 1, 0, "", "", {}, secondsSince1970(10)),
                                      ForumV2RemoteDraftInit(3, 2, 0, "", "", {}, secondsSince1970(20))},
                                     3);
  // The damaged file was moved away, so this save creates a new one under the usual name.
  file.save(loaded.store);
  auto again = file.load();
  EXPECT_FALSE(again.damaged);
  EXPECT_EQ(again.store.remotes.at(3).size(), 2u);
  // With the index rebuilt, the same server list no longer holds anything new.
  EXPECT_TRUE(ForumV2DraftIDStoreDiff(again.store, {rec(1, 10), rec(2, 20)}, 3).additions.empty());
}

}  // namespace
}  // namespace tolvan
