// The comment manager against the devserver's comment service with the
// manual clock: caches, counters, events, drafts, refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "comments/KWCommentCacheBounds.h"
#include "comments/KWCommentTestFixture.h"
#include "comments/KWCommentUpdates.h"
#include "rx/Rx.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;

// Adds two helpers to the shared fixture, which supplies the service, the hub, the manager and the
// clock.
class KWCommentManagerTest : public KWCommentTest {
 protected:
  // Adds comments straight to the service, so the manager learns of them only by fetching. The
  // default author is someone other than the signed-in user.
  void seed(int count, uint64_t author = 10002) {
    for (int i = 0; i < count; ++i) service_->addComment(kObject, author, "c" + std::to_string(i));
  }
  KWCommentCreateParams params(const std::string& text) {
    KWCommentCreateParams p;
    p.objectID = kObject;
    p.content = text;
    return p;
  }
};

// Counts requests to tell a page from memory from a fetched one: one for the first two reads, a
// second after a reply is created, a third once the page is too old.
TEST_F(KWCommentManagerTest, PagesAreServedFromMemoryForFiveMinutesUntilARepliesChange) {
  seed(3);
  int updates = 0;
  rx::Lifetime lifetime;
  manager_->didUpdateComment().subscribe(lifetime, [&](const KWCommentPtr&) { ++updates; });
  auto first = value(manager_->requestCommentForObject(kObject, 0));
  ASSERT_EQ(first.size(), 3u);
  // Each of the 3 fetched comments is announced once. The read from memory below announces none,
  // so the number stays at 3.
  EXPECT_EQ(updates, 3);
  auto again = value(manager_->requestCommentForObject(kObject, 0));
  // The lists hold pointers, so equality means the very same objects came back and not equal
  // copies.
  EXPECT_EQ(again, first);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(requests("comments/get/").size(), 1u);

  (void)value(manager_->requestCreateCommentReplyWithParams(params("re"), first[0]));
  (void)value(manager_->requestCommentForObject(kObject, 0));
  // Creating the reply dropped the cached page, so this read had to go to the service although no
  // time had passed.
  EXPECT_EQ(requests("comments/get/").size(), 2u);

  // One second past the 300 for which a page is served from memory.
  advance(std::chrono::seconds(301));
  (void)value(manager_->requestCommentForObject(kObject, 0));
  EXPECT_EQ(requests("comments/get/").size(), 3u);
}

// Sets local counts the service knows nothing of, then asks for replies it does not have, to see
// how the manager corrects itself.
TEST_F(KWCommentManagerTest, AnEmptyReplyPageBringsTheCountsDownToWhatIsLoadedNeverBelowZero) {
  seed(1);
  auto stats = value(manager_->requestUpdateObjectStats(kObject, false));
  auto comment = value(manager_->requestCommentForObject(kObject, 0)).at(0);
  // The comment claims 5 replies while only 2 are loaded, and the thread's combined count of 4 is
  // lower than the 5 to be taken off. This forces the floor at zero.
  comment->totalCommentReplyCount = 5;
  comment->replyComments = {std::make_shared<KWCommentReply>(), std::make_shared<KWCommentReply>()};
  stats->commentAndReplyCount = 4;
  const uint64_t offset = comment->fetchedOffset;
  auto page = value(manager_->requestCommentReplyForObject(kObject, comment, 20));
  EXPECT_TRUE(page.empty());
  // The empty page says there is nothing more to load, so the total falls from 5 to the 2 replies
  // at hand.
  EXPECT_EQ(comment->totalCommentReplyCount, 2u);
  // The offset moves by the 20 asked for, even though nothing came back.
  EXPECT_EQ(comment->fetchedOffset, offset + 20);
  EXPECT_EQ(manager_->cachedStatsForThreadID(kObject)->commentAndReplyCount, 2u);  // 4 - 5 floors at 0, + 2
}

