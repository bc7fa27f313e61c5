#include "forum/KWForumWebService.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "forum/KWForumApiTestFixture.h"
#include "forum/KWForumError.h"
#include "platform/ui/Image.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;

class KWForumWebServiceTest : public KWForumApiTest {
 protected:
  void SetUp() override {
    KWForumApiTest::SetUp();
    KWForumWebService::Hooks hooks;
    hooks.useTestServers = [this] { return useTest_; };
    hooks.loadAsset = [this](const std::string& id) {
      auto it = assets_.find(id);
      return rx::SignalProducer<KWImageOrAsset::ImagePtr>::value(it == assets_.end() ? nullptr : it->second);
    };
    service_ = std::make_shared<KWForumWebService>(hooks);
  }

  KWForumThreadListParams listParams(std::optional<std::string> key = std::nullopt) {
    KWForumThreadListParams p;
    p.forumID = kForum;
    p.limit = 20;
    p.region = "SG";
    p.sessionKey = std::move(key);
    return p;
  }

  static KWImageOrAsset::ImagePtr picture(int w, int h) {
    return platform::ui::Image::solid(platform::ui::Color::green(),
                                      {static_cast<double>(w), static_cast<double>(h)});
  }

  bool useTest_ = true;
  std::map<std::string, KWImageOrAsset::ImagePtr> assets_;
  std::shared_ptr<KWForumWebService> service_;
};

TEST_F(KWForumWebServiceTest, HostsAreHttpsInBothEnvironmentsAndTheLiveHostTakesTheDomainCode) {
  EXPECT_EQ(service_->forumURLForRegion("TH").absoluteString(), "https://forum-test.devserver.test");
  useTest_ = false;
  EXPECT_EQ(service_->forumURLForRegion("TH").absoluteString(), "https://forum-in.th.devserver.test");
  EXPECT_EQ(service_->forumURLForRegion("SG").absoluteString(), "https://forum-sg.devserver.test");
  api_->seedThreads(kForum, 3, 7);
  auto page = value(service_->requestThreadListWithParams(listParams()));
  ASSERT_TRUE(page.threads);
  EXPECT_EQ(page.threads->size(), 3u);
  EXPECT_EQ(lastRequest()->header("Host"), "forum-sg.devserver.test");
}

