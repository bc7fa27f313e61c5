/*
 * Runs the web service against a fake forum server from the fixture and checks both sides: the
 * records that come back, and the requests that the server saw. The fixture's api_ holds the
 * server's state, so a test seeds or forces answers first, sends requests, then reads the state or
 * forumRequests(). The tests cover the choice of host, each endpoint's method and path, the
 * handling of the session key, and the translation of error answers. The long endpoint test is one
 * sequence in which later calls use ids made by earlier ones.
 */
#include "forumv2/ForumV2WebService.h"

#include <gtest/gtest.h>

#include "forumv2/ForumV2ApiTestFixture.h"
#include "forumv2/ForumV2Error.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using testing::ForumV2ApiTest;

class ForumV2WebServiceTest : public ForumV2ApiTest {
 protected:
  // The service and the test share one flag on the heap: the lambda reads it at each request, so a
  // test can flip *useTest_ after the service was built. A second call makes a new flag, and the
  // earlier service keeps its own.
  std::shared_ptr<ForumV2WebService> service(bool test = false) {
    auto flag = std::make_shared<bool>(test);
    useTest_ = flag;
    return std::make_shared<ForumV2WebService>([flag] { return *flag; });
  }
  // Null until service() has been called, so call that before dereferencing it.
  std::shared_ptr<bool> useTest_;
};

TEST_F(ForumV2WebServiceTest, BaseURLPicksTheRegionalLiveHostOrTheTestHost) {
  auto web = service();
  struct Case {
    const char* region;
    const char* base;
  } cases[] = {{"TH", "http://forumv2.region.in.th"},
               {"ID", "http://forumv2.region.co.id"},
               {"VN", "http://forumv2.region.vn"},
               {"SG", "http://forumv2.region.sg"},
               // A region code that cannot join a host name falls back to the test host.
               {"S G/", "https://forumv2-test.devserver.test/"}};
  // The live bases come back without a closing slash, the fallback to the test host with one.
  for (const auto& c : cases) EXPECT_EQ(web->baseURL(c.region).absoluteString(), c.base) << c.region;
  *useTest_ = true;
  // With the switch on the region no longer matters, for those with a live case above as for PH,
  // which has none.
  for (const char* region : {"TH", "SG", "PH"})
    EXPECT_EQ(web->baseURL(region).absoluteString(), "https://forumv2-test.devserver.test/");
  // The test base already ends with a slash, so this also shows that none is doubled before "api".
  EXPECT_EQ(web->requestURL("SG", 5, "/me/drafts/").absoluteString(),
            "https://forumv2-test.devserver.test/api/forum/forums/5/me/drafts/");
}

