#include "forumv2/ForumV2Error.h"

#include <gtest/gtest.h>

#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

class ForumV2ErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setPhraseLookup([](std::string_view key) { return "<" + std::string(key) + ">"; });
  }
  void TearDown() override { setPhraseLookup(nullptr); }
};

TEST_F(ForumV2ErrorTest, ServerMessagesMatchTheirRawValuesExactly) {
  EXPECT_EQ(forumV2ServerErrorMessageFromRawValue("ERROR_USER_BAN"), ForumV2ServerErrorMessage::banned);
  EXPECT_EQ(forumV2ServerErrorMessageFromRawValue("error_user_no_permission"),
            ForumV2ServerErrorMessage::permissionDenined);
  EXPECT_FALSE(forumV2ServerErrorMessageFromRawValue("error_user_ban"));
  EXPECT_FALSE(forumV2ServerErrorMessageFromRawValue("ERROR_USER_NO_PERMISSION"));
  EXPECT_FALSE(forumV2ServerErrorMessageFromRawValue(""));
}

TEST_F(ForumV2ErrorTest, UIMessagePerCase) {
  EXPECT_EQ(ForumV2Error::server(ForumV2ServerErrorMessage::banned).uiMessage(), "<ky_forumv2_user_ban>");
  EXPECT_EQ(ForumV2Error::server(ForumV2ServerErrorMessage::permissionDenined).uiMessage(),
            "<ky_forumv2_user_no_permission>");
  for (const auto& e :
       {ForumV2Error::decodingFailed("attachment type is unknown"), ForumV2Error::encodingFailed("x"),
        ForumV2Error::invalidAttachment("No image selected"), ForumV2Error::incompleteThread()}) {
    EXPECT_EQ(e.uiMessage(), "<ky_error_unknown>");
  }
}

TEST_F(ForumV2ErrorTest, TravelsAsAnErrorValueAndBack) {
  for (const auto& e : {ForumV2Error::decodingFailed("attachment media type is unknown"),
                        ForumV2Error::invalidAttachment("saved Image not found"),
                        ForumV2Error::server(ForumV2ServerErrorMessage::permissionDenined),
                        ForumV2Error::incompleteThread()}) {
    platform::Error error = e.toError();
    EXPECT_EQ(error.domain(), kForumV2ErrorDomain);
    auto back = ForumV2Error::fromError(error);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, e);
    EXPECT_EQ(uiMessageOfError(error), e.uiMessage());
  }
  EXPECT_FALSE(uiMessageOfError(platform::Error("com.quorvalen.server", 2)));
  // A damaged value of the domain is not taken for a server error.
  EXPECT_FALSE(ForumV2Error::fromError(platform::Error(kForumV2ErrorDomain, 3)));
  EXPECT_FALSE(ForumV2Error::fromError(platform::Error(kForumV2ErrorDomain, 99)));
}

TEST_F(ForumV2ErrorTest, ForumProfileErrorBody) {
  auto e = forumProfileErrorFromBody(platform::toBytes(R"({"error":"error_server","extra":1})"));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->domain(), kForumProfileErrorDomain);
  EXPECT_EQ(e->code(), 0);
  for (const char* body :
       {R"({"error":"error_other"})", R"({"error":null})", R"({})", R"([1])", "not json", ""}) {
    EXPECT_FALSE(forumProfileErrorFromBody(platform::toBytes(body))) << body;
  }
}

}  // namespace
}  // namespace tolvan
