// The demo world's pieces fit together: what the demo clans' messages name
// is there to fetch.
#include <gtest/gtest.h>

#include <string>

#include "devserver/ClanRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DevServer.h"
#include "devserver/EmoticonFiles.h"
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

}  // namespace
}  // namespace devserver
