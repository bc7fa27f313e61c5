// The QR code manager: the texts put into codes and read back from scans,
// the share links, and the drawn picture, which a scanner reads back to the
// same text (the logo in the middle does not spoil it), made once per item.
#include <gtest/gtest.h>

#include "app/core/testing/KWTestHub.h"
#include "media/KWQRCodeDetector.h"
#include "media/KWQRCodeItem.h"
#include "media/KWQRCodeManager.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"

namespace tolvan {
namespace {

class KWQRCodeManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub_ = KWTestHub::create();
    manager_ = KWManager::make<KWQRCodeManager>(*hub_);
  }
  // The picture the signal sends, driving the main loop until it comes.
  std::shared_ptr<platform::ui::Image> imageOf(rx::Signal<std::shared_ptr<platform::ui::Image>> signal,
                                               bool* failed = nullptr) {
    std::shared_ptr<platform::ui::Image> out;
    bool done = false;
    auto sub = signal.subscribe([&](const std::shared_ptr<platform::ui::Image>& i) { out = i; },
                                [&](const platform::Error&) {
                                  done = true;
                                  if (failed) *failed = true;
                                },
                                [&] { done = true; });
    EXPECT_TRUE(runUntil([&] { return done; }));
    return out;
  }
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWQRCodeManager> manager_;
};

TEST_F(KWQRCodeManagerTest, ContentsLinksAndScannedTexts) {
  const auto prefix = KWQRCodeManager::qrcodeLinkPrefix();
  ASSERT_EQ(prefix.back(), '/');
  auto user = manager_->qrcodeItemForUserID(5);
  EXPECT_EQ(KWQRCodeManager::qrcodeContentForItem(*user), prefix + "08021005");
  EXPECT_EQ(KWQRCodeManager::cacheKeyForItem(*user), "user_5");
  EXPECT_EQ(KWQRCodeManager::cacheKeyForItem(*manager_->qrcodeItemForDiscussion(8)), "group_8");
  auto web = KWQRCodeItem::itemWithURL(platform::URL::parse("https://tolvan.test/x?y=1"));
  EXPECT_EQ(KWQRCodeManager::qrcodeContentForItem(*web), "https://tolvan.test/x?y=1");
  EXPECT_EQ(KWQRCodeManager::cacheKeyForItem(*web), "web_https://tolvan.test/x?y=1");
  EXPECT_FALSE(KWQRCodeManager::qrcodeContentForItem(*KWQRCodeItem::itemWithType(9, 1)));
  EXPECT_FALSE(KWQRCodeManager::qrcodeContentForItem(*KWQRCodeItem::itemWithURL(std::nullopt)));

  EXPECT_EQ(KWQRCodeManager::qrcodeLinkForItem(*user),
            "http://qr-image.tolvan.test/image?data=08021005&type=zub");
  EXPECT_EQ(KWQRCodeManager::qrcodeCallbackLinkForItem(*user), "https://share.tolvan.test/zub?data=08021005");

  // Scans: the app's own codes by their prefix, other web addresses as links.
  auto scanned = KWQRCodeManager::qrcodeItemFromQRCodeMessage(prefix + "0803102a");
  ASSERT_TRUE(scanned);
  EXPECT_EQ(scanned->type(), KWQRCodeItem::kTypeGroup);
  EXPECT_EQ(scanned->relatedID(), 42);
  EXPECT_FALSE(KWQRCodeManager::qrcodeItemFromQRCodeMessage(prefix + "not-hex"));  // no fallback to a link
  auto link = KWQRCodeManager::qrcodeItemFromQRCodeMessage("https://example.org/page");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->type(), KWQRCodeItem::kTypeWeb);
  for (const char* text : {"", "hello", "example.org", "javascript:alert(1)"})
    EXPECT_FALSE(KWQRCodeManager::qrcodeItemFromQRCodeMessage(text)) << text;
}

TEST_F(KWQRCodeManagerTest, TheDrawnCodeScansBackAndIsMadeOncePerItem) {
  auto item = manager_->qrcodeItemForUserID(10001);
  auto image = imageOf(manager_->qrcodeImageForItem(item));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelWidth(), 480);
  EXPECT_EQ(image->pixelHeight(), 480);
  EXPECT_EQ(KWQRCodeDetector::detectFromImage(*image), KWQRCodeManager::qrcodeContentForItem(*item));
  // The corners are the white quiet zone; the logo covers the middle.
  EXPECT_EQ(image->pixelAt(2, 2), (platform::ui::Pixel{255, 255, 255, 255}));
  EXPECT_NE(image->pixelAt(240, 240), (platform::ui::Pixel{0, 0, 0, 255}));

  // Kept: the second request answers at once, without the queue.
  std::shared_ptr<platform::ui::Image> again;
  manager_->qrcodeImageForItem(item).subscribe([&](const auto& i) { again = i; }).detach();
  EXPECT_EQ(again, image);

  bool failed = false;
  EXPECT_FALSE(imageOf(manager_->qrcodeImageForItem(KWQRCodeItem::itemWithType(7, 1)), &failed));
  EXPECT_TRUE(failed);
}

TEST_F(KWQRCodeManagerTest, TheAppsOwnCodeLeadsToItsStorePage) {
  auto image = imageOf(manager_->appQRcode());
  ASSERT_TRUE(image);
  EXPECT_EQ(KWQRCodeDetector::detectFromImage(*image), "itms-apps://apps.tolvan.test/app/id1234567890");
  std::shared_ptr<platform::ui::Image> again;
  manager_->appQRcode().subscribe([&](const auto& i) { again = i; }).detach();
  EXPECT_EQ(again, image);
}

TEST(KWQRCodeDetectorTest, NoCodeNoTextAndTextsTooLongForACodeAreRefused) {
  EXPECT_FALSE(KWQRCodeDetector::detectFromImage(platform::ui::Image(64, 64)));
  EXPECT_FALSE(KWQRCodeDetector::genQRCode("", {100, 100}));
  EXPECT_FALSE(
      KWQRCodeDetector::genQRCode(std::string(KWQRCodeDetector::kMaxTextBytes + 1, 'a'), {100, 100}));
  EXPECT_FALSE(KWQRCodeDetector::genQRCode("a", {0, 100}));
  auto small = KWQRCodeDetector::genQRCode("short", {101, 101});
  ASSERT_TRUE(small);
  EXPECT_EQ(KWQRCodeDetector::detectFromImage(*small), "short");
}

}  // namespace
}  // namespace tolvan
