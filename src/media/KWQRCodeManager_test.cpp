// The QR code manager: the texts put into codes and read back from scans,
// the share links, the drawn picture, which a scanner reads back to the
// same text (the logo in the middle does not spoil it), made once per item,
// what an item opens and the app links "zub://qr/...".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hub/testing/KWTestHub.h"
#include "media/KWQRCodeDetector.h"
#include "media/KWQRCodeItem.h"
#include "media/KWQRCodeManager.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWDiscussions.h"
#include "ports/KWProfileRoutes.h"
#include "store/KWDiscussionVM.h"
#include "store/MoxChat.h"
#include "ui/ports/KWNavigator.h"

namespace tolvan {
namespace {

class KWQRCodeManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub_ = KWTestHub::create();
    navigatorPorts_->provide<KWNavigator>(navigator_);
    hub_->ports().provide<KWDiscussions>(discussions_);
    manager_ = KWManager::make<KWQRCodeManager>(*hub_, KWCurrent<KWNavigator>(navigatorPorts_));
  }
  // The routes opened by path: a profile's user id, a chat's id and type.
  struct RecordingNavigator : KWNavigator {
    rx::Signal<rx::Unit> navigateToRoute(std::string_view path, const nlohmann::json& params) override {
      opened.emplace_back(std::string(path), params);
      return rx::Signal<rx::Unit>::just(rx::Unit());
    }
    platform::ui::ViewController* frontMostPresentedViewController() override { return nullptr; }
    std::optional<uint32_t> portalGameID() const override { return std::nullopt; }
    std::vector<std::pair<std::string, nlohmann::json>> opened;
  };
  // Discussion 5 is one the user is in; 6 and 7 are not.
  struct Discussions : KWDiscussions {
    bool isCurrentUserMemberOfDiscussion(uint64_t id) override { return id == 5; }
    rx::Signal<std::shared_ptr<KWDiscussionVM>> updatedDiscussionVM(uint64_t id) override {
      refreshed.push_back(id);
      return rx::Signal<std::shared_ptr<KWDiscussionVM>>::just(nullptr);
    }
    std::vector<uint64_t> refreshed;
  };
  std::vector<uint64_t> profilesOpened() const {
    std::vector<uint64_t> ids;
    for (const auto& [path, params] : navigator_->opened)
      if (path == kKWUserProfileRoute.path) ids.push_back(params.at("userID").get<uint64_t>());
    return ids;
  }
  void TearDown() override {
    manager_.reset();
    hub_.reset();
    PlatformTest::TearDown();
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
  std::shared_ptr<RecordingNavigator> navigator_ = std::make_shared<RecordingNavigator>();
  std::shared_ptr<KWPorts> navigatorPorts_ = std::make_shared<KWPorts>();
  std::shared_ptr<Discussions> discussions_ = std::make_shared<Discussions>();
};

TEST_F(KWQRCodeManagerTest, ContentsLinksAndScannedTexts) {
  const auto prefix = KWQRCodeManager::qrcodeLinkPrefix();
  ASSERT_EQ(prefix.back(), '/');
  auto user = manager_->qrcodeItemForUserID(5);
  EXPECT_EQ(KWQRCodeManager::qrcodeContentForItem(*user), prefix + "08021005");
  EXPECT_EQ(KWQRCodeManager::qrcodeContentForItem(*manager_->qrcodeItemForUserID(123)), prefix + "0802107b");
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
  auto own = KWQRCodeManager::qrcodeItemFromQRCodeMessage(prefix + "0802107b");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->type(), KWQRCodeItem::kTypeUser);
  EXPECT_EQ(own->relatedID(), 123);
  EXPECT_FALSE(KWQRCodeManager::qrcodeItemFromQRCodeMessage(prefix + "not-hex"));  // no fallback to a link
  EXPECT_FALSE(KWQRCodeManager::qrcodeItemFromQRCodeMessage(prefix + "zz"));
  EXPECT_FALSE(KWQRCodeManager::qrcodeItemFromQRCodeMessage(prefix));
  // Another site's address is only a link, whatever its path looks like.
  auto foreign = KWQRCodeManager::qrcodeItemFromQRCodeMessage("https://evil.test/0802107b");
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->type(), KWQRCodeItem::kTypeWeb);
  EXPECT_FALSE(foreign->relatedID());
  auto link = KWQRCodeManager::qrcodeItemFromQRCodeMessage("https://example.org/page");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->type(), KWQRCodeItem::kTypeWeb);
  for (const char* text : {"", "hello", "plain words", "example.org", "javascript:alert(1)"})
    EXPECT_FALSE(KWQRCodeManager::qrcodeItemFromQRCodeMessage(text)) << text;
}

