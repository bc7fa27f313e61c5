/*
 * Checks what the manager caches, for how long and for whom, and what its writes send. The tests
 * run each producer with value() or failure() and then look at the requests the devserver
 * received, at the contents of api_ and at the fixture's picture maps. Time moves only where a
 * test calls advance(). signIn() replaces the manager, so an answer that comes without a request
 * after it was kept outside the old manager. The fixture starts as user 7.
 */
#include "forumv2/ForumV2Manager.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "forumv2/ForumV2Error.h"
#include "forumv2/ForumV2ManagerTestFixture.h"
#include "platform/foundation/Clock.h"
#include "rx/ProducerTesting.h"
#include "util/ReactiveErrors.h"

namespace tolvan {
namespace {

using testing::ForumV2ManagerTest;
using Type = ForumV2ThreadListType;

// Adds a request counter: a cached answer shows as a count that does not rise.
class ForumV2ManagerCacheTest : public ForumV2ManagerTest {
 protected:
  // Counts requests of any method but DELETE whose path ends with `suffix`. A path that goes on
  // after the suffix is not counted.
  size_t gets(const std::string& suffix) {
    size_t n = 0;
    for (const auto& r : forumRequests())
      if (r.method != "DELETE" && r.path.ends_with(suffix)) ++n;
    return n;
  }
};

// With 25 threads and pages of 20, the first page gives 20 threads and next offset 20, the second
// 5 threads and next offset 0, which marks the end. The request count grows step by step, so the
// order of the calls matters: 1 after the cached read, 2 after the refresh, 3 after the time-out,
// 5 after two second pages and 7 after two other kinds of list.
TEST_F(ForumV2ManagerCacheTest, FirstPageIsCachedForItsTimeOutLaterPagesNever) {
  api_->seedThreads(kForum, 25);
  const auto list = Type::list(ForumV2SortBy::postTime, 0);
  auto first = value(manager_->requestThreadList(kForum, 0, list, false));
  ASSERT_EQ(first.threads.size(), 20u);
  EXPECT_EQ(first.threads[0].forumID, kForum);
  EXPECT_EQ(first.nextOffset, 20u);
  // 299 seconds are still inside the time-out; the 301 seconds after the refresh below are outside
  // it.
  advance(std::chrono::seconds(299));
  auto cached = value(manager_->requestThreadList(kForum, 0, list, false));
  EXPECT_EQ(gets("/threads"), 1u);
  EXPECT_EQ(cached.threads.at(0).forumID, kForum);  // stamped again after the cache
  EXPECT_EQ(cached.threads.at(0).threadID, first.threads.at(0).threadID);
  value(manager_->requestThreadList(kForum, 0, list, true));  // refresh
  EXPECT_EQ(gets("/threads"), 2u);
  advance(std::chrono::seconds(301));
  value(manager_->requestThreadList(kForum, 0, list, false));
  EXPECT_EQ(gets("/threads"), 3u);
  // Asked twice, because a cached second page would show only on the second pass: both must reach
  // the server.
  for (int i = 0; i < 2; ++i) {
    auto second = value(manager_->requestThreadList(kForum, 20, list, false));
    EXPECT_EQ(second.threads.size(), 5u);
    EXPECT_EQ(second.nextOffset, 0u);
  }
  EXPECT_EQ(gets("/threads"), 5u);
  // The later pages left the first page's entry alone.
  auto peeked = value(manager_->cachedThreadList(kForum, 0, list));
  ASSERT_TRUE(peeked);
  EXPECT_EQ(peeked->threads.size(), 20u);
  // Other kinds of list have entries of their own.
  value(manager_->requestThreadList(kForum, 0, Type::user(1), false));
  value(manager_->requestThreadList(kForum, 0, Type::list(ForumV2SortBy::trend, 0), false));
  EXPECT_EQ(gets("/threads"), 7u);
  // The last request was the trend list, so its query shows how that sort order is sent, along
  // with the page size.
  auto query = forumRequests().back().queryParams();
  EXPECT_EQ(query["sort_by"], "4");
  EXPECT_EQ(query["limit"], "20");
}

// User 7 fills the cache, then user 8 asks for the same things; what user 8 gets without a request
// is shared between users.
TEST_F(ForumV2ManagerCacheTest, ScopesOfTheCachedAnswers) {
  api_->seedThreads(kForum, 3);
  api_->setStickies(kForum, {{{"title", "Rules"}, {"link_url", "https://forum.tolvan.test/rules"}}});
  value(manager_->requestThreadList(kForum, 0, Type::search("Thread"), false));
  value(manager_->requestThreadList(kForum, 0, Type::favorite(), false));
  value(manager_->requestStickyList(kForum, false));
  value(manager_->requestThreadDetail(kForum, 2));
  ASSERT_TRUE(manager_->cachedThreadDetail(kForum, 2));
  EXPECT_EQ(manager_->cachedThreadDetail(kForum, 2)->forumID, kForum);
  const size_t before = forumRequests().size();
  advance(std::chrono::seconds(1));

  signIn(8);
  // Per viewer: searches, lists and thread details are the user's own.
  value(manager_->requestThreadList(kForum, 0, Type::search("Thread"), false));
  value(manager_->requestThreadList(kForum, 0, Type::favorite(), false));
  EXPECT_FALSE(manager_->cachedThreadDetail(kForum, 2));
  // Shared: stickies.
  value(manager_->requestStickyList(kForum, false));
  // Of the three requests made as user 8, only the search and the favorites reach the server; the
  // stickies come from the cache. That makes the favorites the last request, and its key must be
  // the new user's.
  EXPECT_EQ(forumRequests().size(), before + 2);
  EXPECT_EQ(forumRequests().back().header("Session-Key").value_or(""), "key-u8");
}

TEST_F(ForumV2ManagerCacheTest, TestAndLiveNeverShareButCategoriesDo) {
  api_->setCategories(kForum, {{{"id", 3}, {"name", "Guides"}}});
  // The result of the topic request does not matter here, so an error is replaced by an empty
  // topic to let value() succeed.
  value(manager_->requestTopic(kForum, false).flatMapError([](const platform::Error&) {
    return rx::SignalProducer<ForumV2Topic>::value({});
  }));
  value(manager_->requestSpecialUsers(kForum, false));
  auto categories = value(manager_->requestCategories(kForum));
  // The server has one category but the answer has two: an entry with ID 0 is put in front of
  // Guides.
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(categories[0].id, 0u);
  EXPECT_EQ(categories[1].name, "Guides");
  advance(std::chrono::seconds(1));
  // The hook reads this flag on each call, so the same manager switches to the test servers
  // without a new sign-in.
  useTest_ = true;
  value(manager_->requestSpecialUsers(kForum, false));
  // The special users are fetched again for the test servers, which makes 2 requests. The
  // categories stay at 1, as both kinds of server share that entry.
  EXPECT_EQ(gets("/users/special/list"), 2u);
  EXPECT_EQ(value(manager_->requestCategories(kForum)).size(), 2u);
  EXPECT_EQ(gets("/category/list"), 1u);
  EXPECT_TRUE(value(manager_->cachedSpecialUsers(kForum)).has_value());
}

// With no categories on the server, both the cached and the requested list still hold the entry
// with ID 0, which is also the last choice until one is saved.
TEST_F(ForumV2ManagerCacheTest, CategoriesWithoutAnyAndTheLastChosen) {
  EXPECT_EQ(value(manager_->cachedCategories(kForum)).size(), 1u);
  auto none = value(manager_->requestCategories(kForum));
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].id, 0u);
  EXPECT_EQ(manager_->lastCategory(kForum).id, 0u);
  manager_->saveLastCategory({4, "Art"}, kForum);
  // The saved choice may not be readable as soon as the call returns, so the test waits for it.
  runUntil([&] { return manager_->lastCategory(kForum).id == 4; });
  EXPECT_EQ(manager_->lastCategory(kForum).name, "Art");
  signIn(8);
  EXPECT_EQ(manager_->lastCategory(kForum).id, 0u);  // one user's choice
}

