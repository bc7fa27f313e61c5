/*
 * Runs a real forum manager against a simulated forum service and checks both what callers receive
 * and which requests went out. Most tests seed the service through api_, call the manager, wait
 * with value or failure, and then compare the request log, the service's state and the device's
 * caches. Several end a device write with runUntilIdle or runUntil, because the manager answers
 * before that write is done. Drafts get the closest attention: they live on the device and on the
 * service, so the tests set one copy older or newer than the other and watch which survives.
 * Signing in again replaces the manager, and that is how the tests see what outlives one.
 */
#include "forum/KWForumManager.h"

#include <gtest/gtest.h>

#include "devserver/HttpMessage.h"
#include "forum/KWForumError.h"
#include "forum/KWForumManagerTestFixture.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"
#include "util/KWCache.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Has to equal kForum: drafts are built with this number and then looked up under kForum.
constexpr uint64_t kForumOfDrafts = 12;

platform::WallTime draftTime(int64_t seconds) {
  return platform::WallTime(std::chrono::seconds(seconds));
}

// A draft known only to the device, named by a string. The update time is set by hand because the
// order of the list and the choice between copies depend on it.
KWForumThread localDraft(const std::string& localID, int64_t updated, const std::string& title) {
  KWForumThreadBuilder b(KWForumThreadObjectID::local(kForumOfDrafts, localID), draftTime(updated));
  b.title = title;
  return KWForumThread(b);
}

// A draft with a service number. Giving it the same number as a draftJSON entry makes the two
// copies of one draft.
KWForumThread serverDraft(uint64_t threadID, int64_t updated, const std::string& title) {
  KWForumThreadBuilder b(KWForumThreadObjectID(kForumOfDrafts, threadID, true), draftTime(updated));
  b.title = title;
  return KWForumThread(b);
}

// The attachments field is a string that contains JSON, not a JSON array.
json draftJSON(uint64_t id, int64_t updated, const std::string& title) {
  return {{"thread_id", id}, {"title", title}, {"update_time", updated}, {"attachments", "[]"}};
}

// Reading needs no key, while likes, favourites, follows, syncs and deletions do. The guest's key
// hook fails, and that failure must come back unchanged in kind from every one of them.
TEST_F(KWForumManagerTest, GuestsReadWithoutAKeyAndCannotTouchTheirOwnData) {
  api_->seedThreads(kForum, 3, 8);
  signIn(0);
  auto page = value(manager_->requestThreadList(forumList(), 0));
  EXPECT_EQ(page.threads->size(), 3u);
  EXPECT_FALSE(lastRequest()->header("Cookie"));
  ASSERT_TRUE(value(manager_->threadDetailWithThreadObjectID({kForum, 2, false})));

  // Counted before the refused calls and compared after them, which shows that they fail before
  // anything is sent.
  const size_t before = forumRequests().size();
  auto isWrongSession = [](const platform::Error& e) {
    return KWErrorUtility::isErrorOfTolvanErrorCode(e, 6);
  };
  EXPECT_TRUE(isWrongSession(failure(manager_->like(true, {kForum, 2, false}))));
  EXPECT_TRUE(isWrongSession(failure(manager_->updateFavorite(true, 2, kForum))));
  EXPECT_TRUE(isWrongSession(failure(manager_->requestFollow(true, 8, kForum))));
  EXPECT_TRUE(isWrongSession(failure(manager_->syncRemoteDraftsForForumID(kForum))));
  EXPECT_TRUE(isWrongSession(failure(manager_->deleteThreadsWithIDs({{kForum, 2, false}}))));
  // The same thread number was readable above as a published thread; the draft flag alone makes
  // the key necessary.
  EXPECT_TRUE(isWrongSession(failure(manager_->threadDetailWithThreadObjectID({kForum, 2, true}))));
  EXPECT_EQ(forumRequests().size(), before);
  // The drafts list still answers from the device.
  EXPECT_TRUE(value(manager_->requestForumDraftThreadList(kForum, 0)).threads->empty());

  signIn(7);
  (void)value(manager_->requestThreadList(forumList(), 0));
  EXPECT_EQ(lastRequest()->header("Cookie"), "session_key=key-u7");
}

