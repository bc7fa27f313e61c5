// The thread's media views on a fixed 300 × 150 box with a loader the test
// answers in its own order: the video view's thumbnails and play request,
// the picture grid for 1, 2, 3, 4 and 10 pictures, and the choice between
// them; late pictures never land on a view reused for something else.
#include <gtest/gtest.h>

#include "forum/video/KWForumImageOverlay.h"
#include "forum/video/KWForumThreadAttachmentImageView.h"
#include "forum/video/KWForumThreadAttachmentVideoView.h"
#include "forum/video/KWForumThreadAttachmentView.h"
#include "forum/video/KWForumVideoPresenter.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Loads that wait until the test answers them.
struct HeldImageLoads {
  struct Load {
    std::string url;
    std::function<void(std::shared_ptr<platform::ui::Image>)> done;
  };
  std::vector<Load> loads;
  KWForumImageLoader loader() {
    // The loader points back at this struct, which therefore has to outlive the views that use it:
    // here it is a fixture member and the views are locals of the tests. The retry flag is
    // ignored.
    return [this](const platform::URL& url, bool,
                  std::function<void(std::shared_ptr<platform::ui::Image>)> done) {
      loads.push_back({url.absoluteString(), std::move(done)});
    };
  }
  // Answers the load of `url` with a fresh picture and returns it.
  std::shared_ptr<platform::ui::Image> answer(const std::string& url) {
    // Takes the oldest load of the address. When the same address was asked for twice, the first
    // call answers the earlier request and the second call the later one.
    for (auto it = loads.begin(); it != loads.end(); ++it)
      if (it->url == url) {
        // A new object each time, so comparing pointers shows which answer reached a cell.
        auto image = platform::ui::Image::solid(platform::ui::Color::red(), {4, 4});
        // Moved out and erased before the call, because a callback that starts another load would
        // change the vector and invalidate the iterator.
        auto done = std::move(it->done);
        loads.erase(it);
        done(image);
        return image;
      }
    // Marks the test as failed but lets it run on, with null as the answer.
    ADD_FAILURE() << "no load of " << url;
    return nullptr;
  }
};

// Keeps the play requests it is given and completes each at once, so no real window is opened.
struct RecordingPresenter : KWForumVideoPresenter {
  std::vector<std::shared_ptr<const KWTVStreamPlayObject>> played;
  rx::Signal<rx::Unit> presentPIPStreamPlay(std::shared_ptr<const KWTVStreamPlayObject> play) override {
    played.push_back(play);
    return rx::Signal<rx::Unit>::just(rx::Unit());
  }
  // A fixed pattern around the thread number: thread 88 gives "th_32_forum_88", which the tap test
  // looks for in the request.
  std::string commentObjectID(const KWForumThreadObjectID& thread) override {
    return "th_32_forum_" + std::to_string(thread.threadID());
  }
};

// Builds a thread in forum 7 with the given attachments; the default thread number is 88.
KWForumThread threadWith(std::vector<KWForumThreadAttachment> attachments, uint64_t threadID = 88) {
  KWForumThreadBuilder builder(KWForumThreadObjectID(7, threadID, false));
  builder.attachments = std::move(attachments);
  return KWForumThread(builder);
}

constexpr const char* kWatch = "https://www.youtube.com/watch?v=dQw4w9WgXcQ";
// The ordinary thumbnail of the kWatch link; kHQ is its high-quality one. Both carry the same
// video identifier as the link.
constexpr const char* kMQ = "https://img.youtube.com/vi/dQw4w9WgXcQ/mqdefault.jpg";
constexpr const char* kHQ = "https://img.youtube.com/vi/dQw4w9WgXcQ/hqdefault.jpg";

class KWForumThreadAttachmentViewsTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The UI environment needs the temporary directory, so it is made after the base set-up and
    // destroyed before the base tear-down; the optional allows that timing.
    ui_.emplace(tempDir());
  }
  void TearDown() override {
    ui_.reset();
    PlatformTest::TearDown();
  }
  std::optional<testing::UITestEnvironment> ui_;
  HeldImageLoads loads_;
  std::shared_ptr<RecordingPresenter> presenter_ = std::make_shared<RecordingPresenter>();
};

TEST_F(KWForumThreadAttachmentViewsTest, TheHighQualityThumbnailWinsAndLatePicturesAreDropped) {
  auto view = KWForumThreadAttachmentVideoView::create(presenter_, {{0, 0}, {300, 150}});
  view->setImageLoader(loads_.loader());
  view->setAttachment(KWForumThreadAttachment::linkWithURL(kWatch));
  // Nothing has been answered yet, so two held loads show that the second does not wait for the
  // first.
  ASSERT_EQ(loads_.loads.size(), 2u);  // both at once
  auto hd = loads_.answer(kHQ);
  EXPECT_EQ(view->videoThumb()->image(), hd);
  EXPECT_TRUE(view->hasHDThumb());
  loads_.answer(kMQ);  // later: does not replace the high-quality one
  EXPECT_EQ(view->videoThumb()->image(), hd);

  // An uploaded video: only its "/preview/" picture; the earlier link's late one is dropped.
  view->setAttachment(KWForumThreadAttachment::linkWithURL(kWatch));
  view->setAttachment(
      KWForumThreadAttachment::videoWithDownloadURL(*platform::URL::parse("https://cdn.test/video/a.mp4")));
  EXPECT_FALSE(view->videoThumb()->image());
  // The two unanswered loads of the link and the one preview load of the uploaded video; a new
  // attachment does not remove older loads from the list.
  ASSERT_EQ(loads_.loads.size(), 3u);
  // The preview address is the download address with "/video/" changed to "/preview/".
  EXPECT_EQ(loads_.loads.back().url, "https://cdn.test/preview/a.mp4");
  loads_.answer(kMQ);
  loads_.answer(kHQ);
  // Both answers carried a real picture, so it is the generation check that kept them out, and the
  // high-quality flag stays unset as well.
  EXPECT_FALSE(view->videoThumb()->image());
  EXPECT_FALSE(view->hasHDThumb());
  auto preview = loads_.answer("https://cdn.test/preview/a.mp4");
  EXPECT_EQ(view->videoThumb()->image(), preview);

  // The same address again: a load of the attachment before is still dropped.
  view->setAttachment(KWForumThreadAttachment::linkWithURL(kWatch));
  // Two loads of kHQ are now held, one for each call. Comparing addresses could not tell them
  // apart; the generation count does.
  view->setAttachment(KWForumThreadAttachment::linkWithURL(kWatch));
  loads_.answer(kHQ);  // the first attachment's
  EXPECT_FALSE(view->videoThumb()->image());
  EXPECT_TRUE(loads_.answer(kHQ) == view->videoThumb()->image());
}

