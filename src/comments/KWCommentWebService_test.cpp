// The comment web API against the devserver's comment service: bodies,
// cookies, hosts, answers and errors.
#include <gtest/gtest.h>

#include "comments/KWCommentError.h"
#include "comments/KWCommentTestFixture.h"
#include "comments/KWCommentWebService.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;

// The base fixture owns the manager, so the tests use the very service the manager was built with,
// hooks included.
class KWCommentWebServiceTest : public KWCommentTest {
 protected:
  KWCommentWebService& web() { return manager_->webService(); }
};

TEST_F(KWCommentWebServiceTest, ACreateSendsItsScopesTaggedUsersAndNoEmptyAttachments) {
  KWCommentCreateParams params;
  params.objectID = kObject;
  params.content = "hi @Bo";
  params.contentTemplate = "hi {{0}}";
  // Two scopes, but only the first names a user. That is why two scopes are expected in the body
  // below and just one tagged id.
  params.scopes = {{"0", std::make_shared<KWCommentTemplateUser>("0", "user", 10002, "@Bo")},
                   {"1", std::make_shared<KWCommentTemplateScope>()}};
  auto create = KWCommentRequestParamCreate::paramsWithCommentCreate(params, {});
  const uint64_t id = value(web().requestCreateComment(create));
  EXPECT_GT(id, 0u);
  // The devserver records what it received, so the checks look at the request on the wire and not
  // at the parameter object.
  auto sent = requests("comments/create/");
  ASSERT_EQ(sent.size(), 1u);
  const json body = sent[0].json();
  EXPECT_EQ(body["parent_id"], 0);
  EXPECT_EQ(body["uid"], kUser);
  // The key must be absent, not an empty list: no attachments were passed to
  // paramsWithCommentCreate.
  EXPECT_FALSE(body["extra_data"].contains("attachments"));
  EXPECT_EQ(body["extra_data"]["template_scope"].size(), 2u);
  EXPECT_EQ(body["extra_data"]["tagged_uids"], json::array({10002}));
  EXPECT_EQ(sent[0].cookies()["session_key"], "key-10001");
  EXPECT_EQ(sent[0].service, "https");
  // The mention reached the tagged user.
  ASSERT_EQ(service_->notifications(10002).size(), 1u);
  EXPECT_EQ(service_->notifications(10002)[0]["noti_type"], 7);
}

TEST_F(KWCommentWebServiceTest, AGuestSendsNoCookieOrUidWithObjectRequestsButNotificationsStillNameTheUser) {
  // User 0 makes this a guest session; it has to come before the first request, since the session
  // is read when a request is made.
  signIn(0);
  value(web().requestObjectStats(kObject));
  auto stats = requests("objects/stats/get/");
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_FALSE(stats[0].json().contains("uid"));
  EXPECT_FALSE(stats[0].header("Cookie"));
  (void)failure(web().requestUnreadCount(7));
  // The call above fails for a guest, yet its request was sent and recorded, and this body names
  // the user where the statistics body did not.
  EXPECT_TRUE(requests("notifications/unread/get/").at(0).json().contains("uid"));
}

TEST_F(KWCommentWebServiceTest, ServerRefusalsBecomeCommentErrors) {
  // Each row sets one canned answer and the error it must turn into. The delete rows cover status1
  // and the general reply checks; the create rows cover the positive id rule.
  struct Case {
    const char* path;
    json answer;
    const char* domain;
    int64_t code;
  } cases[] = {
      {"comments/delete/", {{"status", 0}}, kKWCommentErrorDomain, 0},
      {"comments/delete/", json::object(), kKWCommentErrorDomain, 0},
      {"comments/delete/", {{"error", "user_banned"}}, kKWCommentErrorDomain, 7},
      {"comments/delete/", {{"error", "brand_new"}}, kKWCommentErrorDomain, 0},
      {"comments/delete/", {{"error", 12}}, kKWCommentErrorDomain, 0},
      {"comments/delete/", json::array({1}), "com.quorvalen.tolvan", 3},
      // An answer without a positive id makes no comment.
      {"comments/create/", {{"comment_id", 0}}, kKWCommentErrorDomain, 0},
      {"comments/create/", json::object(), kKWCommentErrorDomain, 0},
  };
  for (const auto& c : cases) {
    // Set before the request is made, and replaced by the next row that uses the same path.
    service_->setAnswer(c.path, c.answer);
    platform::Error e;
    // The two paths need different calls because they give back different types; the error is
    // compared in the same way for both.
    if (std::string(c.path) == "comments/create/") {
      KWCommentRequestParamCreate p;
      p.objectID = kObject;
      e = failure(web().requestCreateComment(p));
    } else {
      e = failure(web().requestDeleteComment(1, kObject, false));
    }
    EXPECT_EQ(e.domain(), c.domain) << c.answer.dump();
    EXPECT_EQ(e.code(), c.code) << c.answer.dump();
  }
  // The list itself is well formed, but its one entry has text that is no number as its id. The
  // whole page must fail instead of dropping the entry.
  service_->setAnswer("comments/get/", {{"comment_list", json::array({{{"comment_id", "x"}}})}});
  EXPECT_EQ(failure(web().requestCommentArr(kObject, 0, 0, 20, 2)).code(),
            KWErrorUtility::deserializingErrorWithInfo(nullptr).code());
}