// Every endpoint once, on the live host of a region: method, path, what is
// sent, the session header, and the forum id stamped on threads and drafts.
TEST_F(ForumV2WebServiceTest, EveryEndpointOnTheRegionalHost) {
  auto web = service();
  // Seeding comes before any request, since the reads below expect exactly this content.
  api_->seedThreads(kForum, 3, 8);
  api_->setCategories(kForum, {{{"id", 2}, {"name", "News"}}});
  api_->setStickies(kForum, {{{"title", "Rules"}, {"link_url", "https://forum.tolvan.test/rules"}}});
  api_->setTopic(kForum, {{"link_url", "https://forum.tolvan.test/t"},
                          {"image_url", "https://forum.tolvan.test/t.png"},
                          {"title", "Weekly"},
                          {"post_count", 0},
                          {"post_list", nlohmann::json::array()}});
  api_->setSpecialUsers(kForum, {8, 9});
  const std::string region = "TH";
  // The server knows this key as user 7, which is why the status answers uid 7 and why followees
  // and reactions are looked up for 7.
  const std::string key = "key-u7";

  EXPECT_EQ(value(web->requestUserStatus({kForum, key}, region)).uid, 7u);
  // Three threads are seeded and the limit is 2, so the page is full and the next offset is 0 + 2
  // = 2.
  ForumV2ThreadListParams listParams(kForum, 0, 2);
  listParams.sessionKey = key;
  auto page = value(web->requestThreadList(listParams, region));
  ASSERT_EQ(page.threads.size(), 2u);
  EXPECT_EQ(page.threads[0].forumID, kForum);
  EXPECT_EQ(page.nextOffset, 2u);
  // The text matches one of the three seeded threads, so a server that ignored the body would give
  // a different count.
  ForumV2ThreadSearchParams searchParams{kForum, key, {0, 20, "Thread 2"}};
  auto found = value(web->requestThreadSearch(searchParams, region));
  ASSERT_EQ(found.threads.size(), 1u);
  EXPECT_EQ(found.threads[0].forumID, kForum);
  ForumV2ThreadCreateParams create{{"Title", "Body", {}, 2}, kForum, key};
  // This id is used by the update, the detail, the post, the reply, the reactions and the closing
  // delete, so the thread has to live until the end.
  uint64_t threadID = value(web->requestThreadCreate(create, region)).threadID;
  EXPECT_TRUE(api_->thread(kForum, threadID));
  value(web->requestThreadUpdate({{"New title", "Body", {}, 2}, kForum, threadID, key}, region));
  // Checks the server's own copy, because an update answers no more than a success.
  EXPECT_EQ((*api_->thread(kForum, threadID))["title"], "New title");
  auto detail = value(web->requestThreadDetail({kForum, threadID, key}, region));
  EXPECT_EQ(detail.forumID, kForum);
  EXPECT_EQ(detail.title, "New title");
  auto post = value(web->requestPostCreate({{"Post", {}, 0, {}}, kForum, threadID, key}, region));
  value(web->requestPostUpdate({{"Edited", {}}, kForum, threadID, post.postID, key}, region));
  EXPECT_EQ(api_->posts(kForum, threadID).at(0)["content"], "Edited");
  value(web->requestReplyCreate({key, post.postID, threadID, kForum, {"Reply", {}}}, region));
  EXPECT_EQ(api_->replies(post.postID).size(), 1u);
  // The public reads are sent with no key, which the header check further down relies on.
  EXPECT_EQ(value(web->requestStickyList({kForum, std::nullopt}, region)).stickyThreads.size(), 1u);
  EXPECT_EQ(value(web->requestTopic({kForum, std::nullopt}, region)).title, "Weekly");
  EXPECT_EQ(value(web->requestSpecialUsers({kForum, std::nullopt}, region)).userIDs,
            (std::vector<uint64_t>{8, 9}));
  EXPECT_EQ(value(web->requestCategoryList({kForum, std::nullopt}, region)).categories.size(), 1u);
  // The follow has to come before the two reads after it: they expect user 8 among the followees,
  // and user 8 with one follower.
  value(web->requestFollow({kForum, key, {8}}, true, region));
  EXPECT_EQ(api_->followees(7), (std::set<uint64_t>{8}));
  EXPECT_EQ(value(web->requestFollowees({kForum, key}, region)).followees.at(0).uid, 8u);
  auto followers = value(web->requestFollowers({region, key, kForum, {8}}));
  ASSERT_EQ(followers.followerList.size(), 1u);
  EXPECT_TRUE(followers.followerList[0].isFollowed);
  EXPECT_EQ(followers.followerList[0].followerCount, 1u);
  // Undoes the follow, after the reads that needed it.
  value(web->requestFollow({kForum, key, {8}}, false, region));
  EXPECT_TRUE(api_->followees(7).empty());
  EXPECT_EQ(value(web->requestEmotionalActions({key, kForum, threadID, post.postID, {EmotionalAction::like}},
                                               true, region))
                .status,
            "added");
  EXPECT_EQ(api_->reactions(7, post.postID), (std::set<std::string>{"like"}));
  // Removing a reaction: a body-less success is a success.
  value(web->requestEmotionalActions({key, kForum, threadID, post.postID, {EmotionalAction::like}}, false,
                                     region));
  EXPECT_TRUE(api_->reactions(7, post.postID).empty());
  // The new draft's id arrives in the threadID field, as drafts use the thread's response type.
  uint64_t draftID = value(web->requestDraftCreate({{"Draft", "D", {}, 0}, kForum, key}, region)).threadID;
  value(web->requestDraftUpdate({{"Draft 2", "D", {}, 0}, kForum, draftID, key}, region));
  auto ids = value(web->requestDraftIDList(ForumV2DraftIDListParamsInit(kForum, key), region));
  ASSERT_EQ(ids.drafts.size(), 1u);
  EXPECT_EQ(ids.drafts[0].draftID, draftID);
  // Asks for the full draft by the id that the id list just returned; the title "Draft 2" shows
  // that the update reached the server.
  auto infos = value(web->requestDraftInfos(
      ForumV2DraftInfosParamsInit(kForum, key, ForumV2DraftIDsText({draftID})), region));
  ASSERT_EQ(infos.response.drafts.size(), 1u);
  EXPECT_EQ(infos.response.drafts[0].forumID, kForum);
  EXPECT_EQ(infos.response.drafts[0].title, "Draft 2");
  value(web->requestDraftDelete(
      ForumV2DraftDeleteParamsInit(kForum, draftID, key,
                                   ForumV2DeletePayload(ForumV2DeleteReason::invalidDraft)),
      region));
  EXPECT_EQ(api_->draftDeleteReasons(), (std::vector<std::string>{"invalid_draft"}));
  value(web->requestThreadDelete({kForum, threadID, key, {}}, region));
  EXPECT_FALSE(api_->thread(kForum, threadID));

  auto requests = forumRequests();
  // 25 is the number of calls made above, with follow and unfollow, and adding and removing a
  // reaction, counted separately. It is an ASSERT because the fixed indexes used below would run
  // past a shorter list.
  ASSERT_EQ(requests.size(), 25u);
  for (const auto& r : requests) {
    EXPECT_EQ(r.header("Host").value_or(""), "forumv2.region.in.th") << r.target;
    // The key goes in the header only, never in the query.
    EXPECT_EQ(r.query.find("session"), std::string::npos) << r.target;
    // Looks for the value as well as the name, so a key sent under some other parameter name would
    // be caught too.
    EXPECT_EQ(r.query.find(key), std::string::npos) << r.target;
    EXPECT_FALSE(r.header("X-Fields")) << r.target;
  }
  // The public reads went out without a key, the rest with it.
  std::vector<std::string> methodAndPath;
  for (const auto& r : requests) {
    // Cuts the common prefix by its length, which fits because kForum is 12:
    // "/api/forum/forums/12/threads" leaves "/threads".
    methodAndPath.push_back(r.method + " " + r.path.substr(std::string("/api/forum/forums/12").size()));
    // These four endings belong to the calls made with nullopt as key. A new call without a key
    // has to be added here, or its missing header counts as a failure.
    const bool keyless = r.path.ends_with("/sticky") || r.path.ends_with("/topic") ||
                         r.path.ends_with("/special/list") || r.path.ends_with("/category/list");
    EXPECT_EQ(r.header("Session-Key").value_or(""), keyless ? "" : key) << r.target;
  }
  const std::string t = "/threads/" + std::to_string(threadID);
  const std::string p = t + "/posts/" + std::to_string(post.postID);
  const std::string d = "/drafts/" + std::to_string(draftID);
  // In the order of the calls, so adding or moving a call shifts this list and the indexes below:
  // 5 is the detail, 13 the follow, 15 the followers, 16 the unfollow and 23 the draft's delete.
  // The two equal "/me/drafts/" entries are the id list and the full drafts.
  EXPECT_EQ(methodAndPath, (std::vector<std::string>{"GET /users/status",
                                                     "GET /threads",
                                                     "POST /threads/search",
                                                     "POST /threads",
                                                     "PUT " + t,
                                                     "GET " + t,
                                                     "POST " + t + "/posts",
                                                     "PUT " + p,
                                                     "POST " + p + "/replies",
                                                     "GET /sticky",
                                                     "GET /topic",
                                                     "GET /users/special/list",
                                                     "GET /category/list",
                                                     "POST /follows",
                                                     "GET /followees",
                                                     "GET /followers",
                                                     "DELETE /follows",
                                                     "POST " + p + "/actions",
                                                     "DELETE " + p + "/actions",
                                                     "POST /drafts",
                                                     "PUT " + d,
                                                     "GET /me/drafts/",
                                                     "GET /me/drafts/",
                                                     "DELETE " + d,
                                                     "DELETE " + t}));
  // What each kind of request carried.
  EXPECT_EQ(requests[1].queryParams(),
            (std::map<std::string, std::string>{{"forum_id", "12"}, {"offset", "0"}, {"limit", "2"}}));
  EXPECT_EQ(requests[5].query, "");  // the detail sends nothing
  EXPECT_EQ(requests[5].body, "");
  EXPECT_EQ(requests[15].queryParams().at("target_uids"), "8");
  EXPECT_EQ(requests[16].json(), (nlohmann::json{{"followee_uid", 8}}));  // unfollow: the follow's body
  EXPECT_EQ(requests[13].json(), requests[16].json());
  // The reason given as an enum value goes out as its wire text, in the body of the DELETE.
  EXPECT_EQ(requests[23].json()["delete_reason"], "invalid_draft");
  EXPECT_EQ(requests[23].json()["notify_owner"], false);
}

