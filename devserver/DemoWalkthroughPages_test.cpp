// The pages a person reaches from the forum's rows and the live channel's
// profile: each is the thing tapped, read from the server's own data, and an
// unknown or malformed address is a 404 rather than someone else's page.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "devserver/DemoForumV2ThreadPage.h"
#include "devserver/DemoLiveChannelPages.h"
#include "devserver/DevServer.h"
#include "devserver/ForumV2Api.h"
#include "devserver/HttpRouter.h"
#include "devserver/LiveApi.h"
#include "devserver/TestRequests.h"
#include "platform/testing/PlatformTest.h"

namespace devserver {
namespace {

class DemoWalkthroughPagesTest : public platform::testing::PlatformTest {};

// Calls the router directly, without starting the server. The host given here is the one the tests
// expect in the pages' picture addresses.
HttpResponse getPage(DevServer& server, const std::string& path, const std::string& query = "") {
  return server.router().dispatch(testHttpsGet("127.0.0.1:4443", path, query));
}

TEST_F(DemoWalkthroughPagesTest, AForumV2ThreadsPageShowsThatThreadWithItsPicturesOnThisHost) {
  DevServer server;
  auto api = ForumV2Api::install(server);
  DemoForumV2ThreadPage::install(server);
  nlohmann::json thread = api->makeThread(45, 10002, "Bug: <the> lobby");
  // One attachment of each outcome: the first picture keeps its path but moves to the request's
  // host, the link stays as it is, and the picture with a script address must leave no trace.
  thread["attachments"] = nlohmann::json::array(
      {{{"type", "image"}, {"image_url", "https://forum-pictures.tolvan.test/thumb/forum101_45_1.jpg"}},
       {{"type", "link"}, {"link_url", "https://forum-web.tolvan.test/news/7"}},
       {{"type", "image"}, {"image_url", "javascript:alert(1)"}}});
  // Stored under forum 701, which the page address has to name too: the last loop asks for this
  // same thread under 702 and expects a 404.
  api->putThread(701, thread);

  const auto page = getPage(server, DemoForumV2ThreadPage::kPagePath, "t=45&f=701");
  ASSERT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("<h1>Bug: &lt;the&gt; lobby</h1>"), std::string::npos) << page.body;
  EXPECT_NE(page.body.find("src=\"https://127.0.0.1:4443/thumb/forum101_45_1.jpg\""), std::string::npos);
  EXPECT_NE(page.body.find("href=\"https://forum-web.tolvan.test/news/7\""), std::string::npos);
  // Searches the whole page, so the address may not turn up in a link or in plain text either.
  EXPECT_EQ(page.body.find("javascript:"), std::string::npos);

  // A posted thread's text places its attachments by number; its own braces
  // come escaped.
  nlohmann::json posted = api->makeThread(48, 10002, "Posted");
  // The numbers count attachments from zero: {{1}} is the picture and {{2}} the mention. {{7}} has
  // no attachment and stays as text, and the link, number 0, is never placed, so it follows after
  // the text.
  posted["content"] = "Look \\{here\\}: {{1}} and {{7}}, {{2}}";
  // dump() makes this one JSON string, where the first thread holds an array; the page has to read
  // both forms.
  posted["attachments"] =
      nlohmann::json::array(
          {{{"type", "link"}, {"link_url", "https://forum-web.tolvan.test/news/1"}},
           {{"type", "image"}, {"image_url", "https://forum-pictures.tolvan.test/thumb/p.jpg"}},
           {{"type", "tag"}, {"uid", 10004}, {"display_name", "Chidi <3"}}})
          .dump();
  api->putThread(701, posted);
  const auto postedPage = getPage(server, DemoForumV2ThreadPage::kPagePath, "t=48&f=701");
  EXPECT_NE(postedPage.body.find(
                "<p>Look {here}: <img class=\"attachment\" src=\"https://127.0.0.1:4443/thumb/p.jpg\"> "
                "and {{7}}, <a class=\"mention\" href=\"#\" data-uid=\"10004\">@Chidi &lt;3</a>"
                "<p><a href=\"https://forum-web.tolvan.test/news/1\">"),
            std::string::npos)
      << postedPage.body;
  // A tapped mention asks the app for that person's forum profile.
  EXPECT_NE(postedPage.body.find("type: 'forum_v2_user_profile', uid: parseInt(t.getAttribute('data-uid')"),
            std::string::npos)
      << postedPage.body;

  // A posted thread holds the editor's JSON text; its poll's options show.
  nlohmann::json poll = api->makeThread(46, 10002, "Which map?");
  // The second option holds a tag, to show that options are escaped like the title.
  poll["attachments"] =
      nlohmann::json::array(
          {{{"type", "vote"}, {"options", {{{"content", "Harbour"}}, {{"content", "<Canyon>"}}}}}})
          .dump();
  api->putThread(701, poll);
  const auto pollPage = getPage(server, DemoForumV2ThreadPage::kPagePath, "t=46&f=701");
  ASSERT_EQ(pollPage.status, 200);
  for (const char* option :
       {"<span class=\"text\">Harbour</span>", "<span class=\"text\">&lt;Canyon&gt;</span>"})
    EXPECT_NE(pollPage.body.find(option), std::string::npos) << pollPage.body;

  // In turn: a thread that was never stored, a stored one under another forum, no forum at all, an
  // id with a letter in it, and an id too large for 64 bits (about 10^20, where the limit is near
  // 1.8 × 10^19).
  for (const char* query :
       {"t=47&f=701", "t=45&f=702", "t=45", "t=4x5&f=701", "t=99999999999999999999&f=701"})
    EXPECT_EQ(getPage(server, DemoForumV2ThreadPage::kPagePath, query).status, 404) << query;
}

TEST_F(DemoWalkthroughPagesTest, ALiveChannelsProfileAndTheDemoChannelsPageShowTheChannel) {
  DevServer server;
  auto api = LiveApi::install(server);
  DemoLiveChannelPages::install(server);
  // The channel is stored under the constant, while the profile address and the picture below
  // spell out 1001; a change of the constant has to be carried over to them.
  nlohmann::json channel = api->makeChannel(DemoLiveChannelPages::kDemoChannelID, "demo", true);
  // Replaces the name makeChannel gave, so finding it in the heading shows that the page reads the
  // stored channel.
  channel["name"] = "Kesk Arena";
  api->putChannel(channel);

  for (const std::string& path : {std::string(DemoLiveChannelPages::kProfilePrefix) + "1001",
                                  std::string(DemoLiveChannelPages::kDemoChannelPath)}) {
    // Only the profile gets a query, so its route must also match with one attached.
    const auto page =
        getPage(server, path, path == DemoLiveChannelPages::kDemoChannelPath ? "" : "hideNavBar=true");
    ASSERT_EQ(page.status, 200) << path;
    EXPECT_NE(page.body.find("<h1>Kesk Arena</h1>"), std::string::npos) << page.body;
    EXPECT_NE(page.body.find("src=\"https://127.0.0.1:4443/pic/1001.png\""), std::string::npos) << page.body;
    // The test sets no follower count itself, so this figure has to change together with the code
    // that supplies it.
    EXPECT_NE(page.body.find("1200 followers"), std::string::npos) << page.body;
  }
  // An id with no channel, an empty id, and digits followed by a letter.
  for (const char* path : {"/profile/1002", "/profile/", "/profile/10x"})
    EXPECT_EQ(getPage(server, path).status, 404) << path;
}

}  // namespace
}  // namespace devserver