// Checks the layout of the cache keys, that only the page at offset 0 is stored, and that
// switching the environment hides all that was stored under the other one.
TEST_F(KWForumManagerTest, CacheKeysHoldTheEnvironmentAndOnlyFirstPagesAreStored) {
  KWForumThreadListParams p;
  p.forumID = kForum;
  p.start = 0;
  p.limit = 20;
  p.sortBy = 1;
  // The parts in order are environment 1, start 0, limit 20 and sort 1, then three unset filters
  // written as "(null)", and the forum 12 at the end.
  EXPECT_EQ(KWForumManager::cacheKeyWithThreadListParams(true, p),
            "thread_list_1_0_20_1_(null)_(null)_(null)_12");
  p.keyword = "a";
  // Everything but the first argument is equal, so the environment alone must make the keys
  // differ.
  EXPECT_NE(KWForumManager::cacheKeyWithThreadListParams(true, p),
            KWForumManager::cacheKeyWithThreadListParams(false, p));
  KWForumThreadListByTagParams t;
  t.forumID = kForum;
  t.tagDisplayID = 3;
  t.size = 20;
  EXPECT_EQ(KWForumManager::cacheKeyWithThreadListTagParam(false, t), "thread_list_by_tag_0_12_0_3_20_12");

  api_->seedThreads(kForum, 45, 8);
  EXPECT_FALSE(value(manager_->cachedThreadList(forumList(), 0)));
  (void)value(manager_->requestThreadList(forumList(), 0));
  auto cached = value(manager_->cachedThreadList(forumList(), 0));
  ASSERT_TRUE(cached);
  // There are 45 threads but the cached page holds 20, the page as fetched and not the whole
  // forum.
  EXPECT_EQ(cached->threads->size(), 20u);
  (void)value(manager_->requestThreadList(forumList(), 20));
  // The page at offset 20 was fetched just above and still must not be found in the cache.
  EXPECT_FALSE(value(manager_->cachedThreadList(forumList(), 20)));

  // The other environment never sees this one's page, nor its thread details.
  auto detail = value(manager_->threadDetailWithThreadObjectID({kForum, 5, false}));
  ASSERT_TRUE(detail);
  // The detail is stored after it has been delivered, so the write is given time before the cache
  // is read.
  runUntilIdle();
  EXPECT_TRUE(manager_->cachedThreadDetailWithThreadObjectID({kForum, 5, false}));
  // The fixture's hook reads this flag on each call, so the same manager changes environment
  // without a new sign-in.
  useTest_ = false;
  EXPECT_FALSE(value(manager_->cachedThreadList(forumList(), 0)));
  EXPECT_FALSE(manager_->cachedThreadDetailWithThreadObjectID({kForum, 5, false}));
  // The ending reads environment 0, forum 12, thread 5, draft 1.
  EXPECT_NE(manager_->cacheKeyWithDraftID({kForum, 5, true}, true).find("_0_12_5_1"), std::string::npos);

  // A drafts cache is no cache to purge: it has no size bound.
  EXPECT_EQ(manager_->draftsCache()->diskCapacity(), std::numeric_limits<uint64_t>::max());
}