TEST_F(KWForumWebServiceTest, TheSessionKeyGoesAsTheCookieOnlyAndTheDraftListAsksThroughTheFieldMask) {
  api_->seedThreads(kForum, 1, 7);
  (void)value(service_->requestThreadListWithParams(listParams()));
  auto guest = lastRequest();
  EXPECT_FALSE(guest->header("Cookie"));
  EXPECT_EQ(guest->header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(guest->queryParams()["forum_id"], "12");
  EXPECT_EQ(guest->queryParams()["limit"], "20");

  api_->putDraft(7, kForum, {{"thread_id", 31}, {"title", "d"}, {"update_time", 1700000000}});
  auto drafts = value(service_->requestUserDraftList(kForum, std::string("key-u7"), "SG"));
  auto sent = lastRequest();
  EXPECT_EQ(sent->header("Cookie"), "session_key=key-u7");
  EXPECT_EQ(sent->header("X-Fields"), "drafts{update_time,id}");
  EXPECT_EQ(sent->queryParams()["filter"], "1");
  EXPECT_EQ(sent->query.find("key-u7"), std::string::npos);
  EXPECT_EQ(drafts.forumID, kForum);
  ASSERT_EQ(drafts.drafts.size(), 1u);
  EXPECT_EQ(drafts.drafts[0].threadID, 31u);

  // A key that a cookie cannot carry is not sent (the request goes as a guest's).
  platform::net::URLRequest request;
  KWForumWebService::addSessionKeyCookie(std::string("a;b=c"), request);
  EXPECT_FALSE(request.header("Cookie"));
  request.setHeader("Cookie", "other=1");
  KWForumWebService::addSessionKeyCookie(std::string("k"), request);
  EXPECT_EQ(request.header("Cookie"), "other=1; session_key=k");
}

TEST_F(KWForumWebServiceTest, ListsPageByTwentyAndCarryTheirRequest) {
  api_->seedThreads(kForum, 45, 7);
  auto first = value(service_->requestThreadListWithParams(listParams()));
  EXPECT_EQ(first.threads->size(), 20u);
  EXPECT_EQ(first.nextStart, 20u);
  EXPECT_EQ(first.forumID, kForum);
  EXPECT_EQ(first.threads->front().forumID(), kForum);
  auto p = listParams();
  p.start = 40;
  auto last = value(service_->requestThreadListWithParams(p));
  EXPECT_EQ(last.threads->size(), 5u);
  EXPECT_EQ(last.nextStart, 0u);
  EXPECT_EQ(last.start, 40u);

  p = listParams();
  p.authorUserID = 7;
  EXPECT_EQ(value(service_->requestThreadListWithParams(p)).threadCount, 45u);

  api_->putThread(kForum,
                  {{"thread_id", 900}, {"author_uid", 8}, {"title", "tagged"}, {"tags", json::array({5})}});
  KWForumThreadListByTagParams t;
  t.forumID = kForum;
  t.tagDisplayID = 5;
  t.type = 2;
  t.size = 20;
  t.region = "SG";
  auto tagged = value(service_->requestThreadsListByTagWithParams(t));
  ASSERT_EQ(tagged.threads->size(), 1u);
  EXPECT_EQ(tagged.threads->front().threadID(), 900u);
  EXPECT_EQ(lastRequest()->queryParams()["tag_display_id"], "5");
}

TEST_F(KWForumWebServiceTest, WritesCreateUpdateAndDeleteAndTheirRefusalsFail) {
  KWForumThreadCreateParams create;
  create.forumID = kForum;
  create.title = "Hello";
  create.content = "World";
  create.attachments = std::vector<KWForumThreadAttachment>{};
  create.region = "SG";
  create.sessionKey = "key-u7";
  const uint64_t id = value(service_->requestCreateThreadWithParams(create));
  EXPECT_GT(id, 0u);
  auto body = lastRequest()->json();
  EXPECT_EQ(lastRequest()->header("Content-Type"), "application/json");
  EXPECT_EQ(body["attachments"], "[]");
  EXPECT_FALSE(body.contains("session_key"));

  KWForumThreadUpdateParams update;
  static_cast<KWForumThreadCreateParams&>(update) = create;
  update.threadID = id;
  update.title = "Changed";
  (void)value(service_->requestUpdateThreadWithParams(update));
  EXPECT_EQ(api_->thread(kForum, id)->value("title", ""), "Changed");

  // The service refusing an update or a deletion is no success.
  api_->setBanned(7, true);
  EXPECT_TRUE(isForumErrorOfType(failure(service_->requestUpdateThreadWithParams(update)),
                                 KWForumErrorType::UserBanned));
  KWForumThreadDeleteParams del;
  del.forumID = kForum;
  del.threadIDs = {id};
  del.sessionKey = "key-u7";
  del.region = "SG";
  EXPECT_TRUE(isForumErrorOfType(failure(service_->requestDeleteThreadWithParams(del)),
                                 KWForumErrorType::UserBanned));
  api_->setBanned(7, false);
  (void)value(service_->requestDeleteThreadWithParams(del));
  EXPECT_FALSE(api_->thread(kForum, id));
  EXPECT_EQ(lastRequest()->method, "DELETE");
  EXPECT_EQ(lastRequest()->json()["thread_ids"], json::array({id}));

  // A create answered without a numeric id cannot name its thread.
  api_->setAnswer("POST", "/threads", 200, {{"thread_id", "12"}}, 1);
  EXPECT_TRUE(
      KWErrorUtility::isErrorOfTolvanErrorCode(failure(service_->requestCreateThreadWithParams(create)), 2));
  api_->setAnswer("POST", "/threads", 200, json::object(), 1);
  EXPECT_TRUE(
      KWErrorUtility::isErrorOfTolvanErrorCode(failure(service_->requestCreateThreadWithParams(create)), 2));
}

TEST_F(KWForumWebServiceTest, ReplyErrorsMapThroughBothTables) {
  struct Case {
    json error;
    std::string domain;
    int64_t code;
  };
  const std::vector<Case> cases = {
      {"error_params", kKWServerErrorDomain, 2},
      {"error_session", kKWServerErrorDomain, 5},
      {"error_server", kKWForumErrorDomain, 1},
      {"error_fourm_not_exist", kKWForumErrorDomain, 2},
      {"error_user_banned", kKWForumErrorDomain, 3},
      {"error_unheard_of", kKWForumErrorDomain, 0},
      {"", kKWForumErrorDomain, 0},
      {json{{"code", 3}}, kKWForumErrorDomain, 0},
  };
  for (const auto& c : cases) {
    api_->setAnswer("GET", "/topic", 200, {{"error", c.error}}, 1);
    KWForumTopicParams p;
    p.forumID = kForum;
    p.region = "SG";
    auto e = failure(service_->requestForumTopicWithParams(p));
    EXPECT_EQ(e.domain(), c.domain) << c.error.dump();
    EXPECT_EQ(e.code(), c.code) << c.error.dump();
  }
  api_->setAnswer("GET", "/sticky", 503, json::object(), 1);
  auto e = failure(service_->requestForumStickyArr(kForum, "SG"));
  EXPECT_TRUE(KWErrorUtility::isErrorServerErrorOfCode(e, 2));
  EXPECT_EQ(KWErrorUtility::httpStatusOfError(e), 503);
}

TEST_F(KWForumWebServiceTest, ContentAndReactionEndpointsMapTheirReplies) {
  api_->seedThreads(kForum, 2, 8);
  api_->setStickies(kForum,
                    json::array({{{"title", "Rules"}, {"link_url", "https://forum.tolvan.test/rules"}}}));
  api_->setTags(kForum, json::array({{{"name", "News"}, {"display_id", 1}}}));
  api_->setSpecialUsers(kForum, {9});
  api_->setTopic(kForum, {{"title", "Weekly"}, {"comment_count", 1}});

  auto stickies = value(service_->requestForumStickyArr(kForum, "SG"));
  ASSERT_EQ(stickies.size(), 1u);
  EXPECT_EQ(lastRequest()->queryParams()["forumID"], "12");
  EXPECT_EQ(value(service_->requestForumSearchTagsWithParams({kForum, 2, "SG"})).tagArr.size(), 1u);
  EXPECT_EQ(value(service_->requestSpecialUserArrForForum({kForum, "SG"})).specialUsers,
            (std::set<uint64_t>{9}));
  KWForumTopicParams topic;
  topic.forumID = kForum;
  topic.region = "SG";
  EXPECT_EQ(value(service_->requestForumTopicWithParams(topic)).title, "Weekly");

  KWForumThreadDetailParams detail;
  detail.forumID = kForum;
  detail.threadID = 2;
  detail.region = "SG";
  EXPECT_EQ(value(service_->requestThreadDetailWithParams(detail)).title(), "Thread 2");

  KWForumThreadLikeParams like;
  like.forumID = kForum;
  like.threadID = 2;
  like.region = "SG";
  like.sessionKey = "key-u7";
  (void)value(service_->requestThreadLike(true, like));
  EXPECT_EQ(lastRequest()->path, "/api/thread/like/create/");
  EXPECT_EQ(lastRequest()->json()["game_id"], 0);
  EXPECT_EQ(api_->likes(7), (std::set<uint64_t>{2}));

  const std::optional<std::string> key("key-u7");
  EXPECT_EQ(value(service_->requestFavouriteStatus(kForum, 2, key, "SG")), std::optional<bool>(false));
  (void)value(service_->requestUpdateFavourite(true, kForum, 2, key, "SG"));
  EXPECT_EQ(value(service_->requestFavouriteStatus(kForum, 2, key, "SG")), std::optional<bool>(true));
  EXPECT_TRUE(value(service_->requestUpdateFavourite(false, kForum, 2, key, "SG")).is_null());
  EXPECT_TRUE(api_->favourites(7, kForum).empty());
  api_->setAnswer("GET", "/favorites", 200, json::object(), 1);
  EXPECT_EQ(value(service_->requestFavouriteStatus(kForum, 2, key, "SG")), std::nullopt);

  (void)value(service_->requestFollow(true, 8, kForum, key, "SG"));
  auto followees = value(service_->requestUserFolloweeList(77, kForum, key, "SG"));
  ASSERT_EQ(followees.size(), 1u);
  EXPECT_EQ(followees[0].uid, 8u);
  EXPECT_EQ(lastRequest()->query, "");
  KWForumFollowersParams followers;
  followers.region = "SG";
  followers.sessionKey = key;
  followers.forumID = kForum;
  followers.targetUids = {8};
  auto counts = value(service_->requestFollowersWithParams(followers));
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].followerCount, 1u);
  EXPECT_TRUE(value(service_->requestFollow(false, 8, kForum, key, "SG")).is_null());
  EXPECT_EQ(value(service_->requestForumUser(8, key, "SG")).uid, 8u);
  EXPECT_EQ(lastRequest()->path, "/api/v2/users/8");
}

