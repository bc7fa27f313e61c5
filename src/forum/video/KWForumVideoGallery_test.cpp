// Pictures for eyes (not compared), light and dark: the forum player on the
// devserver's recorded stream with its overlay up, the thread's video view,
// the picture grid for 1, 2, 3, 4 and 10 pictures, the editor's strip and
// its video box.
#include <gtest/gtest.h>

#include "devserver/NetTestFixture.h"
#include "forum/video/KWForumCreateImagePreview.h"
#include "forum/video/KWForumCreateVideoPreview.h"
#include "forum/video/KWForumThreadAttachmentImageView.h"
#include "forum/video/KWForumThreadAttachmentVideoView.h"
#include "forum/video/KWForumVideoOverlayView.h"
#include "forum/video/KWForumVideoPlayerView.h"
#include "platform/media/HLSPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageContext.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"

namespace tolvan {
namespace {

// A picture with a diagonal of two colours, so cropping shows.
std::shared_ptr<platform::ui::Image> galleryPicture(int i) {
  // Four base colours; picture i pairs colour i % 4 with the next, wrapping round, so i = 3 gives
  // purple with blue and i = 4 looks like i = 0. i must not be negative, since it indexes the
  // array.
  const platform::ui::Color colors[] = {
      platform::ui::Color::rgb255(46, 125, 200), platform::ui::Color::rgb255(230, 120, 60),
      platform::ui::Color::rgb255(90, 170, 90), platform::ui::Color::rgb255(160, 90, 180)};
  auto image = std::make_shared<platform::ui::Image>(64, 48);
  const auto a = colors[i % 4], b = colors[(i + 1) % 4];
  auto pixel = [](const platform::ui::Color& c) {
    // Colour channels run from 0 to 1 and are scaled back to bytes; the cast truncates, so a
    // channel may land one below the number given above.
    return platform::ui::Pixel{uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 255};
  };
  // Compares x / 64 with y / 48 by cross-multiplying, which keeps it in integers. Pixel (32, 24)
  // lies on the diagonal, 1536 against 1536, and so takes b.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) image->setPixel(x, y, pixel(x * 48 > y * 64 ? a : b));
  return image;
}

// Calls done before returning, so a view has its picture without any network or loop turn. The
// picture is chosen by the URL's length, so addresses that differ by one character get
// neighbouring colour pairs.
KWForumImageLoader galleryLoader() {
  return [](const platform::URL& url, bool, std::function<void(std::shared_ptr<platform::ui::Image>)> done) {
    done(galleryPicture(static_cast<int>(url.absoluteString().size())));
  };
}

class KWForumVideoGalleryTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    ui_.emplace(tempDir());
  }
  // Undoes SetUp in reverse: the UI environment was built on top of the network fixture and has to
  // go first.
  void TearDown() override {
    ui_.reset();
    NetTest::TearDown();
  }
  // Runs once per theme. All views except the player are built afresh here, so they are created
  // with the theme already set.
  void drawAll(KWForumVideoPlayerView& player) {
    testing::writeGalleryPicture(player, "forum_video_player");

    auto video = KWForumThreadAttachmentVideoView::create(nullptr, {{0, 0}, {343, 190}});
    video->setImageLoader(galleryLoader());
    video->setAttachment(KWForumThreadAttachment::linkWithURL("https://youtu.be/dQw4w9WgXcQ"));
    // Board sizes in this method are the view's height plus 16 above and below: here 16 + 190 + 16
    // = 222.
    auto board = testing::galleryBoard(222);
    video->setFrame({{16, 16}, {343, 190}});
    board->addSubview(video);
    testing::writeGalleryPicture(*board, "forum_thread_video_view");

    for (int n : {1, 2, 3, 4, 10}) {
      auto grid = KWForumThreadAttachmentImageView::create({{16, 16}, {343, 171}});
      grid->setImageLoader(galleryLoader());
      std::vector<platform::URL> urls;
      // Each address is one letter longer than the last, 18 characters, then 19 and so on, so
      // neighbouring cells differ and the colours repeat after four.
      for (int i = 0; i < n; ++i)
        urls.push_back(*platform::URL::parse("https://img.test/" + std::string(i + 1, 'p')));
      grid->setImageURLs(urls);
      auto gridBoard = testing::galleryBoard(203);
      gridBoard->addSubview(grid);
      testing::writeGalleryPicture(*gridBoard, "forum_thread_picture_grid_" + std::to_string(n));
    }

    auto strip = KWForumCreateImagePreview::initWithDelegate({});
    strip->setFrame({{16, 16}, {343, 172}});
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    for (int i = 0; i < 5; ++i) images.push_back(galleryPicture(i));
    strip->setPreviewImages(images, 5, true);
    auto stripBoard = testing::galleryBoard(204);
    stripBoard->addSubview(strip);
    testing::writeGalleryPicture(*stripBoard, "forum_editor_image_strip");

    auto box = KWForumCreateVideoPreview::initWithFrame({{16, 16}, {343, 200}});
    auto boxBoard = testing::galleryBoard(232);
    boxBoard->addSubview(box);
    testing::writeGalleryPicture(*boxBoard, "forum_editor_video_box");
  }
  // Optional so that it can be built in SetUp, after the base fixture is ready, and destroyed
  // before that fixture is torn down.
  std::optional<testing::UITestEnvironment> ui_;
};

TEST_F(KWForumVideoGalleryTest, LightAndDark) {
  testing::GalleryFonts fonts;
  auto player = KWForumVideoPlayerView::initWithForumVideo(
      KWForumVideo::initWithStreamURL(https("/vod/7001/720.m3u8"), std::nullopt), false,
      [](const KWForumVideo& v) { return rx::Signal<std::string>::just(*v.streamURL); });
  player->setFrame({{0, 0}, {375, 211}});
  // The clock moves in 50 ms steps only when no task is pending, so loading is not outrun by time.
  // Playing past 3 seconds gives the overlay a real elapsed time; on failure the test ends before
  // drawing.
  ASSERT_TRUE(runUntil([&] {
    if (player->player() && player->player()->currentTime() > 3) return true;
    if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(50));
    return false;
  }));
  // Paused first so the position stays the same for both themes. The clock step and the drained
  // loop that follow let work started by the toggle run before the first picture.
  player->pauseStream();
  player->didToggleOverlay();
  advance(std::chrono::milliseconds(200));
  runUntilIdle();
  ui_->themes->setCurrentThemeType(KWThemeTypeLight);
  drawAll(*player);
  ui_->themes->setCurrentThemeType(KWThemeTypeDark);
  drawAll(*player);
}

}  // namespace
}  // namespace tolvan