TEST_F(ForumV2WebServiceTest, TheSessionKeyNeverReachesALogLine) {
  auto web = service();
  // A long and distinctive key, so finding it in the log could not be a coincidence.
  api_->addSession("secret-key-0123456789", 7);
  api_->seedThreads(kForum, 1);
  // Capturing has to start before the requests, or their lines would be missed.
  KWLogCapture log;
  ForumV2ThreadListParams params(kForum, 0, 20);
  params.sessionKey = "secret-key-0123456789";
  value(web->requestThreadList(params, "SG"));
  // Forces a 500 so that the lines logged for a failure are checked as well as those for a
  // success.
  api_->setAnswer("GET", "/threads", 500, {{"message", "error_server"}}, 1);
  failure(web->requestThreadList(params, "SG"));
  // Without this, an empty capture would satisfy the next check.
  EXPECT_FALSE(log.lines().empty());
  EXPECT_FALSE(log.contains("secret-key-0123456789"));
  // Shows that the key really was sent, so its absence from the log means something.
  EXPECT_EQ(forumRequests().back().header("Session-Key"), "secret-key-0123456789");
}

TEST_F(ForumV2WebServiceTest, TheTestSwitchSendsEveryRequestToTheTestHost) {
  auto web = service(true);
  api_->seedThreads(kForum, 1);
  // Two regions that have live hosts of their own, to show that the switch overrides both.
  value(web->requestThreadList(ForumV2ThreadListParams(kForum, 0, 20), "VN"));
  value(web->requestThreadDetail({kForum, 1, std::nullopt}, "TH"));
  for (const auto& r : forumRequests()) {
    EXPECT_EQ(r.service, "https");
    EXPECT_EQ(r.header("Host").value_or(""), "forumv2-test.devserver.test");
    EXPECT_FALSE(r.header("Session-Key"));  // the optional key was absent
  }
}