TEST_F(KWForumWebServiceTest, DraftInfosComeBackAsServerDraftsOfTheForum) {
  api_->putDraft(7, kForum, {{"thread_id", 31}, {"title", "one"}, {"update_time", 1700000000}});
  api_->putDraft(7, kForum, {{"thread_id", 32}, {"title", "two"}, {"update_time", 1700000001}});
  auto info = value(service_->requestUserDraftInfo(kForum, {31, 32}, std::string("key-u7"), "SG"));
  EXPECT_EQ(lastRequest()->queryParams()["draft_ids"], "31,32");
  EXPECT_EQ(info.forumID, kForum);
  ASSERT_TRUE(info.drafts);
  ASSERT_EQ(info.drafts->size(), 2u);
  EXPECT_EQ((*info.drafts)[0].threadObjectID(), KWForumThreadObjectID(kForum, 31, true));
  (void)value(service_->requestUserDraftInfo(kForum, {}, std::string("key-u7"), "SG"));
  EXPECT_EQ(lastRequest()->queryParams().count("draft_ids"), 1u);
}

TEST_F(KWForumWebServiceTest, PicturesUploadOneRequestEachBoundedAndInTheItemsOrder) {
  assets_["lib-1"] = picture(3000, 1000);
  std::vector<KWImageOrAsset> items = {KWImageOrAsset::withImage(picture(10, 10)), KWImageOrAsset(),
                                       KWImageOrAsset::withAsset("lib-1"),
                                       KWImageOrAsset::withAsset("missing")};
  auto urls = value(service_->uploadThreadImages(items, std::string("key-u7"), "SG"));
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(api_->uploads().size(), 2u);
  // Each address serves back a picture uploaded, each one once (a posted photo, not a drawing in its
  // place); the uploads may arrive in either order.
  std::vector<std::string> served;
  for (const auto& url : urls) {
    const auto path = url.find("/api/image/uploaded/");
    ASSERT_NE(path, std::string::npos) << url;
    devserver::HttpRequest get;
    get.method = "GET";
    get.path = url.substr(path);
    const auto answer = server().router().dispatch(get);
    EXPECT_EQ(answer.status, 200) << url;
    served.push_back(answer.body);
  }
  auto sent = api_->uploads();
  std::sort(served.begin(), served.end());
  std::sort(sent.begin(), sent.end());
  EXPECT_TRUE(served == sent);
  auto uploads = forumRequests();
  EXPECT_EQ(uploads.back().path, "/api/image/upload/");
  EXPECT_EQ(uploads.back().header("Cookie"), "session_key=key-u7");
  EXPECT_TRUE(value(service_->uploadThreadImages({}, std::nullopt, "SG")).empty());

  api_->setAnswer("POST", "/api/image/upload/", 200, {{"error", "error_session"}}, 1);
  EXPECT_TRUE(KWErrorUtility::isErrorServerErrorOfCode(
      failure(service_->uploadThreadImages({KWImageOrAsset::withImage(picture(4, 4))}, std::nullopt, "SG")),
      5));
}