TEST_F(KWCommentManagerTest, ANewCommentGoesFirstInAFullBatchAndCountsFollow) {
  // More comments than the first batch of 20 can hold, so the batch is full before the new one
  // arrives. They belong to the signed-in user, who edits one at the end.
  seed(22, kUser);
  (void)value(manager_->requestUpdateObjectStats(kObject, false));
  auto list = value(manager_->requestCommentFirstBatchForObject(kObject));
  // This is the manager's own batch, so the checks after the create see its changes through the
  // same pointer.
  auto batch = manager_->peekCommentFirstBatchForObject(kObject);
  ASSERT_EQ(batch->commentArr().size(), 20u);
  // Remembered to show later that the last comment made room: 21 were offered and 20 kept.
  const uint64_t lastBefore = batch->commentArr().back()->commentID;
  KWCommentPtr created;
  rx::Lifetime lifetime;
  manager_->didCreateNewComment().subscribe(lifetime, [&](const KWCommentPtr& c) { created = c; });
  (void)value(manager_->requestCreateCommentWithParams(params("mine")));
  ASSERT_TRUE(created);
  // The name and the local mark come from the copy the manager builds itself; only the id is the
  // service's.
  EXPECT_EQ(created->localStatus, 1u);
  EXPECT_EQ(created->userDisplayName, "demo");
  EXPECT_GT(created->commentID, 0u);
  EXPECT_EQ(batch->commentArr().front()->commentID, created->commentID);
  EXPECT_EQ(batch->commentArr().size(), 20u);
  EXPECT_NE(batch->commentArr().back()->commentID, lastBefore);
  auto stats = manager_->cachedStatsForThreadID(kObject);
  // The 22 seeded comments and the new one. Both counts agree, as there are no replies.
  EXPECT_EQ(stats->commentCount, 23u);
  EXPECT_EQ(stats->commentAndReplyCount, 23u);
  // Updating with a comment the full batch does not hold leaves it as it is.
  (void)value(manager_->requestUpdateComment(list.back(), kObject, "edited"));
  EXPECT_EQ(batch->commentArr().size(), 20u);
}

TEST_F(KWCommentManagerTest, DeletesNeverTakeCountsBelowZero) {
  seed(1);
  // The manager's stored object, not a copy. Writing to it below sets the counts the delete will
  // start from.
  auto stats = value(manager_->requestUpdateObjectStats(kObject, false));
  auto comment = value(manager_->requestCommentForObject(kObject, 0)).at(0);
  // The demo user may delete as game 7's administrator.
  service_->setAdmin(kUser, 7, true);
  // Three replies that exist only on this object, so the delete takes 1 + 3 = 4 from a combined
  // count of 2, and 1 from a comment count of 0.
  for (int i = 0; i < 3; ++i) comment->replyComments.push_back(std::make_shared<KWCommentReply>());
  stats->commentAndReplyCount = 2;
  stats->commentCount = 0;
  std::vector<std::string> events;
  rx::Lifetime lifetime;
  manager_->didUpdateThreadStats().subscribe(
      lifetime, [&](const KWCommentThreadStatsPtr&) { events.push_back("stats"); });
  manager_->didDeleteComment().subscribe(lifetime, [&](const KWCommentPtr&) { events.push_back("deleted"); });
  (void)value(manager_->requestDeleteCommentForObject(kObject, comment, true));
  EXPECT_EQ(stats->commentCount, 0u);
  EXPECT_EQ(stats->commentAndReplyCount, 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"stats", "deleted"}));
  // The service keeps the record and flags it, which proves that the request arrived and that the
  // change was not only local.
  EXPECT_TRUE((*service_->comment(comment->commentID))["deleted"]);
}