TEST_F(ForumV2WebServiceTest, EmptyListKeepsItsOtherFields) {
  auto web = service();
  ForumV2ThreadListParams params(kForum, 40, 20);
  params.authorID = 99;
  // No threads were seeded, so the server has nothing to list. The answer still decodes as a page,
  // and its next offset is 0, not a value worked out from the requested offset of 40.
  auto page = value(web->requestThreadList(params, "SG"));
  EXPECT_TRUE(page.threads.empty());
  EXPECT_EQ(page.nextOffset, 0u);
  EXPECT_EQ(page.threadCount, 0u);
}

TEST_F(ForumV2WebServiceTest, DeletesOfWhatIsGoneSucceed) {
  auto web = service();
  // Neither 4040 nor 4041 was ever created and user 8 was never followed, yet each call has to end
  // in a success, so a repeated delete does no harm.
  value(web->requestThreadDelete({kForum, 4040, "key-u7", {}}, "SG"));
  value(web->requestDraftDelete(ForumV2DraftDeleteParamsInit(kForum, 4041, "key-u7", {}), "SG"));
  value(web->requestFollow({kForum, "key-u7", {8}}, false, "SG"));
  for (const auto& r : forumRequests()) EXPECT_EQ(r.method, "DELETE");
}

TEST_F(ForumV2WebServiceTest, ErrorAnswers) {
  auto web = service();
  api_->seedThreads(kForum, 1);
  // The last three cases each miss the forum's error format in one way: a message in the wrong
  // case, the text under "error" instead of "message", and a body that is no object. Each has to
  // keep the web layer's error with its HTTP status.
  struct Case {
    int status;
    nlohmann::json body;
    std::optional<ForumV2ServerErrorMessage> server;  // else the web layer's error for the status
  } cases[] = {
      {403, {{"message", "ERROR_USER_BAN"}}, ForumV2ServerErrorMessage::banned},
      {403, {{"message", "error_user_no_permission"}}, ForumV2ServerErrorMessage::permissionDenined},
      {403, {{"message", "error_user_ban"}}, std::nullopt},
      {500, {{"error", "ERROR_USER_BAN"}}, std::nullopt},
      {502, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    api_->setAnswer("GET", "/threads/1", c.status, c.body, 1);
    auto error = failure(web->requestThreadDetail({kForum, 1, "key-u7"}, "SG"));
    auto forumError = ForumV2Error::fromError(error);
    if (c.server) {
      // Stops the test before the dereferences below when no forum error was recognised.
      ASSERT_TRUE(forumError) << error.describe();
      EXPECT_EQ(forumError->kind(), ForumV2Error::Kind::server);
      EXPECT_EQ(forumError->serverMessage(), c.server);
    } else {
      EXPECT_FALSE(forumError);
      EXPECT_EQ(KWErrorUtility::httpStatusOfError(error), c.status) << error.describe();
    }
  }
  // A banned user's write, as the server answers it.
  api_->setBanned(7, true);
  // Here the server itself refuses the write of a banned user, where the cases above use forced
  // answers.
  auto banned =
      ForumV2Error::fromError(failure(web->requestThreadCreate({{"T", "C", {}, 0}, kForum, "key-u7"}, "SG")));
  ASSERT_TRUE(banned);
  EXPECT_EQ(banned->serverMessage(), ForumV2ServerErrorMessage::banned);
  // A success whose body is not the record fails with the decoding error.
  api_->setAnswer("GET", "/threads/1", 200, {{"thread_id", "x"}}, 1);
  // The id is text where the record needs a number. The status is 200, so the failure comes from
  // decoding and must not be taken for a forum error.
  EXPECT_FALSE(ForumV2Error::fromError(failure(web->requestThreadDetail({kForum, 1, "key-u7"}, "SG"))));
}

}  // namespace
}  // namespace tolvan