// Tags are held for a time-out and the topic is asked for on each call, but both leave a stored
// value behind. For the topic, that value answers when the service cannot.
TEST_F(KWForumManagerTest, ForumContentIsAskedForAtMostOncePerTimeOutAndFallsBackToTheStoredValue) {
  api_->setTags(kForum, json::array({{{"name", "News"}, {"display_id", 1}}}));
  api_->setTopic(kForum, {{"title", "Weekly"}});
  EXPECT_EQ(value(manager_->forumTagListForForumID(kForum)).tagArr.size(), 1u);
  EXPECT_EQ(value(manager_->forumTagListForForumID(kForum)).tagArr.size(), 1u);
  EXPECT_EQ(requestCount("/tags"), 1u);
  // One second past 300, enough for the stored tags to count as old, so the next call sends the
  // second request.
  advance(301s);
  (void)value(manager_->forumTagListForForumID(kForum));
  EXPECT_EQ(requestCount("/tags"), 2u);
  ASSERT_TRUE(manager_->cachedForumTagListForForumID(kForum));

  // The topic is asked for every time; an unreachable service shows the last one.
  EXPECT_EQ(value(manager_->forumTopicForForumID(kForum)).title, "Weekly");
  api_->setAnswer("GET", "/topic", 503, json::object());
  // Thirty days go by to show that the stored topic is used after a failure however old it is.
  advance(24h * 30);
  EXPECT_EQ(value(manager_->forumTopicForForumID(kForum)).title, "Weekly");
  // The failed attempt counts too: one request that succeeded and one that was answered with 503.
  EXPECT_EQ(requestCount("/topic"), 2u);
  // Either kind of error is accepted for an unknown forum. Each side makes its own call, since a
  // signal's failure is read once per call.
  EXPECT_TRUE(
      KWErrorUtility::isErrorServerErrorOfCode(failure(manager_->forumStickyForForumID(99)), 2) ||
      isForumErrorOfType(failure(manager_->forumStickyForForumID(99)), KWForumErrorType::ForumNotExist));
}

// Opening a draft compares the update times of both copies. The first half makes the device's copy
// the newer one (2000 against 1000), the second half the service's (3000 against 2000).
TEST_F(KWForumManagerTest, DraftsAreListedNewestFirstAndOpenedByMergingBothCopies) {
  (void)value(manager_->saveDraft(localDraft("a", 100, "A"), true));
  (void)value(manager_->saveDraft(localDraft("b", 200, "B"), true));
  auto list = value(manager_->cachedForumDraftThreadList(kForum, 0));
  ASSERT_EQ(list.threads->size(), 2u);
  EXPECT_EQ(list.threads->front().title(), "B");
  // An offset past the two stored drafts gives an empty list, not an error and not a missing one.
  EXPECT_TRUE(value(manager_->cachedForumDraftThreadList(kForum, 5)).threads->empty());
  EXPECT_TRUE(std::filesystem::exists(manager_->draftStorePath()));

  // The device's newer copy wins and nothing goes to the service.
  api_->putDraft(7, kForum, draftJSON(31, 1000, "service copy"));
  (void)value(manager_->saveDraft(serverDraft(31, 2000, "device copy"), false));
  auto opened = value(manager_->threadDetailWithThreadObjectID({kForum, 31, true}));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->title(), "device copy");
  // The service is still asked once, because its copy is needed for the comparison even when the
  // device's copy wins.
  EXPECT_EQ(requestCount("/threads/31"), 1u);
  // Opening only reads: the newer device copy is not sent up as an update.
  for (const auto& r : forumRequests()) EXPECT_NE(r.method, "PUT");

  // The service's newer copy wins and is kept on the device.
  api_->putDraft(7, kForum, draftJSON(31, 3000, "newer service copy"));
  opened = value(manager_->threadDetailWithThreadObjectID({kForum, 31, true}));
  EXPECT_EQ(opened->title(), "newer service copy");
  // The caller gets the service's copy before it has been written to the device, so the check
  // repeats until the write shows.
  runUntil([&] {
    auto d = rx::testing::first(manager_->draftForDraftID({kForum, 31, true}));
    return d && *d && (*d)->title() == "newer service copy";
  });
}

// One sync meets three cases: 40 is only on the device and disappears, 41 was deleted here and is
// now deleted on the service, and 42 is only on the service and is taken over.
TEST_F(KWForumManagerTest, ASyncTakesEachKindOfChange) {
  // On the device: 40 (gone on the service), 41 (deleted here, pending).
  (void)value(manager_->saveDraft(serverDraft(40, 100, "gone"), false));
  (void)value(manager_->saveDraft(serverDraft(41, 100, "deleted here"), false));
  // Only the device forgets the draft and notes the deletion as still to be sent. The service's
  // copy, put in place next, is dated 50, long before that deletion.
  manager_->removeDraft({kForum, 41, true}, true, /*onlyLocally=*/true);
  api_->putDraft(7, kForum, draftJSON(41, 50, "deleted here"));
  api_->putDraft(7, kForum, draftJSON(42, 100, "new on the service"));

  int updates = 0;
  // The subscription is kept in a variable so that it lasts through the sync.
  auto watch = manager_->didUpdateDrafts().subscribe([&](const rx::Unit&) { ++updates; });
  auto list = value(manager_->requestForumDraftThreadList(kForum, 0));
  ASSERT_EQ(list.threads->size(), 1u);
  EXPECT_EQ(list.threads->front().threadObjectID(), KWForumThreadObjectID(kForum, 42, true));
  EXPECT_EQ(api_->drafts(7, kForum).size(), 1u);  // 41 deleted on the service
  EXPECT_TRUE(manager_->draftIDStore().localDeletesYetToSync().empty());
  // The number of signals in one sync is left open; at least one has to arrive.
  EXPECT_GE(updates, 1);
}

