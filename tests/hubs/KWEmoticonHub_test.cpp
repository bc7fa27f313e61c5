// The emoticon manager in the hub as the app makes it: created with the
// non-session managers, its chat emoji list built when the first session's
// managers are loaded, the chat decoder's prefetcher, the rich-text view's
// emoticon URLs on the region CDN, and a missing emoticon fetched from the
// devserver's content CDN.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "chat/module/KWChatCodecServices.h"
#include "chat/screens/KWMessageEmoticons.h"
#include "devserver/EmoticonFiles.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "input/KWEmoticonManager.h"
#include "platform/net/HostMap.h"
#include "platform/ui/Image.h"
#include "rx/SignalTesting.h"
#include "ui/screens/KWRichTextElement.h"

namespace tolvan {
namespace {

class KWEmoticonHubTest : public testing::KWHubDevserverTest {
 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    // The CDN host the fixture leaves out, back on the devserver.
    nlohmann::json doc = platform::Configuration::current()->document();
    doc["hosts"]["live"]["cdn"] = {{"scheme", "http"}, {"host", "cdn.devserver.test"}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    platform::net::hostMap().add("cdn.devserver.test", 80, {"127.0.0.1", server().port("http")});
    platform::net::hostMap().add("cdn.devserver.test", 443, {"127.0.0.1", server().port("https")});
    hub_ = KWClientStream::create();
  }
  void TearDown() override {
    hub_.reset();
    KWHubDevserverTest::TearDown();
  }
  std::shared_ptr<KWClientStream> hub_;
};

TEST_F(KWEmoticonHubTest, TheAppsEmoticonManagerServesListsURLsPrefetchesAndDownloads) {
  auto emoticons = hub_->manager<KWEmoticonManager>();
  ASSERT_TRUE(emoticons);
  EXPECT_TRUE(emoticons->chatEmoticonArr().empty());
  hub_->setSession(std::make_shared<KWSessionUser>(42));
  ASSERT_EQ(emoticons->chatEmoticonArr().size(), 40u);
  EXPECT_EQ(emoticons->chatEmoticonArr()[0]->imageURL->absoluteString(),
            "http://cdn.devserver.test/mox/resource/emoji/emoj/smile.png");

  // The decoder's prefetcher is the manager's; the message rows' emoticon
  // URLs (the message list's emoticon port of the hub) are the manager's too.
  EXPECT_EQ(makeChatCodecServices(*hub_).prefetcher, emoticons->imagePrefetcher());
  const auto list = hub_->ports().get<KWMessageEmoticons>();
  ASSERT_TRUE(list);
  auto url = list->emoticonURL("emoj\\wink.png");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->absoluteString(), "http://cdn.devserver.test/mox/resource/emoji/emoj/wink.png");

  // An emoticon of the shipped archive that only the CDN has.
  auto files = devserver::EmoticonFiles::of(server());
  auto cool = rx::testing::wait(
      emoticons->updatedEmoticonForMd5("4e4dbe896a3bf5ee43f71e391a80773f", "system/cool.png"));
  ASSERT_EQ(cool.values.size(), 1u);
  EXPECT_TRUE(cool.values[0]);
  EXPECT_EQ(files->requestCount("/zub/resource/emoji/system/cool.png"), 1u);
}

}  // namespace
}  // namespace tolvan