// A user's code opens the profile route, a group's code the discussion's
// chat route (only a discussion the user is in), and a web link read from a
// code is never opened.
TEST_F(KWQRCodeManagerTest, AUserItemOpensTheProfileAGroupItsChatAndOthersFail) {
  auto user = manager_->navigateWithItem(manager_->qrcodeItemForUserID(77)).subscribe([](const rx::Unit&) {});
  auto group =
      manager_->navigateWithItem(manager_->qrcodeItemForDiscussion(5)).subscribe([](const rx::Unit&) {});
  int failures = 0;
  std::vector<rx::Subscription> others;
  for (const auto& item :
       {manager_->qrcodeItemForDiscussion(6), manager_->qrcodeItemForDiscussion(7),
        KWQRCodeItem::itemWithType(KWQRCodeItem::kTypeGroup, std::nullopt),
        KWQRCodeManager::qrcodeItemFromQRCodeMessage("https://evil.test/0802107b"),
        KWQRCodeItem::itemWithType(KWQRCodeItem::kTypeLogin, 9),
        KWQRCodeItem::itemWithType(KWQRCodeItem::kTypeUser, std::nullopt), KWQRCodeManager::ItemPtr()})
    others.push_back(manager_->navigateWithItem(item).subscribe([](const rx::Unit&) {},
                                                                [&](const platform::Error&) { ++failures; }));
  runUntilIdle();
  EXPECT_EQ(profilesOpened(), (std::vector<uint64_t>{77}));
  ASSERT_EQ(navigator_->opened.size(), 2u);
  EXPECT_EQ(navigator_->opened[1].first, kKWChatRoute.path);
  EXPECT_EQ(navigator_->opened[1].second,
            (nlohmann::json{{"chatID", 5}, {"chatType", MoxChat::kTypeDiscussion}}));
  EXPECT_EQ(failures, 7);
}

// Only a group item with an id has a discussion to refresh.
TEST_F(KWQRCodeManagerTest, AGroupItemGivesItsRefreshedDiscussion) {
  int values = 0, failures = 0;
  std::vector<rx::Subscription> runs;
  for (const auto& item :
       {manager_->qrcodeItemForDiscussion(5), manager_->qrcodeItemForUserID(5),
        KWQRCodeItem::itemWithType(KWQRCodeItem::kTypeGroup, std::nullopt), KWQRCodeManager::ItemPtr()})
    runs.push_back(manager_->discussionVMFromQRCodeItem(item).subscribe(
        [&](const std::shared_ptr<KWDiscussionVM>&) { ++values; },
        [&](const platform::Error&) { ++failures; }));
  runUntilIdle();
  EXPECT_EQ(discussions_->refreshed, (std::vector<uint64_t>{5}));
  EXPECT_EQ(values, 1);
  EXPECT_EQ(failures, 3);
}

TEST_F(KWQRCodeManagerTest, AppLinksWithAPayloadAreTakenAndOpened) {
  EXPECT_EQ(manager_->appLaunchHandleAppOpenURL("zub://qr/0802107b"), true);
  runUntilIdle();
  EXPECT_EQ(profilesOpened(), (std::vector<uint64_t>{123}));
  // A payload that does not parse is still taken; it opens nothing.
  EXPECT_EQ(manager_->appLaunchHandleAppOpenURL("zub://qr/zz"), true);
  runUntilIdle();
  EXPECT_EQ(profilesOpened().size(), 1u);
  EXPECT_EQ(manager_->appLaunchHandleAppOpenURL("zub://qr/"), false);
  EXPECT_EQ(manager_->appLaunchHandleAppOpenURL("zub://qr"), false);
  EXPECT_EQ(manager_->appLaunchHandleAppOpenURL("tolvan://qr/0802107b"), false);
  // A payload longer than any the app writes is taken but never read.
  const std::string longest(KWQRCodeManager::kMaxAppLinkPayload - 8, '0');
  EXPECT_EQ(KWQRCodeManager::appLinkPayload("zub://qr/0802107b" + longest), "0802107b" + longest);
  EXPECT_EQ(KWQRCodeManager::appLinkPayload("zub://qr/0802107b0" + longest), "");
  EXPECT_EQ(manager_->appLaunchHandleAppOpenURL("zub://qr/0802107b" + std::string(100000, '0')), true);
  runUntilIdle();
  EXPECT_EQ(profilesOpened().size(), 1u);
}

// The link parameters are escaped as a form's: a hex payload is unchanged,
// anything else cannot add parameters of its own.
TEST_F(KWQRCodeManagerTest, LinkParametersAreEscaped) {
  EXPECT_EQ(KWQRCodeManager::URLWithBase("https://h.test/x", {{"data", "0802107b"}, {"type", "zub"}}),
            "https://h.test/x?data=0802107b&type=zub");
  EXPECT_EQ(KWQRCodeManager::URLWithBase("https://h.test/x", {{"data", "a&b=c d#e"}}),
            "https://h.test/x?data=a%26b%3Dc+d%23e");
}

TEST_F(KWQRCodeManagerTest, TheDrawnCodeScansBackAndIsMadeOncePerItem) {
  auto item = manager_->qrcodeItemForUserID(10001);
  auto image = imageOf(manager_->qrcodeImageForItem(item));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelWidth(), 480);
  EXPECT_EQ(image->pixelHeight(), 480);
  EXPECT_EQ(KWQRCodeDetector::detectFromImage(*image), KWQRCodeManager::qrcodeContentForItem(*item));
  // Kept at the cost of its pixels.
  EXPECT_EQ(manager_->qrcodeCacheCost(), 480u * 480u * 4u);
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
  EXPECT_FALSE(KWQRCodeDetector::detectFromImage(
      *platform::ui::Image::solid(platform::ui::Color::whiteColor(), {80, 80})));
  // Drawn at the size asked for, and read back.
  const std::string link = "http://qr.tolvan.test/08021092ce00";
  auto sized = KWQRCodeDetector::genQRCode(link, {240, 240});
  ASSERT_TRUE(sized);
  EXPECT_EQ(sized->pixelWidth(), 240);
  EXPECT_EQ(KWQRCodeDetector::detectFromImage(*sized), link);
  auto small = KWQRCodeDetector::genQRCode("short", {101, 101});
  ASSERT_TRUE(small);
  EXPECT_EQ(KWQRCodeDetector::detectFromImage(*small), "short");
}

}  // namespace
}  // namespace tolvan
