// QR codes of the app: the payload in hex, reading it back, the text a code
// carries, what a scanned text may be, the pictures (drawn and read back),
// and the app links "zub://qr/...".
#include <gtest/gtest.h>

#include <memory>

#include "app/core/KWClientStream.h"
#include "app/core/testing/KWTestHub.h"
#include "media/KWQRCodeDetector.h"
#include "media/KWQRCodeItem.h"
#include "media/KWQRCodeManager.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "rx/Signal.h"

namespace tolvan {
namespace {

// Type and id each follow a one-byte tag: in "0802107b", 02 is the user type and 7b is 123. Larger
// ids take more bytes, seven bits each with the lowest first, so 456 = 72 + 3 × 128 becomes
// "c803".
TEST(KWQRCodeItem, PayloadsAreTheSchemaMessageInLowerCaseHex) {
  EXPECT_EQ(KWQRCodeItem(KWQRCodeItem::kTypeUser, 123).toHexString(), "0802107b");
  EXPECT_EQ(KWQRCodeItem(KWQRCodeItem::kTypeGroup, 456).toHexString(), "080310c803");
  // A missing id is still written, as 0, so the payload keeps both fields.
  EXPECT_EQ(KWQRCodeItem(KWQRCodeItem::kTypeUser, std::nullopt).toHexString(), "08021000");
  // A web item carries no type in a payload.
  EXPECT_EQ(KWQRCodeItem(KWQRCodeItem::kTypeWeb, std::nullopt, "https://x.test").toHexString(), "1000");
}

TEST(KWQRCodeItem, OnlyPayloadsOfKnownTypesReadBack) {
  // Upper-case digits are accepted when reading, although toHexString writes lower case.
  auto user = KWQRCodeItem::itemFromHexString("0802107B");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->type(), KWQRCodeItem::kTypeUser);
  EXPECT_EQ(user->relatedID(), 123u);
  // Covers the different ways to fail: no text, characters that are not hex, an odd number of
  // digits ("0802107"), an unknown type ("0805107b") and an id without a type ("1000").
  for (const char* text : {"", "zz", "0802107", "0805107b", "1000", "0a", "08021", "hello"})
    EXPECT_FALSE(KWQRCodeItem::itemFromHexString(text)) << text;
}

TEST(KWQRCodeDetector, ADrawnCodeReadsBackAsItsText) {
  const std::string text = "http://qr.tolvan.test/08021092ce00";
  auto image = KWQRCodeDetector::genQRCode(text, {240, 240});
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelWidth(), 240);
  EXPECT_EQ(KWQRCodeDetector::detectFromImage(*image), text);
  // An empty text gives no picture, and a blank white picture gives no text.
  EXPECT_FALSE(KWQRCodeDetector::genQRCode("", {240, 240}));
  EXPECT_FALSE(KWQRCodeDetector::detectFromImage(
      *platform::ui::Image::solid(platform::ui::Color::whiteColor(), {80, 80})));
}

class KWQRCodeManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub_ = KWTestHub::create();
    KWQRCodeManager::Hooks hooks;
    // Stands in for the profile screen: it records the id and answers at once, so a test can
    // compare the ids in the order they were opened.
    hooks.navigateToUserProfile = [this](uint64_t id) {
      opened.push_back(id);
      return rx::Signal<rx::Unit>::just(rx::Unit());
    };
    manager_ = KWManager::make<KWQRCodeManager>(*hub_, std::move(hooks));
  }
  void TearDown() override {
    // The manager goes before the hub because it was made on a reference to it.
    manager_.reset();
    hub_.reset();
    PlatformTest::TearDown();
  }
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWQRCodeManager> manager_;
  std::vector<uint64_t> opened;
};

TEST_F(KWQRCodeManagerTest, ScannedTextsAreTakenOnlyInTheAppsOwnForm) {
  const std::string prefix = KWQRCodeManager::linkPrefix();
  EXPECT_EQ(manager_->qrcodeContentForItem(*manager_->qrcodeItemForUserID(123)), prefix + "0802107b");
  auto user = manager_->qrcodeItemFromQRCodeMessage(prefix + "0802107b");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->relatedID(), 123u);
  // Another site's address, a web page, a bad payload: nothing to open.
  for (const std::string& text :
       {std::string("https://evil.test/0802107b"), std::string("https://www.tolvan.test/"), prefix + "zz",
        prefix, std::string("plain words")})
    EXPECT_FALSE(manager_->qrcodeItemFromQRCodeMessage(text)) << text;
}

TEST_F(KWQRCodeManagerTest, AUserItemOpensTheProfileAndOthersFail) {
  bool failed = false;
  // Both subscriptions are kept in locals so that they last until the loop has gone idle.
  auto user = manager_->navigateWithItem(manager_->qrcodeItemForUserID(77)).subscribe([](const rx::Unit&) {});
  auto group = manager_->navigateWithItem(manager_->qrcodeItemForDiscussion(5))
                   .subscribe([](const rx::Unit&) {}, [&](const platform::Error&) { failed = true; });
  runUntilIdle();
  // Checked only after the loop is idle, because a profile opens after the user's refresh has
  // answered. The list holding 77 alone also shows that the group item opened no profile.
  EXPECT_EQ(opened, (std::vector<uint64_t>{77}));
  EXPECT_TRUE(failed);
}

TEST_F(KWQRCodeManagerTest, AppLinksWithAPayloadAreTakenAndOpened) {
  // The result tells only that the link was taken; what it opened is checked after the loop has
  // run.
  EXPECT_EQ(manager_->appLaunchHandleAppOpenURL("zub://qr/0802107b"), true);
  runUntilIdle();
  EXPECT_EQ(opened, (std::vector<uint64_t>{123}));
  // Neither this link nor the next has a payload: the first ends right after the slash, the second
  // lacks the slash too. The last one has a payload but the wrong scheme.
  EXPECT_EQ(manager_->appLaunchHandleAppOpenURL("zub://qr/"), false);
  EXPECT_EQ(manager_->appLaunchHandleAppOpenURL("zub://qr"), false);
  EXPECT_EQ(manager_->appLaunchHandleAppOpenURL("tolvan://qr/0802107b"), false);
}

TEST_F(KWQRCodeManagerTest, TheCodePictureIsDrawnOnceAndReadsBack) {
  auto item = manager_->qrcodeItemForUserID(123);
  std::shared_ptr<platform::ui::Image> first;
  auto drawn = manager_->qrcodeImageForItem(item).subscribe(
      [&](const std::shared_ptr<platform::ui::Image>& i) { first = i; });
  // The first picture is drawn on the queue, so the main loop has to run until it is delivered.
  ASSERT_TRUE(runUntil([&] { return first != nullptr; }));
  EXPECT_EQ(first->pixelWidth(), 480);
  EXPECT_EQ(KWQRCodeDetector::detectFromImage(*first), manager_->qrcodeContentForItem(*item));
  std::shared_ptr<platform::ui::Image> second;
  // A new item object with the same id must find the same picture, since the key is built from
  // kind and id. The loop is not run again before the check, so the value has to arrive during
  // subscribe.
  auto cached = manager_->qrcodeImageForItem(manager_->qrcodeItemForUserID(123))
                    .subscribe([&](const std::shared_ptr<platform::ui::Image>& i) { second = i; });
  EXPECT_EQ(second, first);  // at once, from the session's cache
}

}  // namespace
}  // namespace tolvan
