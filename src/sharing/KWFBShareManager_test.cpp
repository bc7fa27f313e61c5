/*
 * Checks Facebook shares from item to answer without a real dialog or file server. The fixture
 * injects an uploader and a dialog answer hook that record what reaches them in uploaded_ and
 * shown_, and each test picks the reply through answer_. The tests then compare the share's signal
 * with these records, which tells the direct path from the link path.
 */
#include "sharing/KWFBShareManager.h"

#include <gtest/gtest.h>

#include "platform/facebook/FBShareDialog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "sharing/KWFBImageListShareItem.h"
#include "sharing/KWFBLinkShareItem.h"
#include "sharing/KWSharingTestFixture.h"
#include "ui/UITestFixture.h"

namespace tolvan {
namespace {

using platform::facebook::FBShareContent;
using platform::facebook::FBShareDialog;
using platform::facebook::FBShareLinkContent;

class KWFBShareManagerTest : public testing::KWSharingTest {
 protected:
  void SetUp() override {
    KWSharingTest::SetUp();
    ui_ = std::make_unique<testing::UITestEnvironment>(tempDir());
    KWFBShareManager::Hooks hooks;
    hooks.uploadImage = [this](std::shared_ptr<platform::ui::Image> image) {
      // Recorded before the address is built, so the first upload is numbered 1 and gets an
      // address ending in "f1".
      uploaded_.push_back(image);
      return rx::Signal<std::string>::just("https://files.tolvan.test/download/f" +
                                           std::to_string(uploaded_.size()));
    };
    manager_ = KWManager::make<KWFBShareManager>(*hub_, std::move(hooks));
    // answer_ is read when a dialog is shown, not when the hook is set, so a test can change the
    // reply between two shares.
    FBShareDialog::setAnswer([this](const FBShareContent& content, auto done) {
      shown_.push_back(content);
      answer_(content, done);
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it is cleared before the fixture's objects go. The
    // manager follows, ahead of the UI environment and the base fixture whose hub it was made
    // with.
    FBShareDialog::setAnswer({});
    manager_.reset();
    ui_.reset();
    KWSharingTest::TearDown();
  }
  static std::shared_ptr<KWFBImageShareItem> photo(int side) {
    return KWFBImageShareItem::imageShareItemWithImage(
        platform::ui::Image::solid(platform::Color::green(), {double(side), double(side)}), true);
  }

  std::unique_ptr<testing::UITestEnvironment> ui_;
  FBShareDialog::Answer answer_ = FBShareDialog::postAnswer();
  std::vector<FBShareContent> shown_;
  std::vector<std::shared_ptr<platform::ui::Image>> uploaded_;
  std::shared_ptr<KWFBShareManager> manager_;
};

// The base item does not conform to sharing, so share() must fail before any dialog is shown.
TEST_F(KWFBShareManagerTest, AnItemThatSharesNothingFailsAtOnceWithTheNilParameterError) {
  auto r = wait(manager_->share(std::make_shared<KWFBShareItem>(), nullptr));
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->code(), 2457);
  EXPECT_EQ(r.error->domain(), "KWFBShareManager nil param error");
  EXPECT_TRUE(shown_.empty());
}

TEST_F(KWFBShareManagerTest, WithoutTheFacebookAppOnlyTheFirstPhotoIsUploadedAndLinked) {
  auto list = std::make_shared<KWFBImageListShareItem>();
  list->images = {photo(3), photo(4), photo(5)};
  auto r = wait(manager_->share(list, nullptr));
  EXPECT_EQ(r.values, std::vector<int64_t>{KWFBShareManager::kShareCompleted});
  EXPECT_TRUE(r.completed);
  ASSERT_EQ(uploaded_.size(), 1u);
  // Compares pointers: the uploader must receive the very picture the first item holds.
  EXPECT_EQ(uploaded_[0], list->images[0]->image);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(std::get<FBShareLinkContent>(shown_[0]).contentURL, "https://files.tolvan.test/download/f1");
}

TEST_F(KWFBShareManagerTest, ACancelIsTheValueOneAndAFailureTheKitsError) {
  answer_ = FBShareDialog::cancelAnswer();
  auto cancelled = wait(manager_->share(photo(2), nullptr));
  EXPECT_EQ(cancelled.values, std::vector<int64_t>{KWFBShareManager::kShareCancelled});
  EXPECT_FALSE(cancelled.error);
  answer_ = FBShareDialog::failAnswer(platform::Error(platform::facebook::kFBShareErrorDomain, 3));
  auto failed = wait(manager_->share(photo(2), nullptr));
  ASSERT_TRUE(failed.error);
  // Domain and code must both survive the way from the dialog's delegate through the link path's
  // flattenMap to the caller.
  EXPECT_TRUE(failed.error->is(platform::facebook::kFBShareErrorDomain, 3));
}

TEST_F(KWFBShareManagerTest, AGroupQRCodeItemKeepsItsTextsButTheDialogGetsOnlyTheLink) {
  auto item = KWFBLinkShareItem::QRCodeItemWithImageURL("https://cdn.tolvan.test/qr.png",
                                                        "https://tolvan.test/g/1", 1);
  EXPECT_EQ(item->contentTitle, localizedPhraseForKey("ky_qrcode_fb_group_share_title"));
  EXPECT_EQ(item->contentDescription, localizedPhraseForKey("ky_qrcode_fb_group_share_desc"));
  // Type 5 matches neither QR code case, so the title keeps its empty default.
  EXPECT_TRUE(KWFBLinkShareItem::QRCodeItemWithImageURL("", "", 5)->contentTitle.empty());
  // With the Facebook app the dialog opens at once with the item's content.
  auto opener = std::make_shared<platform::ui::RecordingURLOpener>();
  // Only "fbapi" can be opened here, so the second scheme alone must count as the app being
  // installed.
  opener->openableSchemes.insert("fbapi");
  platform::ui::Application::shared().setURLOpener(opener);
  EXPECT_TRUE(wait(manager_->share(item, nullptr)).completed);
  // The application object is shared between tests. The opener is taken out before the ASSERT
  // below, which would leave the test early on failure.
  platform::ui::Application::shared().setURLOpener(nullptr);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(std::get<FBShareLinkContent>(shown_[0]).contentURL, "https://tolvan.test/g/1");
  // An empty upload list alone would not prove the direct path, since a link item never uploads.
  EXPECT_TRUE(uploaded_.empty());
}

}  // namespace
}  // namespace tolvan