TEST_F(ForumV2ManagerCacheTest, AFailedCacheSaveStillDeliversTheAnswer) {
  api_->seedThreads(kForum, 1);
  // This first request makes the manager create its cache folder, which the search below needs to
  // find.
  value(manager_->requestThreadDetail(kForum, 1));
  // Make the cache folder unusable: a file where the folder was.
  std::filesystem::path folder;
  for (const auto& e : std::filesystem::recursive_directory_iterator(tempDir()))
    if (e.is_directory() && e.path().filename() == "ForumV2") folder = e.path();
  ASSERT_FALSE(folder.empty());
  // The folder has to go before a file can take its name. From then on nothing can be saved below
  // that path.
  std::filesystem::remove_all(folder);
  { std::ofstream(folder) << "x"; }
  // The thread must arrive although it cannot be saved, and still carry its forum ID.
  auto thread = value(manager_->requestThreadDetail(kForum, 1));
  EXPECT_EQ(thread.threadID, 1u);
  EXPECT_EQ(thread.forumID, kForum);
}

// The last argument of requestFollowing and requestFollowers allows the cache when true. It works
// the other way round from requestThreadList, where true forces a new request.
TEST_F(ForumV2ManagerCacheTest, FollowsAreCachedPerUserUnlessAskedAfresh) {
  api_->setFollowerCount(8, 3);
  value(manager_->requestFollow(8, kForum, true));
  EXPECT_EQ(value(manager_->requestFollowing(kForum, true)).followees.size(), 1u);
  advance(std::chrono::seconds(1));
  value(manager_->requestFollowing(kForum, true));
  EXPECT_EQ(gets("/followees"), 1u);
  value(manager_->requestFollowing(kForum, false));
  EXPECT_EQ(gets("/followees"), 2u);
  auto followers = value(manager_->requestFollowers(8, kForum, true));
  // User 8 started with 3 followers, and the follow by user 7 above makes 4.
  EXPECT_EQ(followers.followerList.at(0).followerCount, 4u);
  advance(std::chrono::seconds(1));
  // The cache is allowed in the next call, so only the clearing explains a second request.
  value(manager_->clearFollowersCache(kForum, 8));
  value(manager_->requestFollowers(8, kForum, true));
  EXPECT_EQ(gets("/followers"), 2u);
}

