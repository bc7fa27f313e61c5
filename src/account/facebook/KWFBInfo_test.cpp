// The Facebook profile models and what surrounds them without a hub: the
// mapping of Graph answers, the picture address, the cache file's form, the
// freshness rule, the kit's reading of Graph replies, and the registration
// answer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/facebook/KWFBInfoMe.h"
#include "account/facebook/KWFBInfoUser.h"
#include "account/facebook/KWFBLoginManager.h"
#include "account/facebook/KWFBRegisterResponseItem.h"
#include "platform/facebook/FBGraphRequest.h"
#include "platform/foundation/Configuration.h"
#include "platform/testing/PlatformTest.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using platform::facebook::FBGraphRequest;

// Picture addresses are built from the current configuration, so the fixture installs one with a
// made-up Graph host. The port is not the https default and therefore has to show up in the
// expected addresses.
class KWFBInfoTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Kept before the replacement, because the configuration is shared by the whole process and
    // TearDown has to put the earlier one back.
    previous_ = platform::Configuration::current();
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(json{
        {"hosts",
         {{"live",
           {{"facebookGraph", {{"scheme", "https"}, {"host", "graph.example.test"}, {"port", 8443}}}}}}}}));
  }
  void TearDown() override {
    platform::Configuration::setCurrent(previous_);
    PlatformTest::TearDown();
  }
  std::shared_ptr<const platform::Configuration> previous_;
};

TEST_F(KWFBInfoTest, GraphAnswersMapToProfilesAndTheirPictureAddress) {
  // The "picture" object has no counterpart in the model; the mapping must pass over it and not
  // fail.
  auto me = KWFBInfoMe::infoFromDictionary(
      json{{"id", "2001"}, {"name", "Avery Lindqvist"}, {"picture", {{"data", {{"url", "x"}}}}}});
  ASSERT_TRUE(me.ok());
  EXPECT_EQ((*me)->name(), std::optional<std::string>("Avery Lindqvist"));
  EXPECT_EQ((*me)->fbID(), std::optional<std::string>("2001"));
  // The mapping leaves the time of storing unset; a profile just fetched has not been in the cache
  // yet.
  EXPECT_FALSE((*me)->lastUpdated());
  EXPECT_EQ((*me)->imageURL()->absoluteString(),
            "https://graph.example.test:8443/2001/picture?width=100&height=100");

  // Missing keys leave the fields nil; an id that is no text cannot be read.
  auto bare = KWFBInfoUser::infoFromDictionary(json::object());
  ASSERT_TRUE(bare.ok());
  // Without an id there is no picture address either, so all three are nullopt.
  EXPECT_FALSE((*bare)->name() || (*bare)->fbID() || (*bare)->imageURL());
  EXPECT_FALSE(KWFBInfoUser::infoFromDictionary(json{{"id", {{"x", 1}}}}).ok());
  EXPECT_FALSE(KWFBInfoUser::infoFromDictionary(json::array()).ok());

  // An id is one path segment, whatever it holds.
  EXPECT_EQ(KWFBInfoUser::imageURLFromFBID("../me?x=1")->absoluteString(),
            "https://graph.example.test:8443/..%2Fme%3Fx%3D1/picture?width=100&height=100");
  EXPECT_FALSE(KWFBInfoUser::imageURLFromFBID(""));
}

// Stores one profile of each kind under its id and checks that each comes back as the class it
// was, not merely with the same fields.
TEST_F(KWFBInfoTest, TheCacheFileKeepsWhichProfileIsTheUsersOwn) {
  KWFBInfoMap map;
  KWFBInfoUser::Fields mine{"Avery Lindqvist", "2001"}, other{"Sam Okafor", "1000"};
  map["2001"] = std::make_shared<KWFBInfoMe>(mine);
  map["1000"] = std::make_shared<KWFBInfoUser>(other);
  // One profile gets a time and the other stays without, so the archive is written both with and
  // without that key.
  map["1000"]->setLastUpdated(platform::clock().now());
  auto data = KWFBLoginManager::archiveFBInfo(map);
  ASSERT_TRUE(data);
  auto back = KWFBLoginManager::unarchiveFBInfo(*data);
  ASSERT_EQ(back.size(), 2u);
  // The cast tells the classes apart: KWFBInfoMe derives from KWFBInfoUser, so a plain field
  // comparison would not notice if "2001" came back as the base class.
  EXPECT_TRUE(std::dynamic_pointer_cast<KWFBInfoMe>(back["2001"]));
  EXPECT_FALSE(std::dynamic_pointer_cast<KWFBInfoMe>(back["1000"]));
  EXPECT_EQ(back["1000"]->name(), std::optional<std::string>("Sam Okafor"));
  // Compared exactly, so the archive may not round the time.
  EXPECT_EQ(back["1000"]->lastUpdated(), map["1000"]->lastUpdated());
  // What is not such an archive is an empty cache.
  for (const std::string junk : {"", "{}", "not an archive"})
    EXPECT_TRUE(KWFBLoginManager::unarchiveFBInfo(platform::Bytes(junk.begin(), junk.end())).empty()) << junk;
}