TEST_F(KWCommentWebServiceTest, AnIdsRegionPicksItsHostOnlyWhenItIsAnAppRegion) {
  // Only the URL is derived here and nothing is sent. "tw" and "th" are app regions with hosts of
  // their own, and the host's region part need not equal the code, as "in.th" shows.
  EXPECT_EQ(web().commentServiceURLForThreadID(std::string("tw_1_forum_2"))->absoluteString(),
            "https://comments-tw.devserver.test/api");
  EXPECT_EQ(web().commentServiceURLForThreadID(std::string("th_1_forum_2"))->absoluteString(),
            "https://comments-in.th.devserver.test/api");
  // Not one of ours: the hub's region, so the cookie stays with our hosts.
  EXPECT_EQ(web().commentServiceURLForThreadID(std::string("ev_1_forum_2"))->absoluteString(),
            "https://comments-sg.devserver.test/api");
  // Looks close to a known region, but "sgp" must match as a whole code and so falls back like
  // "ev".
  EXPECT_EQ(web().commentServiceURLForThreadID(std::string("sgp_1_forum_2"))->absoluteString(),
            "https://comments-sg.devserver.test/api");
  // Switched on the same service object, which shows that the setting is read per call. The test
  // host no longer carries the region.
  useTest_ = true;
  EXPECT_EQ(web().commentServiceURLForThreadID(std::string("tw_1_testforum_2"))->absoluteString(),
            "https://comments-test.devserver.test/api");
}

TEST_F(KWCommentWebServiceTest, ABanNamesTheObjectsAppAndTypeAndCutsItsDuration) {
  // The user needs the admin role for app 7 before the ban, and the role check at the end relies
  // on it too.
  service_->setAdmin(kUser, 7, true);
  // 30 days are 30 * 86400 = 2592000 seconds; the extra 0.9 must be cut, not rounded up to
  // 2592001.
  value(web().requestCommentBan(10002, kObject, 30 * 86400 + 0.9));
  const json body = requests("user/ban/").at(0).json();
  EXPECT_EQ(body["recovery_time"], 2592000);
  EXPECT_EQ(body["region"], "SG");
  EXPECT_EQ(body["app_id"], 7);
  EXPECT_EQ(body["resource_type"], "forum");
  EXPECT_TRUE(service_->isBanned(10002, 7, "forum"));
  EXPECT_EQ(value(web().requestCommentAdminCheck({kUser, std::string("SG"), 7, std::string("forum")})),
            std::optional<bool>(true));
}

TEST_F(KWCommentWebServiceTest, PlainHTTPIsRefused) {
  auto& map = platform::net::hostMap();
  // Points port 80 of a made-up host at the devserver's plain port, so the request really arrives
  // there unencrypted.
  map.add("plain.devserver.test", 80, {"127.0.0.1", server().port("http")});
  // Passes its own base, because the URLs the service derives for itself would be HTTPS.
  auto e = failure(web().requestCommentAPI(platform::URL::parse("http://plain.devserver.test/api"),
                                           "comments/get/", json{{"obj_id", kObject}}));
  EXPECT_EQ(e.code(), 2);  // HTTP 403
}

}  // namespace
}  // namespace tolvan::testing