// A guest has no session key. Calls about the user's own data fail before anything is sent, the
// thread list goes out without a key, and a write fails with the error of the key hook.
TEST_F(ForumV2ManagerCacheTest, Guests) {
  api_->seedThreads(kForum, 2);
  signIn(0);
  for (auto error :
       {failure(manager_->requestFollowing(kForum, true)), failure(manager_->requestUserStatus(kForum))})
    EXPECT_EQ(error, reactiveError(ReactiveErrors::weakRefIsNil));
  EXPECT_TRUE(forumRequests().empty());
  auto page = value(manager_->requestThreadList(kForum, 0, Type::list(ForumV2SortBy::postTime, 0), false));
  EXPECT_EQ(page.threads.size(), 2u);
  ASSERT_EQ(forumRequests().size(), 1u);
  EXPECT_FALSE(forumRequests()[0].header("Session-Key"));
  auto error = failure(manager_->createThread(kForum, {"T", "C", {}, 0}));
  EXPECT_EQ(error, KWErrorUtility::wrongSessionError());
  // Still only the thread list: the failed createThread has sent nothing.
  EXPECT_EQ(forumRequests().size(), 1u);
}

TEST_F(ForumV2ManagerCacheTest, ThreadWebPage) {
  // The forum ID comes first and the thread ID second, so 5 ends up in `f` and 77 in `t` of the
  // address.
  auto id = ForumV2ThreadIDInit(5, 77);
  auto url = manager_->threadWebURLWithThreadID(*id);
  EXPECT_EQ(url.scheme(), "https");
  EXPECT_EQ(url.host(), "web.forumv2.sg");
  EXPECT_EQ(url.path(), "/article/");
  EXPECT_EQ(url.queryValue("t"), "77");
  EXPECT_EQ(url.queryValue("f"), "5");
  // The flag changes the scheme as well as the host, with no new manager.
  useTest_ = true;
  EXPECT_EQ(manager_->threadWebURL(*id).rootString(), "http://web.forumv2-test.devserver.test");
}

// Adds nothing to the fixture; it gives the write tests a suite of their own.
class ForumV2ManagerWriteTest : public ForumV2ManagerTest {};