// Pins both edges of the five minutes, which are 300 seconds: 299 is fresh and 300 is not, whether
// the stored time lies in the past or, as after the clock was set back, in the future.
TEST_F(KWFBInfoTest, AProfileIsFreshForLessThanFiveMinutesEitherWayRound) {
  struct Case {
    platform::Duration offset;
    bool fresh;
  };
  KWFBInfoUser info;
  EXPECT_FALSE(KWFBLoginManager::isFBInfoFresh(info));  // never stored
  for (const auto& c :
       {Case{0s, true}, Case{-299s, true}, Case{-300s, false}, Case{299s, true}, Case{300s, false}}) {
    // The case of exactly +300 seconds depends on the clock standing still until the check below;
    // a moment later the distance would already be under five minutes.
    info.setLastUpdated(platform::clock().now() + c.offset);
    EXPECT_EQ(KWFBLoginManager::isFBInfoFresh(info), c.fresh) << c.offset.count();
  }
}

// The status is judged before the body: 400 and 500 give a Graph API error even when the body is
// not JSON, as with "oops". A 200 fails as unreadable when its JSON is cut off or is a bare
// string.
TEST_F(KWFBInfoTest, TheKitReadsGraphRepliesAsAnswersOrRefusals) {
  auto bytes = [](const std::string& text) { return platform::Bytes(text.begin(), text.end()); };
  auto ok = FBGraphRequest::decodeReply(200, bytes(R"({"id":"2001","name":"Avery"})"));
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ((*ok)["name"], "Avery");
  struct Case {
    int status;
    std::string body;
    int64_t code;
    json info;
  };
  for (const auto& c : {
           // The service's own code 190 ends up in the user info as "graphErrorCode"; the error's
           // code is the kit's constant.
           Case{400,
                R"({"error":{"message":"Invalid OAuth access token.","type":"OAuthException","code":190}})",
                platform::facebook::kFBGraphErrorGraphAPI,
                {{"statusCode", 400}, {"graphErrorCode", 190}, {"graphErrorType", "OAuthException"}}},
           Case{500, "oops", platform::facebook::kFBGraphErrorGraphAPI, {{"statusCode", 500}}},
           Case{200, "{\"id\":", platform::facebook::kFBGraphErrorUnreadableReply, nullptr},
           Case{200, "\"text\"", platform::facebook::kFBGraphErrorUnreadableReply, nullptr},
       }) {
    SCOPED_TRACE(c.body);
    auto r = FBGraphRequest::decodeReply(c.status, bytes(c.body));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().domain(), platform::facebook::kFBGraphErrorDomain);
    EXPECT_EQ(r.error().code(), c.code);
    // A null info marks a case whose user info is not checked.
    if (!c.info.is_null()) EXPECT_EQ(r.error().userInfo(), c.info);
  }
}

TEST_F(KWFBInfoTest, TheRegistrationAnswerMapsItsFourFields) {
  // Two keys differ from their members: "redirect_uri" fills redirectURI and "access_token" fills
  // fbAccessToken.
  auto item =
      KWJSONAdaptor::modelOfClass<KWFBRegisterResponseItem>(json{{"uid", 70001},
                                                                 {"username", "avery"},
                                                                 {"redirect_uri", "https://www.tolvan.test/"},
                                                                 {"access_token", "t"}});
  ASSERT_TRUE(item.ok());
  EXPECT_EQ(item->uid, 70001u);
  EXPECT_EQ(item->username, std::optional<std::string>("avery"));
  EXPECT_EQ(item->redirectURI, std::optional<std::string>("https://www.tolvan.test/"));
  EXPECT_EQ(item->fbAccessToken, std::optional<std::string>("t"));
}

}  // namespace
}  // namespace tolvan
