// The body codec's services as the hub binds them: the emoticon CDN base and
// the file server's download URLs from the server configuration, and
// stickers the image cache lacks fetched ahead, once.
#include "chat/module/KWChatCodecServices.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "fixtures/KWHubDevserverTestFixture.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/AppPaths.h"
#include "platform/ui/Color.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageTestServer.h"
#include "ui/screens/KWRichTextElement.h"

namespace tolvan {
namespace {

class KWChatCodecServicesTest : public testing::KWHubDevserverTest {
 protected:
  void TearDown() override {
    hub_.reset();
    KWHubDevserverTest::TearDown();
  }
  std::shared_ptr<KWClientStream> hub_;
};

TEST_F(KWChatCodecServicesTest, StickersGetCDNURLsAndAreFetchedAheadOncePicturesGetDownloadURLs) {
  platform::webimage::testing::WebImageTestServer images;
  images.serve("emoji/s/heart.png", images.png(platform::ui::Color::red()));
  hub_ = KWClientStream::create();
  hub_->manager<KWLoginManager>()->serverConfig()->updateWithDictionary(
      {{"defaultCDN", "https://img.test"},
       {"emoticonCDNPath", "/emoji"},
       {"fileServer", "https://files.test/"}});
  auto cache = std::make_shared<platform::webimage::ImageCache>(platform::appPaths().caches() / "codec-test");
  auto manager = platform::webimage::WebImageManager::create(cache);
  const auto services = makeChatCodecServices(*hub_, manager);
  EXPECT_EQ(services.emoticonBase, "https://img.test/emoji/");
  EXPECT_EQ(services.fileDownloadURL("abc", false), "https://files.test/fileserver/download/abc");
  EXPECT_EQ(services.fileDownloadURL("abc", true), "https://files.test/fileserver/download/abc_tn");

  KWMessageBodyCodec codec(services);
  const std::string body = R"(<img type="1" path="s/heart.png" md5="m"/>)";
  auto elements = codec.decodeRichTextBody(body, {});
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].stickerURL, "https://img.test/emoji/s/heart.png");
  const std::string key = manager->cacheKeyForURL(images.url("emoji/s/heart.png"));
  ASSERT_TRUE(runUntil([&] { return cache->imageFromMemoryCache(key) != nullptr; }));
  // Cached now: decoding the body again fetches nothing.
  (void)codec.decodeRichTextBody(body, {});
  runUntilIdle();
  EXPECT_EQ(images.requests("emoji/s/heart.png"), 1);

  // The rich-text rows' emoticons follow the same base.
  auto emoticon = kwChatEmoticonURL(*hub_, "s\\smile.png");
  ASSERT_TRUE(emoticon);
  EXPECT_EQ(emoticon->absoluteString(), "https://img.test/emoji/s/smile.png");
}

}  // namespace
}  // namespace tolvan
