// The demo world's pieces fit together: what the demo clans' messages name
// is there to fetch.
#include <gtest/gtest.h>

#include <string>

#include "devserver/ClanRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DevServer.h"
#include "devserver/EmoticonFiles.h"
#include "devserver/LiveApi.h"
#include "platform/testing/PlatformTest.h"

namespace devserver {
namespace {

class DemoWorldTest : public platform::testing::PlatformTest {};

TEST_F(DemoWorldTest, TheClanChatsEmoticonIsOneTheEmojiFolderServes) {
  DevServer server;
  auto emoticons = EmoticonFiles::install(server);
  ClanRelay clans;
  addDemoClans(clans);
  int found = 0;
  for (const auto& m : clans.messages(kDemoClanID)) {
    // An emoticon line: its md5, a space and the path under the emoji folder.
    if (m.attachment.size() < 34 || m.attachment.find(".png") == std::string::npos) continue;
    const std::string path = m.attachment.substr(33);
    EXPECT_TRUE(emoticons->file("/mox/resource/emoji/" + path)) << path;
    ++found;
  }
  EXPECT_EQ(found, 1);
}

TEST_F(DemoWorldTest, ALiveChannelsSharedAddressIsAPageUnderTheChannelsName) {
  DevServer server;
  auto live = LiveApi::install(server);
  live->seedDemo(kDemoUID);
  auto channel = live->makeChannel(1027, "", false);
  channel["name"] = "Tips & <Tricks>";
  live->putChannel(channel);
  HttpRequest request;
  request.method = "GET";
  for (auto [path, title] :
       {std::pair{"/1001", "Kesk Arena"}, std::pair{"/1027", "Tips &amp; &lt;Tricks&gt;"}}) {
    request.path = request.target = path;
    const auto page = server.router().dispatch(request);
    EXPECT_EQ(page.status, 200) << path;
    EXPECT_NE(page.body.find(std::string("<title>") + title + "</title>"), std::string::npos) << page.body;
    EXPECT_NE(page.body.find(std::string("og:title\" content=\"") + title), std::string::npos) << page.body;
  }
  request.path = request.target = "/1099";
  EXPECT_EQ(server.router().dispatch(request).status, 404);
}

}  // namespace
}  // namespace devserver