// Fails a create in two places, at the service and at the picture upload, and checks that neither
// leaves a trace.
TEST_F(KWCommentManagerTest, AFailedRequestChangesNothing) {
  seed(1);
  auto stats = value(manager_->requestUpdateObjectStats(kObject, false));
  // The service answers with an error body, which reaches the caller as error code 7.
  service_->setAnswer("comments/create/", {{"error", "user_banned"}});
  int events = 0;
  rx::Lifetime lifetime;
  manager_->didCreateNewComment().subscribe(lifetime, [&](const KWCommentPtr&) { ++events; });
  EXPECT_EQ(failure(manager_->requestCreateCommentWithParams(params("x"))).code(), 7);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(stats->commentCount, 1u);
  // A failed upload fails the create before the service hears of it.
  failUploads_ = true;
  auto withPicture = params("pic");
  withPicture.images.push_back(KWImageOrAsset::withAsset("a"));
  (void)failure(manager_->requestCreateCommentWithParams(withPicture));
  // The one request is the refused create from above; the failed upload added none.
  EXPECT_EQ(requests("comments/create/").size(), 1u);
}

TEST_F(KWCommentManagerTest, PicturesAreUploadedFirstAndSentAsAttachments) {
  auto p = params("two pictures");
  p.images = {KWImageOrAsset::withAsset("a"), KWImageOrAsset::withAsset("b")};
  (void)value(manager_->requestCreateCommentWithParams(p));
  const json extra = requests("comments/create/").at(0).json()["extra_data"];
  ASSERT_EQ(extra["attachments"].size(), 2u);
  // Index 1 is the second picture given, so this also checks that the addresses keep the order of
  // the pictures.
  EXPECT_EQ(extra["attachments"][1]["url"], "https://files.tolvan.test/fileserver/download/p2.png");
  EXPECT_EQ(manager_->peekCommentFirstBatchForObject(kObject)->commentArr().at(0)->attachments.size(), 2u);
}

// The create goes on after its picture's upload: an upload that answers once
// the manager and its hub have gone finds the comment service holding
// neither (it read the hub through a plain pointer), and the create still ends.
TEST_F(KWCommentManagerTest, AnUploadAnsweredAfterTheHubHasGoneReachesNeither) {
  // A subject in place of a real upload lets the test decide when the address arrives.
  heldUpload_ = std::make_shared<rx::Subject<std::string>>();
  auto p = params("late");
  p.images = {KWImageOrAsset::withAsset("a")};
  // The recorder subscribes, which starts the deferred create; the single upload checked next
  // shows that it is now waiting for its picture.
  rx::testing::Recorder<rx::Unit> create(manager_->requestCreateCommentWithParams(p));
  ASSERT_EQ(uploads_, 1);
  std::weak_ptr<KWClientStream> weakHub = hub_;
  manager_.reset();
  hub_.reset();
  // The pending create must not keep the hub alive. If it did, the late answer would find the hub
  // still there and the test would prove nothing.
  ASSERT_TRUE(weakHub.expired());
  heldUpload_->sendNext("https://files.tolvan.test/fileserver/download/late.png");
  // Only an ending is asked for, a value or an error. The wait is bounded, so a create that hangs
  // fails the test.
  EXPECT_TRUE(
      platform::RunLoop::main().runUntil([&] { return create->terminated(); }, std::chrono::seconds(20)));
}

TEST_F(KWCommentManagerTest, AThreadLikeAlreadyStoredSendsNothing) {
  auto stats = value(manager_->requestUpdateObjectStats(kObject, false));
  // The stored state is not liked, so asking for false below changes nothing and no request goes
  // out.
  EXPECT_FALSE(stats->didSelfLike);
  (void)value(manager_->requestThreadLike(false, kObject));
  EXPECT_TRUE(requests("likes/delete/").empty());
  (void)value(manager_->requestThreadLike(true, kObject));
  EXPECT_EQ(requests("likes/create/").size(), 1u);
  // The like is written into the stored statistics in place, so the pointer fetched earlier shows
  // it.
  EXPECT_TRUE(stats->didSelfLike);
  // Served from the store for 300 s when allowed.
  (void)value(manager_->requestUpdateObjectStats(kObject, true));
  // Still the one request from the start of the test: with true, stored statistics are accepted.
  EXPECT_EQ(requests("objects/stats/get/").size(), 1u);
}