TEST_F(KWForumThreadAttachmentViewsTest, ATapAsksForTheVideoInThePictureInPictureWindow) {
  auto window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
  auto row = std::make_shared<platform::ui::View>();
  // The row is offset by 100 so that the expected window rectangle differs from the view's own
  // frame.
  row->setFrame({{0, 100}, {375, 200}});
  int rowTaps = 0;
  auto rowTap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // Counts taps that get through to the row, which would mean the video view had passed its touch
  // on.
  rowTap->addAction([&](platform::ui::GestureRecognizer& g) {
    if (g.state() == platform::ui::GestureRecognizer::Recognized) ++rowTaps;
  });
  row->addGestureRecognizer(rowTap);
  window->addSubview(row);
  auto view = KWForumThreadAttachmentVideoView::create(presenter_, {{20, 30}, {300, 150}});
  view->setImageLoader(loads_.loader());
  row->addSubview(view);
  window->layoutIfNeeded();

  // An empty attachment list is enough, as the request takes only the identifiers from the thread.
  view->setThread(threadWith({}));
  view->setAttachment(KWForumThreadAttachment::linkWithURL(kWatch));
  platform::ui::InputDriver driver(window);
  ASSERT_TRUE(driver.tap(*view));
  runUntilIdle();
  ASSERT_EQ(presenter_->played.size(), 1u);
  EXPECT_EQ(rowTaps, 0);  // the row behind does not get the tap
  // The presenter receives the base type; the forum fields are visible only after the cast.
  auto* play = dynamic_cast<const KWTVForumViewPlayObject*>(presenter_->played[0].get());
  ASSERT_TRUE(play && play->video);
  EXPECT_EQ(play->video->type, KWForumVideo::kTypeVideoSite);
  EXPECT_EQ(play->video->youtubeIdentifier, "dQw4w9WgXcQ");
  // The request carries the ordinary thumbnail address, whichever picture the view is showing.
  EXPECT_EQ(play->video->thumbURL, kMQ);
  EXPECT_EQ(play->commentObjectID, "th_32_forum_88");
  EXPECT_EQ(play->forumID, 7u);
  // The row's origin (0, 100) plus the view's (20, 30) gives (20, 130); the size is unchanged.
  EXPECT_EQ(play->triggerRectInWindow, (Rect{{20, 130}, {300, 150}}));

  // An uploaded video plays its download address; a link elsewhere does nothing.
  view->setAttachment(
      KWForumThreadAttachment::videoWithDownloadURL(*platform::URL::parse("https://cdn.test/video/a.mp4")));
  // Asked for directly, without a tap, so the presenter's count stays at one.
  auto stream = view->playObject();
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->video->type, KWForumVideo::kTypeStream);
  EXPECT_EQ(stream->video->streamURL, "https://cdn.test/video/a.mp4");
  view->setAttachment(KWForumThreadAttachment::linkWithURL("https://vimeo.com/123"));
  view->didTapView();
  // Still the one request from the first tap: for this link playObject() returns null and
  // didTapView() stops before the presenter.
  EXPECT_EQ(presenter_->played.size(), 1u);
}

TEST_F(KWForumThreadAttachmentViewsTest, TheGridLaysOutOneToThreeCellsAndCountsTheRest) {
  auto grid = KWForumThreadAttachmentImageView::create({{0, 0}, {300, 150}});
  grid->setImageLoader(loads_.loader());
  auto urls = [](int n) {
    std::vector<platform::URL> list;
    for (int i = 0; i < n; ++i)
      list.push_back(*platform::URL::parse("https://img.test/" + std::to_string(i) + ".png"));
    return list;
  };
  // Worked out for 300 × 150 with a gap of 3: two thirds is 200, the right column starts at 203
  // and is 97 wide, and its halves are 73.5 high with the lower one at 76.5.
  const Rect left{{0, 0}, {200, 150}}, upper{{203, 0}, {97, 73.5}}, lower{{203, 76.5}, {97, 73.5}};
  struct Case {
    int n;
    std::vector<Rect> frames;
    const char* more;  // null: no veil
  } cases[] = {
      {1, {{{0, 0}, {300, 150}}}, nullptr}, {2, {left, upper}, nullptr},
      {3, {left, upper, lower}, nullptr},   {4, {left, upper, lower}, "+1"},
      {10, {left, upper, lower}, "+7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    // Drops the unanswered loads of the previous case, so the count below belongs to this case
    // alone.
    loads_.loads.clear();
    grid->setImageURLs(urls(c.n));
    grid->layoutIfNeeded();
    // Four and ten pictures also give three loads: addresses beyond the third are counted but not
    // fetched.
    EXPECT_EQ(loads_.loads.size(), c.frames.size());
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(grid->imageViews()[i]->isHidden(), i >= c.frames.size());
      if (i < c.frames.size()) EXPECT_EQ(grid->imageViews()[i]->frame(), c.frames[i]);
    }
    EXPECT_EQ(grid->overlayView()->isHidden(), c.more == nullptr);
    if (c.more) {
      EXPECT_EQ(grid->overlayView()->moreCountLbl()->text(), c.more);
      // The origin is zero because the veil is a child of the third cell and uses that cell's
      // coordinates.
      EXPECT_EQ(grid->overlayView()->frame(), (Rect{{0, 0}, lower.size}));
    }
  }
  // From three pictures to one: the late picture of the second cell is dropped.
  loads_.loads.clear();
  grid->setImageURLs(urls(3));
  // The address that belonged to the second cell now belongs to the first, so two loads of it are
  // held and only their generations differ.
  grid->setImageURLs({*platform::URL::parse("https://img.test/1.png")});
  loads_.answer("https://img.test/1.png");  // the three-picture grid's cell 1
  // The older answer may land neither in its former cell, now hidden, nor in the first cell, which
  // waits for the same address.
  EXPECT_FALSE(grid->imageViews()[0]->image());
  EXPECT_FALSE(grid->imageViews()[1]->image());
  EXPECT_TRUE(grid->imageViews()[1]->isHidden());
  EXPECT_TRUE(grid->overlayView()->isHidden());
  // The newer load of the address, which the first cell does accept.
  auto shown = loads_.answer("https://img.test/1.png");
  EXPECT_EQ(grid->imageViews()[0]->image(), shown);
}