// Sends an ad-hoc picture, a link and a library picture in one thread. Two uploads must happen,
// and the three attachments must arrive in the order given, both pictures as plain images.
TEST_F(ForumV2ManagerWriteTest, CreateThreadUploadsItsPicturesFirstAndTellsListeners) {
  auto key = manager_->makeAdhocImageKey(picture());
  EXPECT_EQ(manager_->savedImage(key), images_.at(key.adhocImageStoreKey()));
  assets_["asset-1"] = picture();
  ForumV2ThreadPayload payload{"T", "{{0}}{{1}}{{2}}", {}, 0};
  payload.attachments = ForumV2AttachmentList{ForumV2Attachment::media(ForumV2Media::adhocImage(key)),
                                              ForumV2Attachment::link("https://tolvan.test/x"),
                                              ForumV2Attachment::media(ForumV2Media::albumImage("asset-1"))};
  int posted = 0;
  auto watch = manager_->didUpdatePostedThreads().observe({[&](const Ok&) { ++posted; }});
  auto created = value(manager_->createThread(kForum, payload));
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(uploaded_.size(), 2u);
  auto sent = (*api_->thread(kForum, created.threadID))["attachments"];
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0]["type"], "image");
  EXPECT_EQ(sent[1]["type"], "link");
  EXPECT_EQ(sent[2]["type"], "image");
  // Different addresses show that each picture got the result of its own upload.
  EXPECT_NE(sent[0]["image_url"], sent[2]["image_url"]);
  // A reply carries its pictures as given.
  auto post = value(manager_->createPost(kForum, created.threadID, {"P", {}, 0, {}}));
  // The reply reuses the ad-hoc key from above. The upload count stays at 2, and the server
  // receives the attachment still as an ad-hoc image.
  value(manager_->createReply(
      kForum, created.threadID, post.postID,
      {"R", ForumV2AttachmentList{ForumV2Attachment::media(ForumV2Media::adhocImage(key))}}));
  EXPECT_EQ(uploaded_.size(), 2u);
  EXPECT_EQ(api_->replies(post.postID).at(0)["attachments"][0]["type"], "adhoc_image");
  // A failed upload sends nothing and tells nobody.
  failUploadNumber_ = 3;
  // Two uploads are done by now, so number 3 is the first picture of this attempt. The thread
  // count of 1 below is the thread created earlier.
  EXPECT_EQ(failure(manager_->createThread(kForum, payload)).domain(), "UploadError");
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(api_->threadCount(kForum), 1u);
}

// Goes through the ways a picture can fail: an unknown ad-hoc key, an unknown asset, and an upload
// that answers without an address. Each gives an invalidAttachment error or its message.
TEST_F(ForumV2ManagerWriteTest, PicturesThatCannotBeUploaded) {
  struct Case {
    ForumV2Media media;
    const char* message;
  } cases[] = {{ForumV2Media::adhocImage({platform::UUID::random()}), "saved Image not found"},
               {ForumV2Media::albumImage("missing"), "KWAsset not found"}};
  for (const auto& c : cases) {
    auto error = ForumV2Error::fromError(failure(manager_->uploadMedia(c.media)));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ForumV2Error::Kind::invalidAttachment);
    EXPECT_EQ(error->message(), c.message);
  }
  uploadsGiveNoURL_ = true;
  auto error = ForumV2Error::fromError(
      failure(manager_->uploadMedia(ForumV2Media::adhocImage(manager_->makeAdhocImageKey(picture())))));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message(), "No URLs after upload");
  // The upload still answers without addresses here, so success shows that a remote picture never
  // gets that far.
  EXPECT_EQ(value(manager_->uploadMedia(ForumV2Media::remoteImage("https://img.tolvan.test/a.png"))).url()[0],
            "https://img.tolvan.test/a.png");
}

TEST_F(ForumV2ManagerWriteTest, PollOptionPicturesUploadInOrderAndOneFailureFailsAll) {
  auto a = manager_->makeAdhocImageKey(picture());
  auto b = manager_->makeAdhocImageKey(picture());
  ForumV2VoteData vote;
  vote.multipleChoice = true;
  vote.validPeriod = 3600;
  // Only A and C have pictures, so B shows whether an option without one keeps its place between
  // two uploads.
  vote.options = {
      {"A", 1, ForumV2Media::adhocImage(a)}, {"B", 2, std::nullopt}, {"C", 3, ForumV2Media::adhocImage(b)}};
  auto out = value(manager_->uploadAttachments(ForumV2AttachmentList{ForumV2Attachment::vote(vote)}));
  ASSERT_EQ(uploaded_.size(), 2u);
  const auto* sent = out[0].voteData();
  ASSERT_TRUE(sent);
  EXPECT_TRUE(sent->multipleChoice);
  EXPECT_EQ(sent->validPeriod, 3600);
  ASSERT_EQ(sent->options.size(), 3u);
  // The numbers in the addresses follow the upload order: A was first and C second.
  EXPECT_EQ(*sent->options[0].media->url(), "https://img.tolvan.test/1.png");
  EXPECT_FALSE(sent->options[1].media);
  EXPECT_EQ(*sent->options[2].media->url(), "https://img.tolvan.test/2.png");
  EXPECT_EQ(sent->options[2].optionID, 3u);
  // Links, tags and polls without pictures pass unchanged, with no upload.
  ForumV2VoteData plain;
  plain.options = {{"X", 1, std::nullopt}};
  ForumV2AttachmentList still{ForumV2Attachment::link("https://tolvan.test"),
                              ForumV2Attachment::tag({9, "nine"}), ForumV2Attachment::vote(plain)};
  EXPECT_EQ(value(manager_->uploadAttachments(still)).size(), 3u);
  EXPECT_EQ(uploaded_.size(), 2u);
  // Two uploads are done, so in the next call A is number 3 and succeeds while C is number 4 and
  // fails. The error of C alone must fail the whole list.
  failUploadNumber_ = 4;
  EXPECT_EQ(
      failure(manager_->uploadAttachments(ForumV2AttachmentList{ForumV2Attachment::vote(vote)})).domain(),
      "UploadError");
}