// A deletion that waits for a sync must not destroy a newer text. Here the service's copy changed
// after the deletion, so the sync restores it and drops the waiting deletion.
TEST_F(KWForumManagerTest, ADraftChangedOnTheServiceAfterItsDeletionHereComesBackAndStays) {
  api_->putDraft(7, kForum, draftJSON(50, 100, "v1"));
  (void)value(manager_->syncRemoteDraftsForForumID(kForum));
  manager_->removeDraft({kForum, 50, true}, true, /*onlyLocally=*/true);
  // The time lies far in the future, so the change is later than the deletion whatever the clock
  // says.
  api_->putDraft(7, kForum, draftJSON(50, 4102444800, "v2, later"));

  (void)value(manager_->syncRemoteDraftsForForumID(kForum));
  auto back = value(manager_->draftForDraftID({kForum, 50, true}));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title(), "v2, later");
  (void)value(manager_->syncRemoteDraftsForForumID(kForum));
  // Checked after a second sync: had the deletion stayed on the waiting list, that sync could have
  // removed the restored draft.
  EXPECT_EQ(api_->drafts(7, kForum).size(), 1u);
  EXPECT_TRUE(manager_->draftIDStore().localDeletesYetToSync().empty());
}

// Walks through deletion by kind: a local draft, a draft the service no longer has, a draft
// deleted while the service fails, and published threads, both refused and accepted. The two
// counters tell which signal each kind sends.
TEST_F(KWForumManagerTest, DeletionCountsA404AsDoneKeepsOfflineDeletionsAndPassesOnRefusedThreads) {
  int updates = 0, deletions = 0;
  auto u = manager_->didUpdateDrafts().subscribe([&](const rx::Unit&) { ++updates; });
  auto d = manager_->didDeleteThreads().subscribe([&](const rx::Unit&) { ++deletions; });

  // Only device drafts: no deletion signal.
  (void)value(manager_->saveDraft(localDraft("x", 10, "X"), false));
  (void)value(manager_->deleteThreadsWithIDs({KWForumThreadObjectID::local(kForum, "x")}));
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(deletions, 0);

  // A server draft the service no longer has.
  (void)value(manager_->saveDraft(serverDraft(60, 10, "gone"), false));
  (void)value(manager_->deleteThreadsWithIDs({{kForum, 60, true}}));
  // The service has no draft 60, and its refusal counts as done, so nothing is left waiting for a
  // later sync.
  EXPECT_TRUE(manager_->draftIDStore().localDeletesYetToSync().empty());
  EXPECT_EQ(deletions, 1);

  // Offline: gone from the list at once, deleted by the next sync.
  api_->putDraft(7, kForum, draftJSON(61, 10, "offline"));
  (void)value(manager_->syncRemoteDraftsForForumID(kForum));
  // The failure applies to one request only; the DELETE sent by the following sync reaches the
  // normal handling.
  api_->setAnswer("DELETE", "/threads", 503, json::object(), 1);
  (void)value(manager_->deleteThreadsWithIDs({{kForum, 61, true}}));
  EXPECT_TRUE(value(manager_->cachedForumDraftThreadList(kForum, 0)).threads->empty());
  // The call above succeeded although the service failed: the draft has left the list, and its
  // deletion waits in the store.
  EXPECT_EQ(manager_->draftIDStore().localDeletesYetToSync().size(), 1u);
  (void)value(manager_->syncRemoteDraftsForForumID(kForum));
  EXPECT_TRUE(api_->drafts(7, kForum).empty());
  EXPECT_TRUE(manager_->draftIDStore().localDeletesYetToSync().empty());

  // Published threads the service refuses to delete: the failure is passed on.
  api_->seedThreads(kForum, 2, 7);
  // Taken here because earlier steps already raised the counter; the checks below are about the
  // difference.
  const int before = deletions;
  api_->setBanned(7, true);
  EXPECT_TRUE(isForumErrorOfType(failure(manager_->deleteThreadsWithIDs({{kForum, 1, false}})),
                                 KWForumErrorType::UserBanned));
  EXPECT_EQ(deletions, before);
  api_->setBanned(7, false);

  // Ids of another forum are left alone.
  (void)value(manager_->deleteThreadsWithIDs({{kForum, 1, false}, {99, 2, false}}));
  auto last = lastRequest();
  EXPECT_EQ(last->path, "/api/v2/forums/12/threads");
  // Two ids went in, but forum 99 is not this manager's, so only thread 1 is sent.
  EXPECT_EQ(last->json()["thread_ids"], json::array({1}));
  EXPECT_FALSE(api_->thread(kForum, 1));
  EXPECT_EQ(deletions, before + 1);
}