TEST_F(KWForumThreadAttachmentViewsTest, TheThreadShowsItsVideoElseItsUploadedPictures) {
  auto view = KWForumThreadAttachmentView::create(presenter_, {{0, 0}, {300, 150}});
  // create() gives both children the web loader, so the held one has to be set before the first
  // setThread() starts any loads.
  view->imageAttachmentView()->setImageLoader(loads_.loader());
  view->videoAttachmentView()->setImageLoader(loads_.loader());
  const auto picture = KWForumThreadAttachment::imageWithURL(std::string("https://img.test/p.png"));
  const auto video =
      KWForumThreadAttachment::videoWithDownloadURL(*platform::URL::parse("https://cdn.test/video/v.mp4"));
  const auto link = KWForumThreadAttachment::linkWithURL(kWatch);

  // The picture comes first and the link last, so the result shows both that video goes before
  // pictures and that the first of two videos is taken.
  view->setThread(threadWith({picture, video, link}));
  view->layoutIfNeeded();
  EXPECT_FALSE(view->videoAttachmentView()->isHidden());
  EXPECT_TRUE(view->imageAttachmentView()->isHidden());
  EXPECT_EQ(view->videoAttachmentView()->attachment(), video);  // the first with a video thumbnail
  EXPECT_EQ(view->videoAttachmentView()->frame(), (Rect{{0, 0}, {300, 150}}));

  auto notURL = picture;
  notURL.imageURL = "not a url";
  // Also shows the view being reused: the video from the thread before has to disappear.
  view->setThread(threadWith({notURL, KWForumThreadAttachment::localImageWithKey("k"), picture}));
  EXPECT_TRUE(view->videoAttachmentView()->isHidden());
  EXPECT_FALSE(view->imageAttachmentView()->isHidden());
  // Neither the malformed address nor the local image, known only by a key, adds an address to the
  // grid.
  ASSERT_EQ(view->imageAttachmentView()->imageURLs().size(), 1u);  // the bad address is skipped
  EXPECT_EQ(view->imageAttachmentView()->imageURLs()[0].absoluteString(), "https://img.test/p.png");

  // A local image and a link without a video thumbnail leave nothing to show, so the grid visible
  // until now has to be hidden too.
  view->setThread(threadWith({KWForumThreadAttachment::localImageWithKey("k"),
                              KWForumThreadAttachment::linkWithURL("https://x.test/")}));
  EXPECT_TRUE(view->videoAttachmentView()->isHidden());
  EXPECT_TRUE(view->imageAttachmentView()->isHidden());
}

}  // namespace
}  // namespace tolvan
