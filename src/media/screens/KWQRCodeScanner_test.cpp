// The QR scanner: one delivery per scan run and none before the screen has
// appeared, the strip and the mask, the foreground resume only with the
// scanner on top, the no-access view, and the album road (a picked photo's
// code, or the invalid prompt for one without). With the scan handling: a
// screen that takes no type, a group code and a detect block.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hub/testing/KWTestHub.h"
#include "media/KWQRCodeDetector.h"
#include "media/KWQRCodeItem.h"
#include "media/KWQRCodeManager.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWImageOrAsset.h"
#include "media/screens/KWQRCodeScanHandling.h"
#include "media/screens/KWQRCodeScannerViewController.h"
#include "media/screens/KWQRCodeScreenServices.h"
#include "media/screens/KWQRCodeScreenTestFixture.h"
#include "platform/foundation/Configuration.h"
#include "platform/media/CaptureDevice.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {
namespace {

using ImagePtr = std::shared_ptr<platform::ui::Image>;

struct ScannerRecorder : KWQRCodeScannerDelegate {
  std::vector<std::string> texts;
  std::function<void(const std::string&, KWQRCodeScannerViewController&)> then;
  int myCodeTaps = 0;
  void didDetectValidQRCode(const std::string& text, KWQRCodeScannerViewController& scanner) override {
    texts.push_back(text);
    if (then) then(text, scanner);
  }
  void didTapQRCodeIcon(KWQRCodeScannerViewController&) override { ++myCodeTaps; }
};

class KWQRCodeScannerTest : public testing::KWQRCodeUITest {
 protected:
  void SetUp() override {
    KWQRCodeUITest::SetUp();
    driver_ = std::make_unique<platform::ui::InputDriver>(window);
    auto& camera = platform::media::CaptureDevice::shared();
    camera.setAuthorizationStatus(platform::media::CaptureAuthorizationStatus::NotDetermined);
    camera.setPromptAnswer(true);
    camera.setFrameSource([this] { return frame_; });
  }
  void TearDown() override {
    platform::media::CaptureDevice::shared().setFrameSource(nullptr);
    platform::media::CaptureDevice::shared().setAuthorizationStatus(
        platform::media::CaptureAuthorizationStatus::NotDetermined);
    driver_.reset();
    KWQRCodeUITest::TearDown();
  }
  void settle(int steps = 5) {
    for (int i = 0; i < steps; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }
  std::string userCode(uint64_t id) {
    return *KWQRCodeManager::qrcodeContentForItem(*manager_->qrcodeItemForUserID(id));
  }
  static ImagePtr codePicture(const std::string& text) {
    return KWQRCodeDetector::genQRCode(text, {300, 300});
  }
  // The scanner on a navigation controller, appeared.
  std::shared_ptr<KWQRCodeScannerViewController> open() {
    auto scanner = KWViewController::make<KWQRCodeScannerViewController>(KWScreenContext::of(hub_));
    scanner->setDelegate(recorder_);
    scanner->setMyQRCodeLabelText("My code");
    nav_ = KWNavigationViewController::create(scanner);
    window->setRootViewController(nav_);
    settle();
    return scanner;
  }
  KWAlertViewController* prompt() {
    return dynamic_cast<KWAlertViewController*>(nav_->presentedViewController().get());
  }

  std::unique_ptr<platform::ui::InputDriver> driver_;
  std::shared_ptr<platform::ui::NavigationController> nav_;
  std::shared_ptr<ScannerRecorder> recorder_ = std::make_shared<ScannerRecorder>();
  ImagePtr frame_;
};

TEST_F(KWQRCodeScannerTest, TheCameraDeliversOneCodePerRunAndNoneBeforeTheScreenHasAppeared) {
  frame_ = codePicture("first");
  auto scanner = KWViewController::make<KWQRCodeScannerViewController>(KWScreenContext::of(hub_));
  scanner->setDelegate(recorder_);
  // Granted, loaded and about to appear: the session looks, but nothing is
  // delivered.
  platform::media::CaptureDevice::shared().setAuthorizationStatus(
      platform::media::CaptureAuthorizationStatus::Authorized);
  scanner->loadViewIfNeeded();
  runUntilIdle();
  ASSERT_TRUE(scanner->hasPermission());
  scanner->viewWillAppear(false);
  EXPECT_TRUE(scanner->isSessionRunning());
  scanner->scanOnce();
  EXPECT_TRUE(recorder_->texts.empty());
  scanner->viewWillDisappear(false);

  frame_ = nullptr;
  scanner = open();
  EXPECT_TRUE(scanner->hasPermission());
  EXPECT_TRUE(scanner->isAnimating());
  EXPECT_FALSE(scanner->scanStrip().isHidden());
  frame_ = codePicture("first");
  settle();
  ASSERT_EQ(recorder_->texts, std::vector<std::string>{"first"});
  EXPECT_FALSE(scanner->isAnimating());
  EXPECT_TRUE(scanner->scanStrip().isHidden());
  frame_ = codePicture("second");
  settle(20);
  EXPECT_EQ(recorder_->texts.size(), 1u);
  // The prompt's OK is a new run: the strip starts again from the box's top.
  scanner->promptMessage("Again?");
  settle();
  ASSERT_TRUE(driver_->tapText(localizedPhraseForKey("ky_bt_ok")));
  settle(1);
  EXPECT_TRUE(scanner->isAnimating());
  settle(10);
  EXPECT_EQ(recorder_->texts, (std::vector<std::string>{"first", "second"}));
}

// Without a test's frames the camera is pointed at the configured pictures
// in turn, each for its seconds, the last one held; every run starts over.
TEST_F(KWQRCodeScannerTest, TheConfiguredCameraSeesEachPictureInTurnFromTheStartOfEachRun) {
  platform::media::CaptureDevice::shared().setFrameSource(nullptr);
  const auto scene = tempDir() / "room.png", card = tempDir() / "card.png";
  ASSERT_TRUE(platform::ui::writeImageFile(
      *platform::ui::Image::solid(platform::ui::Color::rgb255(90, 60, 30), {320, 240}), scene,
      platform::ui::ImageFormat::PNG));
  ASSERT_TRUE(platform::ui::writeImageFile(*codePicture("card"), card, platform::ui::ImageFormat::PNG));
  nlohmann::json doc = platform::Configuration::current()->document();
  doc["camera"] = {{"imageFiles", {scene.string(), card.string()}}, {"secondsPerImage", 2}};
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
  recorder_->then = [](const std::string&, KWQRCodeScannerViewController& scanner) {
    scanner.promptMessage("Seen");
  };

  auto scanner = open();
  ASSERT_TRUE(scanner->hasPermission());
  settle(10);  // one second: the room, no code
  EXPECT_TRUE(recorder_->texts.empty());
  auto* preview = dynamic_cast<platform::ui::ImageView*>(
      driver_->findByAccessibilityId(KWQRCodeScannerViewController::kPreviewID));
  ASSERT_TRUE(preview && preview->image());
  EXPECT_EQ(preview->image()->pixelAt(10, 10).r, 90);
  settle(15);  // past two seconds: the card, read once and held
  EXPECT_EQ(recorder_->texts, std::vector<std::string>{"card"});
  // The prompt's OK starts a new run: the room again first.
  ASSERT_TRUE(driver_->tapText(localizedPhraseForKey("ky_bt_ok")));
  settle(10);
  EXPECT_EQ(recorder_->texts.size(), 1u);
  settle(15);
  EXPECT_EQ(recorder_->texts, (std::vector<std::string>{"card", "card"}));
}

TEST_F(KWQRCodeScannerTest, TheMaskLeavesTheBoxClearAndTheLinkReachesTheDelegate) {
  auto scanner = open();
  ASSERT_TRUE(scanner->maskLayer());
  const auto box = scanner->scanBoxFrame();
  EXPECT_EQ(box.size, (platform::ui::Size{200, 200}));
  EXPECT_NEAR(box.midX(), 187.5, 0.5);
  EXPECT_FALSE(scanner->maskLayer()->path.contains({box.midX(), box.midY()}, true));
  EXPECT_TRUE(scanner->maskLayer()->path.contains({5, 5}, true));
  EXPECT_FALSE(scanner->myCodeIcon().isHidden());
  ASSERT_TRUE(driver_->tapAccessibilityId(KWQRCodeScannerViewController::kMyCodeButtonID));
  EXPECT_EQ(recorder_->myCodeTaps, 1);
  scanner->setMyQRCodeLabelText("");
  EXPECT_TRUE(scanner->myCodeIcon().isHidden());
}

TEST_F(KWQRCodeScannerTest, ScanningResumesInTheForegroundOnlyWithTheScannerOnTop) {
  auto scanner = open();
  ASSERT_TRUE(scanner->isAnimating());
  scanner->willResignActive();
  EXPECT_FALSE(scanner->isAnimating());
  scanner->didBecomeActive();
  EXPECT_TRUE(scanner->isAnimating());

  nav_->pushViewController(KWViewController::make<KWViewController>(), false);
  settle();
  EXPECT_FALSE(scanner->isAnimating());
  scanner->didBecomeActive();
  EXPECT_FALSE(scanner->isAnimating());
}

TEST_F(KWQRCodeScannerTest, RefusedAccessShowsOnlyTheNoAccessViewAndKeepsTheAlbum) {
  platform::media::CaptureDevice::shared().setPromptAnswer(false);
  frame_ = codePicture("never");
  auto scanner = open();
  EXPECT_FALSE(scanner->hasPermission());
  EXPECT_FALSE(scanner->isAnimating());
  EXPECT_TRUE(driver_->findByAccessibilityId(KWQRCodeScannerViewController::kNoAccessViewID));
  EXPECT_FALSE(driver_->findByAccessibilityId(KWQRCodeScannerViewController::kMyCodeButtonID));
  EXPECT_TRUE(driver_->findByAccessibilityId(KWQRCodeScannerViewController::kAlbumButtonID));
  // It says the camera is missing, not the photos.
  EXPECT_TRUE(driver_->findByText(localizedPhraseForKey("ky_camera_no_access")));
  settle(10);
  EXPECT_TRUE(recorder_->texts.empty());
  // The person allows it here after all: the scanner looks and reads.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWQRCodeScannerViewController::kAllowCameraButtonID));
  EXPECT_TRUE(scanner->hasPermission());
  EXPECT_EQ(platform::media::CaptureDevice::shared().authorizationStatus(),
            platform::media::CaptureAuthorizationStatus::Authorized);
  settle(10);
  EXPECT_EQ(recorder_->texts, std::vector<std::string>{"never"});
}

// The album road: one image asked for; the code's text of the picked photo,
// or, without a code, an empty text, which the scan handling answers with
// the invalid prompt; it ignores whether a code came in this run.
TEST_F(KWQRCodeScannerTest, TheAlbumRoadReadsThePickedPhoto) {
  std::optional<KWCameraImageSelectOpts> asked;
  ImagePtr picked = codePicture("from the album");
  services_->onPickImages = [&](const KWCameraImageSelectOpts& opts) {
    asked = opts;
    return rx::Signal<std::vector<KWImageOrAsset>>::just({KWImageOrAsset::withImage(picked)});
  };
  frame_ = codePicture("camera");
  auto scanner = open();
  settle();
  ASSERT_EQ(recorder_->texts.size(), 1u);
  ASSERT_TRUE(driver_->tapAccessibilityId(KWQRCodeScannerViewController::kAlbumButtonID));
  settle();
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->limit, 1);
  EXPECT_EQ(asked->resourceType, 0u);
  EXPECT_FALSE(asked->cropSize);
  ASSERT_EQ(recorder_->texts.size(), 2u);
  EXPECT_EQ(recorder_->texts[1], "from the album");