// Follows a user through a thread and then sets and clears a favourite, checking after each step
// what the device keeps. The failing requests matter most, since they must leave the cached state
// as it was.
TEST_F(KWForumManagerTest, FollowsAndFavouritesChangeTheDeviceOnlyOnSuccess) {
  api_->seedThreads(kForum, 1, 8);
  api_->setFollowerCount(8, 4);
  auto thread = value(manager_->threadDetailWithThreadObjectID({kForum, 1, false}));
  ASSERT_TRUE(thread);
  EXPECT_EQ(thread->followerCount(), 4u);
  auto followed = value(manager_->requestFollowThread(true, *thread));
  EXPECT_TRUE(followed.isFollowed());
  EXPECT_EQ(followed.followerCount(), 5u);
  runUntilIdle();
  // The fifth follower was added on the device, without fetching the thread again, and the changed
  // thread has replaced the cached one.
  EXPECT_EQ(manager_->cachedThreadDetailWithThreadObjectID({kForum, 1, false})->followerCount(), 5u);
  const size_t before = forumRequests().size();
  // Following once more returns the same 5, not 6, and the request count below stays where it was.
  EXPECT_EQ(value(manager_->requestFollowThread(true, followed)).followerCount(), 5u);
  EXPECT_EQ(forumRequests().size(), before);
  EXPECT_EQ(api_->followees(7), (std::set<uint64_t>{8}));
  auto counts = value(manager_->requestForumFollowers(8, kForum));
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->followerCount, 5u);
  KWForumOpts opts;
  opts.forumID = kForum;
  EXPECT_EQ(value(manager_->requestFolloweeListWithForumOpts(opts)).size(), 1u);

  EXPECT_FALSE(manager_->cachedFavoriteStatus(1, kForum));
  (void)value(manager_->updateFavorite(true, 1, kForum));
  EXPECT_TRUE(manager_->cachedFavoriteStatus(1, kForum));
  // One DELETE fails, so the mark must survive it; the next removal goes through and clears it.
  api_->setAnswer("DELETE", "/favorites", 503, json::object(), 1);
  (void)failure(manager_->updateFavorite(false, 1, kForum));
  EXPECT_TRUE(manager_->cachedFavoriteStatus(1, kForum));
  (void)value(manager_->updateFavorite(false, 1, kForum));
  EXPECT_FALSE(manager_->cachedFavoriteStatus(1, kForum));
  manager_->updateCacheFavorite(true, 1, kForum);
  // An empty object carries no status. The caller sees nullopt and the mark set just before is
  // cleared, because an unknown status is cached as not a favourite.
  api_->setAnswer("GET", "/favorites", 200, json::object(), 1);
  EXPECT_EQ(value(manager_->favoriteStatus(1, kForum)), std::nullopt);
  EXPECT_FALSE(manager_->cachedFavoriteStatus(1, kForum));
}

