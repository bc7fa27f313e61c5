// A Forum V2 poll counts one vote per person while it runs, and the thread
// page shows what the forum holds: the poll's options to tap before the
// person has voted, the counts after, and the thread's likes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/DemoForumV2ThreadActions.h"
#include "devserver/DemoForumV2ThreadPage.h"
#include "devserver/DevServer.h"
#include "devserver/ForumV2Api.h"
#include "devserver/HttpRouter.h"
#include "platform/testing/PlatformTest.h"

namespace devserver {
namespace {

using nlohmann::json;
using Outcome = ForumV2Api::VoteOutcome;

class DemoForumV2ThreadActionsTest : public platform::testing::PlatformTest {
 protected:
  static constexpr uint64_t kForum = 701, kAlice = 1, kBob = 2;

  void SetUp() override {
    PlatformTest::SetUp();
    api_ = ForumV2Api::install(server_);
    DemoForumV2ThreadPage::install(server_);
  }
  // A thread with a poll of options 1 to 3 running for a day.
  void putPoll(uint64_t id, bool several, int64_t createdAgo = 60, int64_t period = 86400) {
    json thread = api_->makeThread(id, 10002, "Poll " + std::to_string(id));
    thread["create_time"] = thread["create_time"].get<int64_t>() - createdAgo;
    json options = json::array();
    for (uint32_t o = 1; o <= 3; ++o)
      options.push_back({{"content", "<Option " + std::to_string(o) + ">"}, {"option_id", o}});
    // Posted polls hold their attachments as the editor's JSON text.
    thread["attachments"] = json::array({{{"type", "vote"},
                                          {"options", options},
                                          {"multiple_choice", several},
                                          {"valid_period", period}}})
                                .dump();
    api_->putThread(kForum, thread);
  }
  uint64_t count(uint64_t thread, uint32_t option) {
    const auto t = api_->thread(kForum, thread);
    for (const auto& stat : (*t)["vote_result"]["option_stats"])
      if (stat["option_id"] == option) return stat["voted_count"];
    return 0;
  }
  HttpResponse post(const std::string& path, const json& body) {
    HttpRequest request;
    request.service = "https";
    request.method = "POST";
    request.path = request.target = path;
    request.body = body.dump();
    request.headers.set("Content-Type", "application/json");
    request.headers.set("Cookie", "sso_key=sso-unknown");
    return server_.router().dispatch(request);
  }