TEST_F(KWCommentManagerTest, PartitionKeepsLocalCommentsBehindMore) {
  // Builds comments with ids 1 to n and marks the one at localAt as local; 0 matches no id, so
  // none is marked.
  auto make = [](int n, int localAt) {
    std::vector<KWCommentPtr> out;
    for (int i = 1; i <= n; ++i) {
      auto c = std::make_shared<KWComment>();
      c->commentID = static_cast<uint64_t>(i);
      c->localStatus = i == localAt ? 1 : 0;
      out.push_back(c);
    }
    return out;
  };
  // With 25 comments and the local one at 23, the 22 before it form the first part and 23, 24 and
  // 25 the second. A local comment at 5 gives no split, and neither does a list without one.
  struct Case {
    int n, localAt;
    size_t first, second;
  } cases[] = {{25, 0, 25, 0}, {25, 23, 22, 3}, {10, 0, 10, 0}, {25, 5, 25, 0}};
  for (const auto& c : cases) {
    auto parts = KWCommentManager::partitionCommentsForMore(make(c.n, c.localAt));
    // The case is printed on failure, since every row runs through the same two checks.
    EXPECT_EQ(parts.first.size(), c.first) << c.n << "/" << c.localAt;
    EXPECT_EQ(parts.second.size(), c.second) << c.n << "/" << c.localAt;
  }
}

TEST_F(KWCommentManagerTest, IdsNotOfTheFormAreRefusedBeforeAnyRequestOrFile) {
  // Paths leading out of a folder, a valid id with a path behind it, another kind of thread, an
  // empty id and one without its last number.
  for (const char* bad : {"../../etc_1_forum_1", "sg_7_forum_1/..", "sg_7_blog_1", "", "sg_7_forum"}) {
    EXPECT_EQ(failure(manager_->requestCommentForObject(bad, 0)).code(),
              KWErrorUtility::wrongParamError().code());
    // These two reads return no signal, so for a bad id they answer null where the request above
    // gives an error.
    EXPECT_FALSE(manager_->peekCommentFirstBatchForObject(bad));
    EXPECT_FALSE(manager_->cachedStatsForThreadID(bad));
  }
  EXPECT_TRUE(requests("comments/get/").empty());
}

// Follows a draft through saving, reading and removal, then changes the server setting to see that
// each keeps its own folder.
TEST_F(KWCommentManagerTest, DraftsAreKeptPerUserAndAnEmptyOneIsRemoved) {
  KWCommentDraftID id(kObject, 0, 0);
  KWCommentDraft draft(id);
  draft.draft = platform::ui::AttributedString("half a thought");
  manager_->saveCommentDraft(draft);
  auto stored = value(manager_->retreiveCommentDraftForDraftID(id));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->draft.string(), "half a thought");

  std::optional<KWCommentDraftID> deleted;
  rx::Lifetime lifetime;
  manager_->didDeleteCommentDraft().subscribe(lifetime, [&](const KWCommentDraftID& d) { deleted = d; });
  // A draft with no text stands for removal: saving it deletes the stored one and announces the
  // id.
  manager_->saveCommentDraft(KWCommentDraft(id));
  // The removal is announced later and not within the save call, so the test must run the loop
  // until it arrives.
  runUntil([&] { return deleted.has_value(); });
  EXPECT_EQ(deleted, id);
  EXPECT_FALSE(value(manager_->retreiveCommentDraftForDraftID(id)));

  EXPECT_EQ(manager_->draftCacheDirectoryName(), "com.quorvalen.comment.draft.cache.10001");
  // Signing in again replaces the manager, so the calls after it go to the new one.
  signIn(kUser);
  useTest_ = true;
  EXPECT_EQ(manager_->draftCacheDirectoryName(), "com.quorvalen.comment.draft.cache.dev.10001");
  // Goes into the folder with dev in its name. The live folder was emptied above, so finding no
  // draft there at the end shows that the two do not mix.
  manager_->saveCommentDraft(draft);
  useTest_ = false;
  signIn(kUser);
  EXPECT_FALSE(value(manager_->retreiveCommentDraftForDraftID(id)));  // the live servers' folder
}