// A video with a stream address is answered directly, one from a video site goes through the
// fixture's resolver. The stream sets below are arranged to show which entry is preferred.
TEST_F(KWForumManagerTest, StreamsAreLookedUpInOrderAndOnlyWebAddressesPlay) {
  auto stream = KWForumVideo::initWithStreamURL("https://v.tolvan.test/1.m3u8", std::nullopt);
  EXPECT_EQ(value(manager_->hlsURLForForumVideo(stream)), "https://v.tolvan.test/1.m3u8");
  // The resolver has recorded no id, so a direct address was not looked up.
  EXPECT_TRUE(resolved_.empty());
  // The same video with a file address is refused.
  stream.streamURL = "file:///etc/passwd";
  EXPECT_TRUE(KWErrorUtility::isErrorOfTolvanErrorCode(failure(manager_->hlsURLForForumVideo(stream)), 2));

  auto site = KWForumVideo::initWithYoutubeIdentifier("abc", std::nullopt);
  streams_ = {{"18", "https/18"}};
  EXPECT_EQ(value(manager_->hlsURLForForumVideo(site)), "https/18");
  streams_ = {{"22", "https/22"}, {"hls", "https/hls"}, {"36", "https/36"}};
  // All three offered streams differ, so the answer shows that "hls" goes ahead of "22" and "36".
  EXPECT_EQ(value(manager_->hlsURLForForumVideo(site)), "https/hls");
  streams_ = {{"17", "https/17"}};
  // The resolver succeeded, but its only stream, "17", is not one the manager takes, and that
  // gives an error of its own.
  EXPECT_EQ(failure(manager_->hlsURLForForumVideo(site)).code(), -2);
  resolverError_ = platform::Error("Resolver", 7);
  // A failure of the resolver comes through with its own code, unlike the -2 above.
  EXPECT_EQ(failure(manager_->hlsURLForForumVideo(site)).code(), 7);
  EXPECT_EQ(resolved_.back(), "abc");
  // The address alone would play, as the first case showed; with 5 as the first field the video is
  // still refused.
  EXPECT_TRUE(KWErrorUtility::isErrorOfTolvanErrorCode(
      failure(manager_->hlsURLForForumVideo(KWForumVideo{5, "https://v.tolvan.test/1.m3u8", {}, {}})), 2));
}

TEST_F(KWForumManagerTest, ThreadPagesLiveUnderTheForumHost) {
  // The 7 is the portal game from the fixture's hook, 12 the forum and 88 the thread.
  EXPECT_EQ(manager_->threadDetailURLWithThreadObjID({kForum, 88, false}).absoluteString(),
            "https://forum-test.devserver.test/game/7/forum/12/article/88");
  auto invalid = KWForumManager::forum_invalidUrl("https://a", "https://b");
  EXPECT_EQ(invalid.domain(), "com.tolvan.quorvalen.forum");
  // The second argument is the one found under "homeURL".
  EXPECT_EQ(invalid.userInfo()["homeURL"], "https://b");
  EXPECT_EQ(KWForumManager::forum_httpError(502).code(), 502);
}

// The comparisons are between pointers, so equality means the very same image object and not
// merely an equal picture.
TEST_F(KWForumManagerTest, TheRecommendedLabelIsRenderedOncePerLanguage) {
  hub_->setLocale(std::string("en"));
  auto english = manager_->imageForRecommendedText();
  ASSERT_TRUE(english);
  EXPECT_GT(english->size().width, 4);
  EXPECT_EQ(manager_->imageForRecommendedText(), english);
  hub_->setLocale(std::string("th"));
  auto thai = manager_->imageForRecommendedText();
  ASSERT_TRUE(thai);
  EXPECT_NE(thai, english);
  hub_->setLocale(std::string("en"));
  // Going back to English gives the first object again: the Thai label was kept beside it and did
  // not replace it.
  EXPECT_EQ(manager_->imageForRecommendedText(), english);
}