  picked = platform::ui::Image::solid(platform::ui::Color::gray(), {300, 300});
  recorder_->then = [this](const std::string& text, KWQRCodeScannerViewController& s) {
    KWQRCodeScanHandling::didDetectValidQRCode(text, s, manager_).detach();
  };
  ASSERT_TRUE(driver_->tapAccessibilityId(KWQRCodeScannerViewController::kAlbumButtonID));
  settle();
  ASSERT_EQ(recorder_->texts.size(), 3u);
  EXPECT_EQ(recorder_->texts[2], "");
  ASSERT_TRUE(prompt());
  EXPECT_TRUE(driver_->findByText(localizedPhraseForKey("ky_qr_code_invalid")));
}

// What the opening screen does: a screen that takes no type prompts the
// unknown code for a user's code; a group code is unknown too, and the
// prompt's OK scans again; the detect block sees each text.
TEST_F(KWQRCodeScannerTest, TheScanHandlingPromptsWhatItCannotOpen) {
  std::vector<std::string> seen;
  std::optional<std::set<int64_t>> types = std::set<int64_t>{};
  recorder_->then = [&](const std::string& text, KWQRCodeScannerViewController& s) {
    KWQRCodeScanHandling::didDetectValidQRCode(text, s, manager_, types, [&](const std::string& t) {
      seen.push_back(t);
    }).detach();
  };
  frame_ = codePicture(userCode(123));
  auto scanner = open();
  settle();
  ASSERT_TRUE(prompt());
  EXPECT_TRUE(driver_->findByText(localizedPhraseForKey("ky_qr_code_unknown")));
  EXPECT_EQ(seen, std::vector<std::string>{userCode(123)});

  types.reset();
  const auto group = *KWQRCodeManager::qrcodeContentForItem(*manager_->qrcodeItemForDiscussion(456));
  frame_ = codePicture(group);
  ASSERT_TRUE(driver_->tapText(localizedPhraseForKey("ky_bt_ok")));
  settle();
  ASSERT_EQ(recorder_->texts.size(), 2u);
  EXPECT_EQ(recorder_->texts[1], group);
  ASSERT_TRUE(prompt());
  EXPECT_TRUE(driver_->findByText(localizedPhraseForKey("ky_qr_code_unknown")));
  ASSERT_TRUE(driver_->tapText(localizedPhraseForKey("ky_bt_ok")));
  settle(1);
  EXPECT_TRUE(scanner->isAnimating());
}

}  // namespace
}  // namespace tolvan