// Two ways of following an update: a fetched comment takes over the first published copy of itself
// and then stops, while kwCommentDidUpdate goes on as long as its lifetime.
TEST_F(KWCommentManagerTest, AMappedCommentTakesOverOneUpdateOnly) {
  seed(1);
  auto comment = value(manager_->requestCommentForObject(kObject, 0)).at(0);
  // A separate object with the same id. Its new like count reaches the fetched comment only when
  // the copy is published.
  auto other = comment->copy();
  other->likeCount = 41;
  // A copy follows nothing; publishing it updates the mapped comment once.
  value(manager_->requestUpdateCommentLike(other, kObject, true));
  EXPECT_EQ(comment->likeCount, 41u);
  auto third = comment->copy();
  third->likeCount = 99;
  value(manager_->requestUpdateCommentLike(third, kObject, true));
  // The second copy carried 99, yet the count stays at 41: the one takeover was used up by the
  // first copy.
  EXPECT_EQ(comment->likeCount, 41u);

  // A live follower keeps following; the manager's own object does not pass.
  int seen = 0;
  rx::Lifetime lifetime;
  kwCommentDidUpdate(comment, *manager_).subscribe(lifetime, [&](const KWCommentPtr&) { ++seen; });
  value(manager_->requestUpdateCommentLike(comment, kObject, false));
  // The published object was the followed comment itself, which has nothing to take over from
  // itself, so the follower is not called.
  EXPECT_EQ(seen, 0);
  value(manager_->requestUpdateCommentLike(third, kObject, false));
  EXPECT_EQ(seen, 1);
  // The same copy that was ignored before now gets through, because a live follower is subscribed.
  EXPECT_EQ(comment->likeCount, 99u);
}

TEST_F(KWCommentManagerTest, RepliesAndStatsFollowTheirOwnIdOnly) {
  const uint64_t root = service_->addComment(kObject, 10002, "root");
  auto reply = std::make_shared<KWCommentReply>();
  // The reply is a real one on the service, under root, because the like below is sent for its id.
  reply->commentID = service_->addComment(kObject, 10002, "reply", root);
  reply->avatarImage = "mine.png";
  // Published in place of the followed object. It differs in tag, parent and avatar, so the checks
  // can tell which fields are taken over.
  auto published = reply->copy();
  published->taggedName = "Ann";
  published->parentCommentID = root;
  published->avatarImage = "other.png";
  int seen = 0;
  rx::Lifetime lifetime;
  kwCommentReplyDidUpdate(reply, *manager_).subscribe(lifetime, [&](const KWCommentReplyPtr&) { ++seen; });
  auto stats = value(manager_->requestUpdateObjectStats(kObject, false));
  auto follower = std::make_shared<KWCommentThreadStats>();
  follower->objectID = "SG_7_forum_1045";  // another case: not followed
  kwCommentThreadStatsDidUpdate(follower, *manager_).subscribe(lifetime, [&](const KWCommentThreadStatsPtr&) {
    ++seen;
  });
  // A bare parent holding the published reply, because a reply's like refreshes the caches through
  // its parent.
  auto reparent = std::make_shared<KWComment>();
  reparent->commentID = root;
  reparent->objectID = kObject;
  reparent->insertCommentReplyArr({published});
  (void)value(manager_->requestUpdateCommentReplyLike(published, reparent, kObject, true));
  // One call, from the reply's follower. The statistics follower shares this counter and must not
  // add to it.
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(reply->taggedName, "Ann");
  EXPECT_EQ(reply->parentCommentID, root);
  // The tag and parent came over with the update, but the follower kept its own avatar.
  EXPECT_EQ(reply->avatarImage, "mine.png");
}

}  // namespace
}  // namespace tolvan::testing