TEST_F(KWForumManagerTest, TheDraftStoreIsReadOnceAndAReleasedManagerEndsItsCreateSignal) {
  EXPECT_TRUE(manager_->draftIDStore().records().empty());
  // Looking at the records of an empty store must not create its file; only the save that follows
  // may.
  EXPECT_FALSE(std::filesystem::exists(manager_->draftStorePath()));
  (void)value(manager_->saveDraft(localDraft("k", 5, "K"), false));
  // Signing in as the same user builds a new manager, which has to find the one draft its
  // predecessor saved.
  signIn(7);
  EXPECT_EQ(manager_->draftIDStore().records().size(), 1u);
  bool completed = false;
  auto sub = manager_->didCreateThread().subscribe([](const rx::Unit&) {}, {}, [&] { completed = true; });
  manager_.reset();
  // Releasing the last reference completes the signal, so subscribers learn that no more threads
  // will be announced.
  EXPECT_TRUE(completed);
}

// The size comes at once when the preview is cached, in memory or on disk. Otherwise zero is
// returned and the callback brings the size after the download.
TEST_F(KWForumManagerTest, AttachmentSizeIsTheCachedPreviewsOrComesAfterItsDownload) {
  namespace wi = platform::webimage;
  platform::testing::TempDir folder;
  // The shared image manager is used by the whole process, so it is remembered here and put back
  // at the end.
  auto previous = wi::WebImageManager::shared();
  const auto picture = platform::ui::Image::solid(platform::ui::Color::green(), {64, 48});
  const auto png = platform::ui::encodePNG(*picture);
  ASSERT_TRUE(png);
  server().router().add("GET", "/pics/*", [png](const devserver::HttpRequest&) {
    devserver::HttpResponse r = devserver::HttpResponse::text(std::string(png->begin(), png->end()));
    r.headers.set("Content-Type", "image/png");
    return r;
  });
  const std::string base = "https://forum-test.devserver.test/pics/";
  auto threadWith = [](std::vector<KWForumThreadAttachment> attachments) {
    KWForumThreadBuilder b(KWForumThreadObjectID(kForum, 1, false));
    b.attachments = std::move(attachments);
    return KWForumThread(b);
  };
  std::vector<platform::ui::Size> downloaded;
  auto onDownload = [&](platform::ui::Size size) { downloaded.push_back(size); };

  // Nothing to preview: a zero size and no download.
  wi::WebImageManager::setShared(
      wi::WebImageManager::create(std::make_shared<wi::ImageCache>(folder.path())));
  EXPECT_EQ(manager_->attachmentSizeForThread(threadWith({}), onDownload).width, 0);
  EXPECT_EQ(
      manager_
          ->attachmentSizeForThread(
              threadWith({KWForumThreadAttachment::linkWithURL("https://example.test/page")}), onDownload)
          .width,
      0);
  // Not cached yet: zero now, the size once downloaded.
  const auto thread = threadWith({KWForumThreadAttachment::linkWithURL("https://example.test/page"),
                                  KWForumThreadAttachment::imageWithURL(base + "a.png")});
  // The link comes first in the list but has no picture, so the size asked for is that of the
  // image after it.
  EXPECT_EQ(manager_->attachmentSizeForThread(thread, onDownload).width, 0);
  ASSERT_TRUE(runUntil([&] { return !downloaded.empty(); }));
  EXPECT_EQ(downloaded[0].width, 64);
  EXPECT_EQ(downloaded[0].height, 48);
  // Cached: answered at once, in memory and (a new manager over the same
  // folder) on disk.
  EXPECT_EQ(manager_->attachmentSizeForThread(thread, {}).height, 48);
  // The new manager starts with an empty memory and can only find the picture on disk, so the
  // write has to be complete before the change.
  wi::WebImageManager::shared()->imageCache()->waitForDiskWrites();
  wi::WebImageManager::setShared(
      wi::WebImageManager::create(std::make_shared<wi::ImageCache>(folder.path())));
  EXPECT_EQ(manager_->attachmentSizeForThread(thread, {}).width, 64);
  // Still one entry: the two later questions were answered from memory and from disk without
  // another download.
  EXPECT_EQ(downloaded.size(), 1u);
  wi::WebImageManager::setShared(previous);
}

}  // namespace
}  // namespace tolvan::testing