  DevServer server_;
  std::shared_ptr<ForumV2Api> api_;
};

TEST_F(DemoForumV2ThreadActionsTest, AVoteCountsOncePerPersonWhileThePollRuns) {
  putPoll(1, false);
  putPoll(2, true);
  putPoll(3, false, /*createdAgo=*/86400);  // ended this very second
  api_->putThread(kForum, api_->makeThread(4, 10002, "No poll"));
  struct Case {
    uint64_t thread, uid;
    std::vector<uint32_t> options;
    Outcome outcome;
  };
  const Case cases[] = {
      {1, kAlice, {}, Outcome::BadChoice},
      {1, kAlice, {1, 2}, Outcome::BadChoice},  // one choice only
      {1, kAlice, {9}, Outcome::BadChoice},
      {1, kAlice, {2}, Outcome::Counted},
      {1, kAlice, {3}, Outcome::AlreadyVoted},
      {1, kBob, {2, 2}, Outcome::Counted},  // the same option twice is one choice
      {2, kAlice, {1, 3}, Outcome::Counted},
      {3, kAlice, {1}, Outcome::Ended},
      {4, kAlice, {1}, Outcome::NoPoll},
      {5, kAlice, {1}, Outcome::NoThread},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "thread " << c.thread << ", uid " << c.uid);
    EXPECT_EQ(api_->vote(kForum, c.thread, c.uid, c.options), c.outcome);
  }
  EXPECT_EQ((*api_->thread(kForum, 1))["vote_result"]["voted_uids_count"], 2);
  EXPECT_EQ(count(1, 1), 0u);
  EXPECT_EQ(count(1, 2), 2u);
  // A multiple-choice vote is one voter with a vote for each option.
  EXPECT_EQ((*api_->thread(kForum, 2))["vote_result"]["voted_uids_count"], 1);
  EXPECT_EQ(count(2, 1), 1u);
  EXPECT_EQ(count(2, 3), 1u);
  // Each person sees their own choices, nobody else's.
  EXPECT_EQ((*api_->thread(kForum, 2, kAlice))["vote_result"]["user_option_ids"], json::array({1, 3}));
  EXPECT_EQ((*api_->thread(kForum, 2, kBob))["vote_result"]["user_option_ids"], json::array());
  EXPECT_FALSE(api_->thread(kForum, 3)->contains("vote_result"));
}

TEST_F(DemoForumV2ThreadActionsTest, ThePageOffersThePollUntilThePersonVotedThenShowsTheCounts) {
  putPoll(1, false);
  const auto before =
      DemoForumV2ThreadPage::html(*api_->thread(kForum, 1, kAlice), "127.0.0.1:4443", {}, {}, kForum);
  EXPECT_NE(before.find("<button class=\"option\" data-act=\"option\" data-option=\"2\"><span class=\"text\">"
                        "&lt;Option 2&gt;</span></button>"),
            std::string::npos)
      << before;
  EXPECT_NE(before.find("0 voters &middot; Ends in 1 day"), std::string::npos) << before;
  // The thread's comment bar: its object in the demo region and game.
  EXPECT_NE(before.find("\"object\":\"sg_7_forum_1\""), std::string::npos) << before;

  ASSERT_EQ(api_->vote(kForum, 1, kAlice, {2}), Outcome::Counted);
  const auto mine = DemoForumV2ThreadPage::pollHTML(*api_->thread(kForum, 1, kAlice));
  EXPECT_EQ(mine.find("data-act=\"option\""), std::string::npos) << mine;
  EXPECT_NE(mine.find("&lt;Option 2&gt; &#x2713;</span><span class=\"count\">1 &middot; 100%"),
            std::string::npos)
      << mine;
  EXPECT_NE(mine.find("1 voter &middot; Ends in 1 day &middot; You voted"), std::string::npos) << mine;
  // Bob has not voted: he still gets the options to tap.
  EXPECT_NE(DemoForumV2ThreadPage::pollHTML(*api_->thread(kForum, 1, kBob)).find("data-act=\"option\""),
            std::string::npos);
  // A multiple-choice poll asks for its choices first, then the vote.
  putPoll(2, true);
  EXPECT_NE(DemoForumV2ThreadPage::pollHTML(*api_->thread(kForum, 2, kBob)).find("data-act=\"cast\""),
            std::string::npos);
  // An ended poll shows its counts to everybody.
  putPoll(3, false, 2 * 86400);
  const auto ended = DemoForumV2ThreadPage::pollHTML(*api_->thread(kForum, 3, kBob));
  EXPECT_EQ(ended.find("data-act"), std::string::npos) << ended;
  EXPECT_NE(ended.find("0 voters &middot; Ended"), std::string::npos) << ended;
}

TEST_F(DemoForumV2ThreadActionsTest, ALikeIsOnePersonsAndThePagesPostsNeedTheSignOnCookie) {
  api_->putThread(kForum, api_->makeThread(1, 10002, "Liked"));
  ASSERT_TRUE(api_->setThreadLiked(kForum, 1, kAlice, true));
  ASSERT_TRUE(api_->setThreadLiked(kForum, 1, kAlice, true));  // once per person
  EXPECT_NE(DemoForumV2ThreadPage::likeHTML(*api_->thread(kForum, 1, kAlice)).find("Liked &middot; 1"),
            std::string::npos);
  EXPECT_NE(DemoForumV2ThreadPage::likeHTML(*api_->thread(kForum, 1, kBob))
                .find("data-liked=\"0\">&#x2661; Like &middot; 1"),
            std::string::npos);
  ASSERT_TRUE(api_->setThreadLiked(kForum, 1, kAlice, false));
  EXPECT_EQ((*api_->thread(kForum, 1))["stats"]["like_count"], 0);
  EXPECT_FALSE(api_->setThreadLiked(kForum, 9, kAlice, true));

  // A cookie the messenger never issued is nobody's: the page asks the app
  // to sign in.
  putPoll(2, false);
  for (const char* path : {DemoForumV2ThreadActions::kVotePath, DemoForumV2ThreadActions::kLikePath}) {
    const auto answer = post(path, {{"f", kForum}, {"t", 2}, {"option_ids", {1}}, {"like", true}});
    EXPECT_EQ(answer.status, 401) << path;
    EXPECT_NE(answer.body.find("error_session"), std::string::npos) << answer.body;
  }
  EXPECT_EQ((*api_->thread(kForum, 2))["stats"]["like_count"], 0);
  EXPECT_FALSE(api_->thread(kForum, 2)->contains("vote_result"));
}

}  // namespace
}  // namespace devserver