namespace tolvan::testing {
namespace {

// For tests that look at files on disk or hand them from one manager to the next.
class KWCommentManagerFilesTest : public KWCommentTest {
 protected:
  // Queued reads run after the writes queued before them: once this one
  // answers, the manager's files are on disk.
  void waitForFileWrites() {
    // The name has no file behind it and the answer is ignored; only the moment the callback runs
    // matters.
    bool done = false;
    hub_->managerFile()->loadFromUserCache("none", [&](std::optional<platform::Bytes>) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    // The user cache and the user disk are waited for separately, so writes to both places are
    // covered.
    done = false;
    hub_->managerFile()->loadFromUserDisk("none", [&](std::optional<platform::Bytes>) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
  }
};

TEST_F(KWCommentManagerFilesTest, TheFirstBatchAndStatisticsOutliveTheSessionsManager) {
  for (int i = 0; i < 3; ++i) service_->addComment(kObject, 10002, "c" + std::to_string(i));
  (void)value(manager_->requestUpdateObjectStats(kObject, false));
  auto fetched = value(manager_->requestCommentFirstBatchForObject(kObject));
  ASSERT_EQ(fetched.size(), 3u);
  // Without this wait the next manager could look for its files before they were written.
  waitForFileWrites();

  signIn(kUser);  // the next session's manager reads the files
  auto batch = manager_->peekCommentFirstBatchForObject(kObject);
  ASSERT_EQ(batch->commentArr().size(), 3u);
  // The time of the last update is stored with the batch and comes back with the comments.
  EXPECT_TRUE(batch->lastUpdated());
  // The stored statistics come in from the file queue.
  ASSERT_TRUE(runUntil([&] { return manager_->cachedStatsForThreadID(kObject) != nullptr; }));
  // The wait above is needed because the statistics load in the background, whereas the batch was
  // there at the first peek.
  auto stored = manager_->cachedStatsForThreadID(kObject);
  EXPECT_EQ(stored->commentCount, 3u);
  // A comment read back takes over the next update of its id.
  auto cached = batch->commentArr()[0];
  auto update = cached->copy();
  update->likeCount = 12;
  (void)value(manager_->requestUpdateCommentLike(update, kObject, true));
  // Comments read from a file are hooked up to updates just like fetched ones.
  EXPECT_EQ(cached->likeCount, 12u);

  // Pull to refresh forgets the batch's time and the page cache.
  (void)value(manager_->requestCommentForObject(kObject, 0));
  manager_->clearCacheForObject(kObject);
  EXPECT_FALSE(batch->lastUpdated());
  (void)value(manager_->requestCommentForObject(kObject, 0));
  // One request for the first batch, one for the page, and one more for the same page after
  // clearing. Without the clear, the last read would have come from memory.
  EXPECT_EQ(requests("comments/get/").size(), 3u);
}

TEST_F(KWCommentManagerFilesTest, TheStoredStatisticsAndFirstBatchesKeepToTheirAgeAndCount) {
  const auto now = platform::clock().now();
  // The limits come from the same type the code uses, so the final checks follow it if they
  // change.
  const KWCommentCacheBounds bounds;
  // A store grown over months: 230 threads a minute apart, and 10 not seen for 40 days.
  KWCommentStatsStore grown;
  // Files statistics under their id with the time they were last seen, which decides what is kept.
  auto entry = [&](const std::string& id, platform::WallTime at) {
    auto stats = std::make_shared<KWCommentThreadStats>();
    stats->objectID = id;
    grown[id] = {stats, at};
  };
  for (int i = 0; i < 230; ++i)
    entry("sg_7_forum_" + std::to_string(5000 + i), now - std::chrono::minutes(i + 1));
  for (int i = 0; i < 10; ++i)
    entry("sg_7_forum_" + std::to_string(9000 + i), now - std::chrono::hours(24 * 40));
  // Written as a finished file before the next sign-in, so the new manager finds an oversized
  // store just as it would after long use.
  const std::string archived = kwArchiveCommentStats(grown);
  hub_->managerFile()->writeToUserDisk(KWCommentManager::kStatsFile,
                                       platform::Bytes(archived.begin(), archived.end()));
  // First batches of 104 threads, 4 of them 40 days old, beside a file of another cache.
  waitForFileWrites();
  const auto folder = hub_->managerFile()->rootUserCachePath();
  std::filesystem::create_directories(folder);
  // The age of a first batch is the file's modification time, so it is set by hand; the contents
  // do not matter here.
  auto writeFile = [&](const std::string& name, platform::WallTime at) {
    std::ofstream(folder / name) << "{}";
    std::filesystem::last_write_time(folder / name, std::chrono::file_clock::from_sys(at));
  };
  // Files 0 to 3 are 40 days old. The others are as many minutes old as their number, from 4 to
  // 103.
  for (int i = 0; i < 104; ++i)
    writeFile(KWCommentManager::kFirstBatchFilePrefix + std::to_string(i),
              now - (i < 4 ? std::chrono::hours(24 * 40) : std::chrono::minutes(i)));
  writeFile("com.quorvalen.other.cache", now - std::chrono::hours(24 * 40));

  signIn(kUser);  // the session's manager reads the store and bounds both
  // Thread 5000 was seen one minute ago, the latest of all. Once it is there the store has been
  // read, and the absence of 9000 below means dropped, not still loading.
  ASSERT_TRUE(runUntil([&] { return manager_->cachedStatsForThreadID("sg_7_forum_5000") != nullptr; }));
  EXPECT_FALSE(manager_->cachedStatsForThreadID("sg_7_forum_9000"));
  (void)value(manager_->requestUpdateObjectStats(kObject, false));
  runUntilIdle();
  // Fetching the object's statistics led to a new write of the store, which must reach the disk
  // before it is read back.
  waitForFileWrites();

  auto bytes = hub_->managerFile()->loadFromUserDisk(KWCommentManager::kStatsFile);
  ASSERT_TRUE(bytes);
  const auto stored =
      kwUnarchiveCommentStats(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  // The newest 200: the one just fetched and the 199 seen last.
  EXPECT_EQ(stored.size(), bounds.maxStats);
  EXPECT_TRUE(stored.count(kObject));
  // Threads 5000 to 5198 are 199 entries, and with the one just fetched they make 200. Thread 5199
  // would be the 201st and falls out.
  EXPECT_TRUE(stored.count("sg_7_forum_5198"));
  EXPECT_FALSE(stored.count("sg_7_forum_5199"));
  for (const auto& [id, kept] : stored) EXPECT_GE(kept.updateDate, now - bounds.maxAge) << id;

  size_t batches = 0;
  // Counts only names that begin with the prefix, so the other cache's file is left out.
  for (const auto& file : std::filesystem::directory_iterator(folder))
    if (file.path().filename().string().rfind(KWCommentManager::kFirstBatchFilePrefix, 0) == 0) ++batches;
  EXPECT_EQ(batches, bounds.maxFirstBatches);
  EXPECT_FALSE(
      std::filesystem::exists(folder / (std::string(KWCommentManager::kFirstBatchFilePrefix) + "0")));
  // File 4 is only four minutes old and stays, while file 0 went for its age. The other cache's
  // file is just as old as file 0 but is not the manager's to remove.
  EXPECT_TRUE(std::filesystem::exists(folder / (std::string(KWCommentManager::kFirstBatchFilePrefix) + "4")));
  EXPECT_TRUE(std::filesystem::exists(folder / "com.quorvalen.other.cache"));
}

}  // namespace
}  // namespace tolvan::testing

namespace tolvan::testing {
namespace {

class KWCommentReplyEventsTest : public KWCommentTest {};

// The combined count runs 1, 2, 3 for root, reply and tagged reply, then back to 2 after one
// delete.
TEST_F(KWCommentReplyEventsTest, AReplyCreatedAndDeletedMovesTheCountsAndAnnouncesInOrder) {
  service_->addComment(kObject, 10002, "root");
  // The manager's stored object, so its counts change with each write below without another fetch.
  auto stats = value(manager_->requestUpdateObjectStats(kObject, false));
  auto comment = value(manager_->requestCommentForObject(kObject, 0)).at(0);
  KWCommentCreateParams p;
  p.objectID = kObject;
  p.content = "answer";
  auto reply = value(manager_->requestCreateCommentReplyWithParams(p, comment));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->parentCommentID, comment->commentID);
  EXPECT_EQ(reply->localStatus, 1u);
  EXPECT_EQ(comment->totalCommentReplyCount, 1u);
  EXPECT_EQ(stats->commentAndReplyCount, 2u);
  // A reply to that reply names its author and belongs to the same comment.
  auto tagged = value(manager_->requestCreateCommentReplyWithParams(p, comment, reply));
  // The first reply was written by the signed-in user, so its author's name is the demo name.
  EXPECT_EQ(tagged->taggedName, "demo");
  EXPECT_EQ(tagged->parentCommentID, comment->commentID);
  // The request names the reply being answered, although the local copy above is filed under the
  // comment.
  EXPECT_EQ(requests("comments/create/").back().json()["parent_id"], reply->commentID);

