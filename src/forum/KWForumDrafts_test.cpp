/*
 * Checks the device's record of forum drafts, the draft lists that come from the service, and the
 * comparison of the two. The store keeps a time for each draft and, apart from that, a time for
 * each deletion still to be sent; the diff weighs these times against the service's and sorts
 * thread ids into five sets. The fixture's manual clock makes the times exact, and its temporary
 * directory holds the store's file.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forum/KWForumRemoteDraftList.h"
#include "forum/KWForumTestSupport.h"
#include "forum/KWForumThreadDraftIDStore.h"
#include "platform/testing/PlatformTest.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Takes seconds since the epoch and cuts them to the clock's own tick. The fractions used below,
// .25 and .125, are exact in binary, so comparing for equality is sound.
platform::WallTime draftsAt(double seconds) {
  return platform::WallTime(
      std::chrono::duration_cast<platform::WallTime::duration>(std::chrono::duration<double>(seconds)));
}

class KWForumDraftsTest : public platform::testing::PlatformTest {};

TEST_F(KWForumDraftsTest, StoreRecordsAndPendingDeletions) {
  KWForumThreadDraftIDStore store;
  const auto server = KWForumThreadObjectID(12, 31, true);
  const auto local = KWForumThreadObjectID::local(12, "L1");
  store.storeDraftID(server);
  advance(5s);
  // Storing the same id again moves its time and adds no second record.
  store.storeDraftID(server);
  ASSERT_EQ(store.records().size(), 1u);
  EXPECT_EQ(store.records().at(server).updateTime, clock().now());

  advance(5s);
  store.storeDraftID(local);
  // An explicit time replaces the clock's, and this record of forum 13 must not show up in the
  // list for forum 12.
  store.storeDraftID(KWForumThreadObjectID(13, 40, true), draftsAt(1));
  auto ordered = store.orderedDraftIDRecordsForForumID(12);
  ASSERT_EQ(ordered.size(), 2u);  // both forms, newest first, none of forum 13
  EXPECT_EQ(ordered[0].draftID, local);
  EXPECT_EQ(ordered[1].draftID, server);

  // With true the record goes and a pending deletion stamped with the clock's time takes its
  // place; with false, as below, the pending deletion is dropped too.
  store.removeDraftID(server, true);
  EXPECT_FALSE(store.records().count(server));
  ASSERT_TRUE(store.localDeletesYetToSync().count(server));
  EXPECT_EQ(store.localDeletesYetToSync().at(server).updateTime, clock().now());
  store.removeDraftID(server, false);
  EXPECT_FALSE(store.localDeletesYetToSync().count(server));
  // Removing what is not there: a pending deletion only when asked for.
  store.removeDraftID(KWForumThreadObjectID(12, 77, true), true);
  EXPECT_TRUE(store.localDeletesYetToSync().count(KWForumThreadObjectID(12, 77, true)));
  store.removeDraftID(KWForumThreadObjectID(12, 78, true), false);
  // Only thread 77 is left waiting; the removal of 78 added nothing.
  EXPECT_EQ(store.localDeletesYetToSync().size(), 1u);
}

TEST_F(KWForumDraftsTest, DraftsNeverShareAnEntry) {
  // Ids that differ only in their form are two drafts, whatever their hashes.
  KWForumThreadDraftIDStore store;
  store.storeDraftID(KWForumThreadObjectID(12, 31, true), draftsAt(1));
  store.storeDraftID(KWForumThreadObjectID(12, 31, false), draftsAt(2));
  store.storeDraftID(KWForumThreadObjectID::local(12, "a"), draftsAt(3));
  store.storeDraftID(KWForumThreadObjectID::local(12, "b"), draftsAt(4));
  EXPECT_EQ(store.records().size(), 4u);
}

// Without a local record, a remote save counts as new unless a pending deletion is as late or
// later: deleted at ten and saved at ten plus 5 minutes is an addition, saved at ten exactly is a
// deletion. With a local record the later side wins, and equal times need no work.
TEST_F(KWForumDraftsTest, DiffRules) {
  const auto ten = draftsAt(1700000000);
  struct Case {
    const char* name;
    std::optional<platform::WallTime> local, pending;
    platform::WallTime remote;
    const char* expected;  // which set holds thread 31, or "" for none
  } cases[] = {
      {"new on the service", std::nullopt, std::nullopt, ten, "remoteAdditions"},
      {"saved there after the device deleted it", std::nullopt, ten, ten + 5min, "remoteAdditions"},
      {"deleted here after its last save there", std::nullopt, ten, ten - 5min, "localDeletions"},
      {"deleted here at the same instant", std::nullopt, ten, ten, "localDeletions"},
      {"saved later here", ten + 1s, std::nullopt, ten, "localUpdates"},
      {"saved later there, by a fraction", ten, std::nullopt, ten + 1ms, "remoteUpdates"},
      {"same time on both sides", ten, std::nullopt, ten, ""},
  };
  for (const auto& c : cases) {
    KWForumThreadDraftIDStore store;
    const auto id = KWForumThreadObjectID(12, 31, true);
    if (c.local) store.storeDraftID(id, *c.local);
    if (c.pending) {
      // Removal takes no time argument, so the clock itself is set first.
      clock().setWallTime(*c.pending);  // the deletion's time
      store.removeDraftID(id, true);
    }
    KWForumRemoteDraftList list{12, {{31, c.remote}}};
    KWForumDraftsDiff diff = list.diffWithStore(store);
    // All five sets are checked in each case, so a thread that also lands in a second set is
    // noticed.
    const std::pair<const char*, const std::set<uint64_t>*> sets[] = {
        {"remoteAdditions", &diff.remoteAdditions},
        {"remoteDeletions", &diff.remoteDeletions},
        {"remoteUpdates", &diff.remoteUpdates},
        {"localUpdates", &diff.localUpdates},
        {"localDeletions", &diff.localDeletions}};
    for (const auto& [name, set] : sets)
      EXPECT_EQ(set->count(31), std::string(name) == c.expected ? 1u : 0u) << c.name << " / " << name;
  }
}

TEST_F(KWForumDraftsTest, DiffLeavesOutLocalFormsOtherForumsAndSeesDropsAndRepeats) {
  KWForumThreadDraftIDStore store;
  // A local form has no thread id to compare with the service, so this record may appear in none
  // of the sets.
  store.storeDraftID(KWForumThreadObjectID::local(12, "L"), draftsAt(5));
  // Same thread id as the first remote entry but in forum 13, so thread 31 still counts as an
  // addition for forum 12.
  store.storeDraftID(KWForumThreadObjectID(13, 31, true), draftsAt(5));
  store.storeDraftID(KWForumThreadObjectID(12, 32, true), draftsAt(5));  // the service no longer lists it
  store.storeDraftID(KWForumThreadObjectID(12, 33, true), draftsAt(5));
  store.removeDraftID(KWForumThreadObjectID(12, 34, true), true);  // deleted here, gone there too
  // Thread 33 twice: the later entry counts.
  KWForumRemoteDraftList list{12, {{31, draftsAt(9)}, {33, draftsAt(1)}, {33, draftsAt(9)}}};
  // Thread 33 was saved here at 5. Its last remote entry says 9, which makes it a remote update;
  // the earlier entry's 1 would have made it a local one.
  KWForumDraftsDiff diff = list.diffWithStore(store);
  EXPECT_EQ(diff.forumID, 12u);
  EXPECT_EQ(diff.remoteAdditions, (std::set<uint64_t>{31}));
  EXPECT_EQ(diff.remoteDeletions, (std::set<uint64_t>{32}));
  EXPECT_EQ(diff.remoteUpdates, (std::set<uint64_t>{33}));
  EXPECT_TRUE(diff.localUpdates.empty());
  // The pending deletion of 34 is reported although the service's list does not name it.
  EXPECT_EQ(diff.localDeletions, (std::set<uint64_t>{34}));
}

// The two kinds of list treat a bad element differently. Remote drafts fail as a whole, because
// the diff takes a draft missing from the list for one deleted on the service, as with thread 32
// above. Draft infos still map but leave their drafts absent.
TEST_F(KWForumDraftsTest, RemoteListsFromTheService) {
  auto list = KWJSONAdaptor::modelOfClass<KWForumRemoteDraftList>(forumTestData("remote_drafts.json"));
  ASSERT_TRUE(list.ok());
  ASSERT_EQ(list->drafts.size(), 2u);
  EXPECT_EQ(list->drafts[0].updateTime, draftsAt(1700000000.25));  // the fraction is kept
  EXPECT_EQ(list->drafts[1].threadID, 32u);
  // An element that cannot be mapped fails the list rather than shortening it.
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWForumRemoteDraftList>(
                   json{{"drafts", {{{"id", 31}}, {{"id", "x"}, {"update_time", 1}}}}})
                   .ok());
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWForumRemoteDraftList>(
                   json{{"drafts", {{{"id", 31}, {"update_time", json::array()}}}}})
                   .ok());

  auto infos = KWJSONAdaptor::modelOfClass<KWForumDraftInfoList>(forumTestData("draft_infos.json"));
  ASSERT_TRUE(infos.ok());
  ASSERT_TRUE(infos->drafts);
  EXPECT_EQ(infos->drafts->front().content(), "half written");
  EXPECT_TRUE(infos->drafts->front().attachments()->empty());
  auto unreadable =
      KWJSONAdaptor::modelOfClass<KWForumDraftInfoList>(json{{"drafts", {{{"thread_id", "x"}}}}});
  ASSERT_TRUE(unreadable.ok());
  EXPECT_FALSE(unreadable->drafts);
}

TEST_F(KWForumDraftsTest, StoreFileRoundTripAndUnreadableFiles) {
  const auto path = tempDir() / KWForumThreadDraftIDStore::kFileName;
  // A file that does not exist loads as an empty store.
  EXPECT_EQ(KWForumThreadDraftIDStore::loadFromFile(path), KWForumThreadDraftIDStore());

  KWForumThreadDraftIDStore store;
  store.storeDraftID(KWForumThreadObjectID(12, 31, true), draftsAt(1700000000.125));
  store.storeDraftID(KWForumThreadObjectID::local(12, "L1"), draftsAt(1700000001));
  // Leaves a pending deletion in the store, so the file has to carry both kinds of entry.
  store.removeDraftID(KWForumThreadObjectID(12, 40, true), true);
  ASSERT_TRUE(store.saveToFile(path).ok());
  EXPECT_EQ(KWForumThreadDraftIDStore::loadFromFile(path), store);

  {
    // The inner block closes the stream, and so flushes the text, before the store reads the file.
    std::ofstream out(path, std::ios::trunc);
    out << "{ not an archive";
  }
  EXPECT_EQ(KWForumThreadDraftIDStore::loadFromFile(path), KWForumThreadDraftIDStore());
  // The unreadable file is moved aside under a suffix, which frees the path for the next save.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::exists(path.string() + KWForumThreadDraftIDStore::kUnreadableSuffix));
}

}  // namespace
}  // namespace tolvan