TEST(KWForumUploadReply, ReadsTheAddressOrTheRightError) {
  auto bytes = [](const std::string& s) { return platform::Bytes(s.begin(), s.end()); };
  auto ok = kwForumImageURLFromUploadReply(bytes(R"({"result": {"image_url": "https://i/1.jpg"}})"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(*ok, "https://i/1.jpg");
  for (const char* missing :
       {R"({})", R"({"result": {}})", R"({"result": "x"})", R"({"result": {"image_url": 5}})"}) {
    auto e = kwForumImageURLFromUploadReply(bytes(missing));
    ASSERT_FALSE(e) << missing;
    EXPECT_TRUE(KWErrorUtility::isErrorOfTolvanErrorCode(e.error(), 5)) << missing;
    EXPECT_EQ(e.error().userInfo().value("NSLocalizedDescription", ""), "image url missing");
  }
  auto unnamed = kwForumImageURLFromUploadReply(bytes(R"({"error": ""})"));
  ASSERT_FALSE(unnamed);
  EXPECT_TRUE(KWErrorUtility::isErrorServerErrorOfCode(unnamed.error(), 99));
  EXPECT_FALSE(kwForumImageURLFromUploadReply(bytes("not json")));
}

TEST(KWForumTransferSize, BoundsByTheRatio) {
  using platform::ui::Size;
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Case {
    Size in, out;
  };
  const std::vector<Case> cases = {
      {{640, 960}, {640, 960}},    {{300, 2000}, {300, 2000}},  {{700, 2000}, {640, kMax}},
      {{1200, 2000}, {kMax, 960}}, {{1000, 1000}, {640, kMax}}, {{3000, 600}, {3000, 600}},
      {{3000, 1000}, {kMax, 640}}, {{0, 5000}, {0, 5000}},
  };
  for (const auto& c : cases) {
    Size got = kwOptimalTransferSizeForSize(c.in);
    EXPECT_EQ(got.width, c.out.width) << c.in.width << "x" << c.in.height;
    EXPECT_EQ(got.height, c.out.height) << c.in.width << "x" << c.in.height;
  }
  auto image = platform::ui::Image::solid(platform::ui::Color::green(), {3000, 1000});
  auto fitted = kwResizeImageToFit(image, kwOptimalTransferSizeForSize(image->size()));
  EXPECT_EQ(fitted->size().height, 640);
  EXPECT_EQ(fitted->size().width, 1920);
}

}  // namespace
}  // namespace tolvan::testing