  // The listeners subscribe only now, so the events of the two creates are not in the list.
  std::vector<std::string> events;
  rx::Lifetime lifetime;
  manager_->didUpdateCommentReply().subscribe(lifetime,
                                              [&](const KWCommentReplyPtr&) { events.push_back("reply"); });
  manager_->didUpdateComment().subscribe(lifetime, [&](const KWCommentPtr&) { events.push_back("comment"); });
  manager_->didUpdateThreadStats().subscribe(
      lifetime, [&](const KWCommentThreadStatsPtr&) { events.push_back("stats"); });
  manager_->didDeleteCommentReply().subscribe(lifetime,
                                              [&](const KWCommentReplyPtr&) { events.push_back("deleted"); });
  (void)value(manager_->requestDeleteCommentForObject(kObject, tagged, comment, false));
  EXPECT_EQ(events, (std::vector<std::string>{"reply", "comment", "stats", "deleted"}));
  EXPECT_EQ(comment->totalCommentReplyCount, 1u);
  EXPECT_EQ(comment->replyComments.size(), 1u);
  EXPECT_EQ(stats->commentAndReplyCount, 2u);
  // Set to 0 by hand so that deleting the remaining reply would take the count below zero if it
  // were not floored.
  stats->commentAndReplyCount = 0;
  (void)value(manager_->requestDeleteCommentForObject(kObject, reply, comment, false));
  EXPECT_EQ(stats->commentAndReplyCount, 0u);
}

#if defined(TOLVAN_DEBUG_CHECKS)
// The red dots, uploads, user and session key come from its services: a
// maker that hands the manager none is a wiring fault, and a debug build
// stops where the manager is made.
TEST_F(KWCommentManagerTest, AManagerMadeWithoutItsServicesStopsADebugBuild) {
  // This style runs the test again in a fresh process instead of going on in a fork, which matters
  // when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The null stands where the services belong. The text is matched against the error output, so
  // stopping for another reason does not pass.
  EXPECT_DEATH(KWManager::make<KWCommentManager>(*hub_, nullptr, portalConfigs_),
               "KWCommentManager is made with its services");
}
#endif

}  // namespace
}  // namespace tolvan::testing