TEST_F(ForumV2ManagerWriteTest, DeletesReactionsAndPostEdits) {
  // Set back to zero so that only the key requests of the empty deletion are counted.
  keyRequests_ = 0;
  value(manager_->deleteThreads(kForum, {}));
  EXPECT_EQ(keyRequests_, 0);
  EXPECT_TRUE(forumRequests().empty());
  api_->seedThreads(kForum, 3, 7);
  // Leaves only thread 2, which the post and the edits below use.
  value(manager_->deleteThreads(kForum, {1, 3}));
  EXPECT_EQ(api_->threadCount(kForum), 1u);
  // The two deletions are the only requests so far, so each recorded body must carry the reason.
  for (const auto& r : forumRequests()) EXPECT_EQ(r.json()["delete_reason"], "user_deleted");
  auto post = value(manager_->createPost(kForum, 2, {"P", {}, 0, {}}));
  value(manager_->updatePost(kForum, 2, post.postID, {"P2", {}}));
  value(manager_->updateThread(kForum, 2, {"New", "C", {}, 0}));
  EXPECT_EQ((*api_->thread(kForum, 2))["title"], "New");
  // The same reaction is set and taken back, which must leave user 7 with none on this post.
  value(manager_->requestEmotionalAction(kForum, 2, post.postID, EmotionalAction::dislike, true));
  value(manager_->requestEmotionalAction(kForum, 2, post.postID, EmotionalAction::dislike, false));
  EXPECT_TRUE(api_->reactions(7, post.postID).empty());
}

TEST_F(ForumV2ManagerWriteTest, OlderForumBridge) {
  api_->seedThreads(kForum, 1, 8);
  // Making the signal sends nothing yet; the two subscriptions below each start a request.
  auto signal = manager_->requestOldThreadDetailWithForumID(kForum, 1);
  std::vector<KWForumThread> got;
  int ended = 0;
  auto s1 = signal.subscribe([&](const KWForumThread& t) { got.push_back(t); }, {}, [&] { ++ended; });
  auto s2 = signal.subscribe([&](const KWForumThread& t) { got.push_back(t); }, {}, [&] { ++ended; });
  runUntil([&] { return ended == 2; });
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].forumID(), kForum);
  EXPECT_EQ(forumRequests().size(), 2u);  // one request per subscription
  // The requests above have cached thread 1. Thread 2 was never asked for, so it gives nothing.
  ASSERT_TRUE(manager_->cachedOldThreadDetailWithForumID(kForum, 1));
  EXPECT_FALSE(manager_->cachedOldThreadDetailWithForumID(kForum, 2));

  // The last case unfollows at a count of 0, which must stay 0. The order matters for the check
  // after the loop: the final cases are unfollows, so user 7 ends up following nobody.
  struct Case {
    uint64_t count;
    bool follow;
    uint64_t expected;
  } cases[] = {{5, true, 6}, {5, false, 4}, {0, false, 0}};
  for (const auto& c : cases) {
    KWForumThreadBuilder builder(got[0]);
    builder.followerCount = c.count;
    // The thread starts in the opposite state, so the expected value can come only from the call
    // under test.
    builder.isFollowed = !c.follow;
    KWForumThread thread(builder);
    std::optional<KWForumThread> result;
    bool done = false;
    auto s = manager_->requestFollowWithFollowed(c.follow, thread)
                 .subscribe([&](const KWForumThread& t) { result = t; }, {}, [&] { done = true; });
    runUntil([&] { return done; });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->isFollowed(), c.follow);
    EXPECT_EQ(result->followerCount(), c.expected);
    EXPECT_EQ(result->title(), thread.title());
    EXPECT_EQ(result->ownerUserID(), 8u);
  }
  EXPECT_TRUE(api_->followees(7).empty());
}

}  // namespace
}  // namespace tolvan
