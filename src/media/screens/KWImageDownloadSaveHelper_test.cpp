// Pictures by URL on screens: downloaded into the album with HUDs (a picture
// is saved and the success HUD shows; an error page, a refused album or an
// address that is no web address write nothing and show the failure HUD), a
// screen's own helper, and the zoom view that loads its own picture.
#include "media/screens/KWImageDownloadSaveHelper.h"
#include "media/screens/KWImageURLZoomScrollView.h"

#include <gtest/gtest.h>

#include "devserver/NetTestFixture.h"
#include "devserver/PictureHost.h"
#include "platform/net/URLSession.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageOperation.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

// Whether a label under `view` shows `text`.
bool showsText(const platform::ui::View& view, const std::string& text) {
  // The match is exact and on the whole text; a label that merely contains `text` does not count.
  if (auto* label = dynamic_cast<const platform::ui::Label*>(&view); label && label->text() == text)
    return true;
  // Depth first through the subviews, so a HUD label nested inside a container is found from the
  // screen's root view.
  for (const auto& sub : view.subviews())
    if (sub && showsText(*sub, text)) return true;
  return false;
}

// Gives each test its own session, image library and helper, so downloads do not go through the
// shared library, and a host screen in a visible window for the HUDs.
class KWImageDownloadSaveHelperTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    session_ = std::make_unique<platform::net::URLSession>();
    library_ = platform::webimage::WebImageManager::create(nullptr, session_.get());
    // The helper under test gets a loader bound to this fixture's library. The parse result is
    // dereferenced unchecked, which holds because the helper refuses unparsable addresses before
    // it calls a loader.
    helper_ = std::make_shared<KWImageDownloadSaveHelper>(
        [this](const std::string& url, std::function<void(KWImageDownloadSaveHelper::ImagePtr)> done) {
          library_->loadImage(*platform::URL::parse(url), platform::webimage::WebImageRetryFailed,
                              [done](const auto& image, const auto&, auto, const auto&) { done(image); });
        });
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect(0, 0, 375, 667));
    host_ = std::make_shared<platform::ui::ViewController>();
    window_->setRootViewController(host_);
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    // The saved-photos album outlives a test, so the access that a test took away is given back
    // here for the next one.
    platform::photos::PhotoAlbum::savedPhotos().setAccessGranted(true);
    helper_.reset();
    host_.reset();
    window_.reset();
    // The screens go first, then the downloads are cancelled and the loop is drained, so late
    // callbacks run while the library and its session still exist. The library was given a raw
    // pointer to the session, hence it is released before it.
    library_->cancelAll();
    runUntilIdle();
    library_.reset();
    session_.reset();
    NetTest::TearDown();
  }
  // Runs one save to its end and returns the result. The lambda writes to a local by reference, so
  // the wait below must see the answer before this function returns.
  std::optional<bool> save(const std::string& url) {
    std::optional<bool> saved;
    helper_->downloadAndSaveImageWithURL(url, host_, [&](bool s) { saved = s; });
    EXPECT_TRUE(runUntil([&] { return saved.has_value(); })) << url;
    return saved;
  }

  std::unique_ptr<platform::net::URLSession> session_;
  std::shared_ptr<platform::webimage::WebImageManager> library_;
  std::shared_ptr<KWImageDownloadSaveHelper> helper_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::ViewController> host_;
};

// Goes through six saves with one helper: a good picture, four addresses that must fail, and the
// good picture again with the album closed.
TEST_F(KWImageDownloadSaveHelperTest, SavedOrToldWhyNot) {
  auto& album = platform::photos::PhotoAlbum::savedPhotos();
  // Counted relative to the start, as the album is shared and may already hold pictures.
  const size_t before = album.pictures().size();
  EXPECT_EQ(save(server().httpBaseURL() + "/pictures/photo.jpg"), true);
  EXPECT_EQ(album.pictures().size(), before + 1);
  EXPECT_TRUE(showsText(*host_->view(), localizedPhrase("hud_saved_to_phone")));

  // The first two reach the server but give no picture; the last two are refused by the address
  // check before the loader runs.
  for (const std::string& url :
       {server().httpBaseURL() + "/pictures/page.html", server().httpBaseURL() + "/pictures/missing.html",
        std::string("file:///etc/passwd"), std::string("not a url")}) {
    EXPECT_EQ(save(url), false) << url;
  }
  album.setAccessGranted(false);
  EXPECT_EQ(save(server().httpBaseURL() + "/pictures/photo.jpg"), false);
  // Still one more than at the start: of the six saves only the first wrote anything.
  EXPECT_EQ(album.pictures().size(), before + 1);
  EXPECT_TRUE(showsText(*host_->view(), localizedPhrase("hud_failed_to_save_image")));
}

TEST_F(KWImageDownloadSaveHelperTest, AScreenKeepsOneHelperOfItsOwn) {
  auto other = std::make_shared<platform::ui::ViewController>();
  // Compared by address: two calls for one screen must give the same object, while another screen
  // and the shared instance must each give a different one.
  auto& mine = kw_downloadSaveHelper(*host_);
  EXPECT_EQ(&kw_downloadSaveHelper(*host_), &mine);
  EXPECT_NE(&kw_downloadSaveHelper(*other), &mine);
  EXPECT_NE(&KWImageDownloadSaveHelper::sharedInstance(), &mine);
  // Saved through it, with the screen as the host (a refusal needs no network).
  kw_downloadAndSaveImageWithURL(*host_, "file:///etc/passwd");
  // This path takes no `done` callback, so the failure HUD's label on the host is what shows that
  // the request ended.
  EXPECT_TRUE(
      runUntil([&] { return showsText(*host_->view(), localizedPhrase("hud_failed_to_save_image")); }));
}

// Covers both ends of a load, with the fixture's loader for the two server addresses and without a
// loader for the unparsable one.
TEST_F(KWImageDownloadSaveHelperTest, TheURLZoomViewShowsThePictureOrTheBrokenOne) {
  auto loader = [this](const std::string& url,
                       std::function<void(KWImageDownloadSaveHelper::ImagePtr)> done) {
    library_->loadImage(*platform::URL::parse(url), platform::webimage::WebImageRetryFailed,
                        [done](const auto& image, const auto&, auto, const auto&) { done(image); });
  };
  auto photo = KWImageURLZoomScrollView::create(server().httpBaseURL() + "/pictures/photo.jpg", loader);
  auto page = KWImageURLZoomScrollView::create(server().httpBaseURL() + "/pictures/page.html", loader);
  EXPECT_FALSE(photo->image());
  // Both loads run side by side; the wait ends once each view has some picture, be it the loaded
  // or the broken one.
  ASSERT_TRUE(runUntil([&] { return photo->image() && page->image(); }));
  EXPECT_GT(photo->image()->pixelWidth(), 100);
  // Shared pointers are compared here, so the view must show the very object the asset table
  // returns for that name.
  EXPECT_EQ(page->image(), platform::ui::ImageAssets::shared().named("icon_broken_picture"));
  // No wait is needed: an address that does not parse sets the broken picture before create()
  // returns.
  EXPECT_EQ(KWImageURLZoomScrollView::create("not a url")->image(),
            platform::ui::ImageAssets::shared().named("icon_broken_picture"));
}

}  // namespace
}  // namespace tolvan
